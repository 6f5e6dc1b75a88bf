#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace dac {

// One executed statement as the trace hook sees it. Secrets are already masked: the text
// after IDENTIFIED BY, and the value of any parameter whose name speaks of a password.
struct TraceEvent {
    QString connectionName;
    QString sql;  // the statement as the caller wrote it (before any driver translation)
    std::vector<std::pair<QString, QString>> params;  // name, value as text ("NULL" for null)
};

using TraceHook = std::function<void(const TraceEvent&)>;

// Masking used by the trace and by error messages.
QString maskSecrets(const QString& sql);
bool isSecretParameterName(const QString& name);
// The first non-blank line of a statement, masked: what an error message may show of it.
QString maskedFirstLine(const QString& sql);
// The clear-text secrets of a statement (what follows IDENTIFIED BY), so that a driver message
// quoting one of them can be scrubbed with redact().
QStringList secretsIn(const QString& sql);
QString redact(QString message, const QStringList& secrets);

} // namespace dac
