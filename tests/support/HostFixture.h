#pragma once

#include "data/DeploymentSettings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Small development host databases in a temporary folder, each with one login that sees
// every company and the role DUVRA_USER, made with a fast password hash.
class HostFixture {
public:
    static constexpr auto kUser = "R01TESTE";
    static constexpr auto kPassword = "senha=com=igual";
    static constexpr auto kRolePassword = "R01ROLE0123456789ABCDEFGHIJKL";

    HostFixture();

    const QString& folder() const { return folderPath_; }
    // A new host database file named `name` in the fixture's folder; returns its path.
    QString createDatabase(const QString& name) const;
    // A company row, with `logo` in LOGOTIPO (null bytes: a null logo).
    static void addCompany(const QString& database, double company, const QByteArray& logo);
    static void setClockOffsetSeconds(const QString& database, qint64 seconds);

    static data::DeploymentSettings settings(const QString& database,
                                             const QString& rolePassword = QLatin1String(kRolePassword));
    // The host's connection text for `database`, with a "DEFAULT COMPANY" line when
    // `company` is not null.
    static QByteArray connectionText(const QString& database, const char* company);
    // An INI settings file for `database` in the fixture's folder; returns its path.
    QString writeSettingsFile(const QString& database,
                              const QString& rolePassword = QLatin1String(kRolePassword)) const;

private:
    QTemporaryDir dir_;
    QString folderPath_;
};
