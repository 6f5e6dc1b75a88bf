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
    QString sql; // the statement as the caller wrote it (before any driver translation)
    std::vector<std::pair<QString, QString>> params; // name, value as text ("NULL" for null)
};

using TraceHook = std::function<void(const TraceEvent&)>;

// Masking used by the trace and by error messages.
QString maskSecrets(const QString& sql);
bool isSecretParameterName(const QString& name);
// What a message may quote of outside text: at most `length` characters of `text` around
// index `position` (from the start when it is negative), "..." where it was cut, and control
// characters written as \x1B so that none reaches a terminal raw. Does not mask.
inline constexpr qsizetype kExcerptLength = 80;
QString excerpt(const QString& text, qsizetype position = -1, qsizetype length = kExcerptLength);
// The first non-blank line of a statement, masked, as an excerpt: what an error message may
// show of it.
QString maskedFirstLine(const QString& sql);
// The line of a statement holding index `position`, masked and then cut to an excerpt around
// it, so that a secret is never half shown.
QString maskedExcerpt(const QString& sql, qsizetype position);
// The clear-text secrets of a statement (what follows IDENTIFIED BY), so that a driver message
// quoting one of them can be scrubbed with redact().
QStringList secretsIn(const QString& sql);
QString redact(QString message, const QStringList& secrets);

} // namespace dac
