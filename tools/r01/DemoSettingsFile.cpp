/*
 * Writes a small INI file that holds passwords. write creates the file with owner-only
 * permissions, builds the whole text in memory with each value passed through quoted, and writes
 * it in one go. A file that could not be written in full is removed before the error is thrown.
 */
#include "r01/DemoSettingsFile.h"

#include "r01/ToolError.h"

#include "data/DeploymentSettings.h"

#include <QFile>

namespace r01tool {

void DemoSettingsFile::write(const QString& path) const
{
    using data::DeploymentSettings;
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // Created owner-only in the same call that creates it: no moment with wider permissions.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        throw ToolError(QStringLiteral("cannot create the settings file %1: %2").arg(path, file.errorString()));
    // The process's umask may have taken more than asked; owner-only it is, not less.
    if (!file.setPermissions(ownerOnly)) {
        file.remove();
        throw ToolError(
            QStringLiteral("cannot make the settings file %1 owner-only: %2").arg(path, file.errorString()));
    }

    const auto line = [](const char* key, const QString& value) {
        // Both arguments are filled in one pass, so a value that happens to contain "%1" stays as
        // it is.
        return QStringLiteral("%1=%2\n").arg(QLatin1String(key), quoted(value));
    };
    QString text = QStringLiteral("; Deployment settings of the R01 demo host database, written by r01 demo-db.\n"
                                  "; Keep this file private: it holds the demo user's and the role's passwords.\n");
    text += QStringLiteral("[%1]\n").arg(QLatin1String(DeploymentSettings::kGroup));
    text += line(DeploymentSettings::kDriverKey, QStringLiteral("SQLite"));
    text += line(DeploymentSettings::kDatabaseKey, database);
    text += line(DeploymentSettings::kUserNameKey, userName);
    text += line(DeploymentSettings::kPasswordKey, password);
    text += line(DeploymentSettings::kRolePasswordKey, rolePassword);
    const QByteArray bytes = text.toUtf8();
    // QFile buffers its output, so a full disk may show only at flush(); without it the error
    // would pass unnoticed when the file closes.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Read before remove(), which may reset the device's error.
        const QString reason = file.errorString();
        file.remove();
        throw ToolError(QStringLiteral("cannot write the settings file %1: %2").arg(path, reason));
    }
}

QString DemoSettingsFile::quoted(const QString& value)
{
    QString escaped = value;
    // Backslashes go first, or the ones added before quotes would be doubled too: a"b\c becomes
    // a"b\\c, then a\"b\\c.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace r01tool
