#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The deployment's own settings: which driver the main connection uses, its default
// database, user name and password, and the role password the session set-up enables the
// role with. They live in an INI file, group [connection]:
//
//   [connection]
//   driver=SQLite            ; "ODBC" (an ODBC driver for Oracle), "Ora" (Oracle client) or
//                            ; "SQLite" (development host database)
//   database=/srv/r01/host.db ; for ODBC a data source name or a quoted connection string
//   user_name=...
//   password=...
//   role_password=...        ; upper-case letters A-Z and digits, beginning with a letter
//
// The file is the first of: the file named by the environment variable R01_SETTINGS; "r01.ini"
// beside the library file; "r01/r01.ini" in the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config). Values are read as written (SettingsFileText). No
// value is built in. The class never logs, traces or shows a value; its messages name files,
// lines and keys only. A file holding a password that other users may read gets a warning
// (qWarning) naming it and the fix, as ssh does for a private key.
class DeploymentSettings {
public:
    static constexpr auto kEnvironmentVariable = "R01_SETTINGS";
    static constexpr auto kFileName = "r01.ini";
    static constexpr auto kGroup = "connection";
    static constexpr auto kDriverKey = "driver";
    static constexpr auto kDatabaseKey = "database";
    static constexpr auto kUserNameKey = "user_name";
    static constexpr auto kPasswordKey = "password";
    static constexpr auto kRolePasswordKey = "role_password";
    static constexpr auto kDefaultDriverId = "Ora";

    // Reads the first file of the search order. A file that cannot be used (missing, a folder,
    // a FIFO or a device, malformed, empty, without [connection]), or no file at all, gives
    // defaults and a problem() that the connect reports.
    static DeploymentSettings locate(const QString& libraryFolder = libraryFileFolder());
    // The search order as it stands in this process: R01_SETTINGS (when set), then the two
    // folders.
    static QStringList searchOrder(const QString& libraryFolder = libraryFileFolder());
    // The folder of the file this code was loaded from: the library, or a program linking it.
    static QString libraryFileFolder();
    static DeploymentSettings fromFile(const QString& path);
    // Settings made in code (tests, tools): no file, no problem.
    static DeploymentSettings fromValues(const QString& driverId, const QString& database, const QString& userName,
                                         const QString& password, const QString& rolePassword);

    const QString& driverId() const { return driverId_; }
    const QString& database() const { return database_; }
    const QString& userName() const { return userName_; }
    const QString& password() const { return password_; }

    // Where the values came from, for messages: "settings file <path>" or what was searched.
    const QString& origin() const { return origin_; }
    // The file the values were read from (or were to be read from); empty for settings made in
    // code and when no file was found.
    const QString& filePath() const { return filePath_; }
    // Why the settings could not be read; empty when they were.
    const QString& problem() const { return problem_; }

    // The role password, checked to be upper-case letters and digits: it becomes part of the
    // SET ROLE statement text, where it cannot be a bound value. Throws SettingsError (without
    // the value) when the settings could not be read, the key is missing or the value has
    // another form.
    QString rolePasswordForSetRole() const;
    static bool isWellFormedRolePassword(const QString& rolePassword);

private:
    QString driverId_ = QString::fromLatin1(kDefaultDriverId);
    QString database_;
    QString userName_;
    QString password_;
    QString rolePassword_;
    QString origin_;
    QString filePath_;
    QString problem_;
};

} // namespace data
