/*
 * Creates throwaway host databases in one temporary folder and describes how to log in to them in
 * three forms: a settings object, connection text and an INI file. All three use the account that
 * createDatabase sets up, so a login made from one form matches the others. A test calls
 * createDatabase first and hands the path it returns to the other methods. The static ones need no
 * fixture state, as they work from that path alone.
 */
#include "HostFixture.h"

#include "hostdb/host/HostDb.h"
#include "hostdb/host/HostAdminConnection.h"
#include "hostdb/host/HostDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QVariantMap>

#include <stdexcept>

HostFixture::HostFixture()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder for the host databases");
    folderPath_ = dir_.path();
    hostdb::registerDriver();
}

QString HostFixture::createDatabase(const QString& name) const
{
    QString path = QDir(folderPath_).filePath(name);
    hostdb::HostAccount account;
    account.user = QLatin1String(kUser);
    account.password = QLatin1String(kPassword);
    hostdb::HostDatabaseOptions options;
    options.passwordIterations = 1;
    hostdb::createHostDatabase(path, {account}, QLatin1String(kRolePassword), options);
    return path;
}

void HostFixture::addCompany(const QString& database, double company, const QByteArray& logo)
{
    hostdb::HostAdminConnection admin(database);
    QVariantMap row{{QStringLiteral("CODIGO_EMPRESA"), company},
                    {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Frigorífico %1").arg(company)}};
    // A null logo leaves the column out of the row, while an empty but non-null array still goes
    // in as a value.
    if (!logo.isNull())
        row.insert(QStringLiteral("LOGOTIPO"), logo);
    admin.insert(QStringLiteral("DUVRA_FIS.EMPRESA"), row);
}

void HostFixture::setClockOffsetSeconds(const QString& database, qint64 seconds)
{
    hostdb::HostAdminConnection admin(database);
    admin.setClockOffsetSeconds(seconds);
}

data::DeploymentSettings HostFixture::settings(const QString& database, const QString& rolePassword)
{
    return data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), database, QLatin1String(kUser),
                                                QLatin1String(kPassword), rolePassword);
}

QByteArray HostFixture::connectionText(const QString& database, const char* company)
{
    // The password itself contains '=' signs, so the line reads PASSWORD=senha=com=igual and just
    // the first sign separates key from value.
    QByteArray text =
        "SERVER NAME=" + database.toLocal8Bit() + "\r\nUSER NAME=" + kUser + "\r\nPASSWORD=" + kPassword + "\r\n";
    // An empty, non-null company still writes the line, with nothing after its '='.
    if (company != nullptr)
        text += QByteArray("DEFAULT COMPANY=") + company + "\r\n";
    return text;
}

QString HostFixture::writeSettingsFile(const QString& database, const QString& rolePassword) const
{
    // The name is fixed, so a second call on the same fixture rewrites these keys in the same
    // file.
    QString path = QDir(folderPath_).filePath(QStringLiteral("r01.ini"));
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QLatin1String(data::DeploymentSettings::kGroup));
    file.setValue(QLatin1String(data::DeploymentSettings::kDriverKey), QStringLiteral("SQLite"));
    file.setValue(QLatin1String(data::DeploymentSettings::kDatabaseKey), database);
    file.setValue(QLatin1String(data::DeploymentSettings::kUserNameKey), QLatin1String(kUser));
    file.setValue(QLatin1String(data::DeploymentSettings::kPasswordKey), QLatin1String(kPassword));
    file.setValue(QLatin1String(data::DeploymentSettings::kRolePasswordKey), rolePassword);
    file.endGroup();
    // QSettings writes lazily: without this, status() could not report a failed write, and the
    // file might not exist yet when its permissions are set.
    file.sync();
    // Private, as a deployment keeps it: the reader warns about a file of passwords others may read.
    if (file.status() != QSettings::NoError || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("cannot write the settings file " + path.toStdString());
    return path;
}
