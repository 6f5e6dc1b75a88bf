/*
 * Finds the deployment's INI file and reads the connection settings from it. locate picks the file
 * and fromFile reads it, passing the text through readSettingsText and SettingsFileText before
 * copying the keys. Failures on this path do not throw: they are kept in problem_, and the object
 * is returned with defaults for whatever was not read. rolePasswordForSetRole is where a stored
 * problem turns into a SettingsError, so other users of the values have to look at problem()
 * themselves.
 */
#include "data/DeploymentSettings.h"

#include "dac/FileKind.h"
#include "data/SettingsError.h"
#include "data/SettingsFileText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <sys/stat.h>
#endif

namespace data {

namespace {

// Any object of this library: its address tells which file the library was loaded from.
const char kLibraryAnchor = 0;

} // namespace

// Asks the system's loader which module contains the address of kLibraryAnchor and returns that
// file's folder. An empty result means the folder is unknown, and searchOrder then leaves it out.
QString DeploymentSettings::libraryFileFolder()
{
#if defined(_WIN32)
    HMODULE module = nullptr;
    // The unchanged-refcount flag means the handle is not owned here and must not be freed.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kLibraryAnchor), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A length equal to the buffer size means the path was cut off, so it is treated as unknown
    // rather than used.
    if (length == 0 || length == MAX_PATH)
        return {};
    return QFileInfo(QString::fromWCharArray(path, static_cast<qsizetype>(length))).absolutePath();
#else
    Dl_info info{};
    // dladdr returns 0 on failure, the reverse of stat and many other C calls.
    if (dladdr(&kLibraryAnchor, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

namespace {

QString userConfigFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("r01/") + QLatin1String(DeploymentSettings::kFileName));
}

// An unset variable and one set to nothing both give an empty string, so an empty R01_SETTINGS
// counts as not set.
QString environmentFile()
{
    return qEnvironmentVariable(DeploymentSettings::kEnvironmentVariable);
}

// A settings file is a few lines; anything near this size is something else.
constexpr qint64 kMaximumFileSize = qint64{1024} * 1024;

// The file's text, or nothing with `problem` saying why not. A folder, a FIFO or a device is
// named for what it is and never opened (a FIFO would block the read).
std::optional<QString> readSettingsText(const QString& path, QString& problem)
{
    if (const QString kind = dac::nonFileKind(path); !kind.isEmpty()) {
        problem = QStringLiteral("The deployment settings file %1 is %2, not a regular file.").arg(path, kind);
        return std::nullopt;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = QStringLiteral("The deployment settings file %1 does not exist.").arg(path);
        return std::nullopt;
    }
    // Checked before readAll, which would load the whole file into memory. A file of exactly
    // 1,048,576 bytes is still accepted.
    if (info.size() > kMaximumFileSize) {
        problem = QStringLiteral("The deployment settings file %1 is larger than %2 bytes; it is not a settings file.")
                      .arg(path)
                      .arg(kMaximumFileSize);
        return std::nullopt;
    }
    QFile file(path);
    if (!info.isReadable() || !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("The deployment settings file %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// As ssh does for a private key: a file of passwords others may read gets a warning, once per
// read, naming the file and the fix. Windows files carry ACLs that these bits do not show.
void warnWhenOpenToOthers(const QString& path)
{
#if defined(_WIN32)
    Q_UNUSED(path);
#else
    struct stat status {};
    // The mask 077 covers the group's and others' permission bits: 0640 leaves 040 and warns, 0600
    // leaves 0 and stays silent. If stat fails, the warning is merely left out; the settings have
    // been read by then.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || (status.st_mode & 077) == 0)
        return;
    // The mode is printed in octal, padded with zeros to four digits, as chmod takes it: 0640.
    qWarning().noquote() << QStringLiteral("warning: the settings file %1 holds passwords and other users may "
                                           "read it (permissions %2); make it private: chmod 600 %1")
                                .arg(path)
                                .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0'));
#endif
}

} // namespace

// Lists the candidates without checking that they exist. locate walks this list and also names it
// in its message when nothing was found.
QStringList DeploymentSettings::searchOrder(const QString& libraryFolder)
{
    QStringList files;
    if (const QString fromEnvironment = environmentFile(); !fromEnvironment.isEmpty())
        files.append(fromEnvironment);
    if (!libraryFolder.isEmpty())
        files.append(QDir(libraryFolder).filePath(QLatin1String(kFileName)));
    if (const QString file = userConfigFile(); !file.isEmpty())
        files.append(file);
    return files;
}

DeploymentSettings DeploymentSettings::locate(const QString& libraryFolder)
{
    const QString fromEnvironment = environmentFile();
    if (!fromEnvironment.isEmpty()) {
        // A variable that names a missing file is a mistake to report, not a reason to read
        // some other file instead.
        return fromFile(fromEnvironment);
    }
    const QStringList candidates = searchOrder(libraryFolder);
    for (const QString& candidate : candidates) {
        // The first file that exists decides, even when it turns out to be unusable: its problem
        // is reported and the next candidate is not tried.
        if (QFileInfo::exists(candidate))
            return fromFile(candidate);
    }
    DeploymentSettings settings;
    settings.origin_ = QStringLiteral("no settings file");
    settings.problem_ = QStringLiteral("No deployment settings file was found (looked for %1 and %2).")
                            .arg(QLatin1String(kEnvironmentVariable), candidates.join(QStringLiteral(", ")));
    return settings;
}

// Path and origin are set before anything is read, so that a failed read can still name its file.
// The checks go from unreadable to malformed, empty and lacking the section; each one returns
// early with the values still at their defaults.
DeploymentSettings DeploymentSettings::fromFile(const QString& path)
{
    DeploymentSettings settings;
    settings.origin_ = QStringLiteral("settings file %1").arg(path);
    settings.filePath_ = path;
    const std::optional<QString> text = readSettingsText(path, settings.problem_);
    if (!text)
        return settings;
    const SettingsFileText file = SettingsFileText::parse(*text);
    const QString group = QLatin1String(kGroup);
    if (!file.problem().isEmpty()) {
        settings.problem_ = QStringLiteral("The deployment settings file %1, %2.").arg(path, file.problem());
        return settings;
    }
    if (file.isEmpty()) {
        settings.problem_ = QStringLiteral("The deployment settings file %1 is empty: it needs a [%2] section with "
                                           "the connection's settings.")
                                .arg(path, group);
        return settings;
    }
    if (!file.hasSection(group)) {
        settings.problem_ = QStringLiteral("The deployment settings file %1 has no [%2] section.").arg(path, group);
        return settings;
    }
    // A missing key leaves its target unchanged and is no problem here. An unquoted comma records
    // a problem and leaves the target alone, but the remaining keys are still read; with several
    // such keys the last one's message stands.
    const auto read = [&](const char* key, QString& target) {
        const std::optional<SettingsFileText::Value> value = file.value(group, QLatin1String(key));
        if (!value)
            return;
        if (value->unquotedComma) {
            settings.problem_ = QStringLiteral("The deployment settings file %1: [%2] %3 holds an unquoted comma; "
                                               "write the value in double quotes.")
                                    .arg(path, group, QLatin1String(key));
            return;
        }
        target = value->text;
    };
    read(kDriverKey, settings.driverId_);
    read(kDatabaseKey, settings.database_);
    read(kUserNameKey, settings.userName_);
    read(kPasswordKey, settings.password_);
    read(kRolePasswordKey, settings.rolePassword_);
    // The member starts out with the default driver, so this matters when the file has the driver
    // key with an empty value.
    if (settings.driverId_.isEmpty())
        settings.driverId_ = QLatin1String(kDefaultDriverId);
    // Waits until the keys are read, because a file without passwords needs no warning.
    if (!settings.password_.isEmpty() || !settings.rolePassword_.isEmpty())
        warnWhenOpenToOthers(path);
    return settings;
}

// The values are stored as given: an empty driverId stays empty, unlike in fromFile, and the role
// password's form is not checked until rolePasswordForSetRole is called.
DeploymentSettings DeploymentSettings::fromValues(const QString& driverId, const QString& database,
                                                  const QString& userName, const QString& password,
                                                  const QString& rolePassword)
{
    DeploymentSettings settings;
    settings.driverId_ = driverId;
    settings.database_ = database;
    settings.userName_ = userName;
    settings.password_ = password;
    settings.rolePassword_ = rolePassword;
    settings.origin_ = QStringLiteral("settings given by the program");
    return settings;
}

bool DeploymentSettings::isWellFormedRolePassword(const QString& rolePassword)
{
    // It stands unquoted after IDENTIFIED BY, where Oracle reads it as a name: a name begins
    // with a letter.
    if (rolePassword.isEmpty()
        || !(rolePassword.front() >= QLatin1Char('A') && rolePassword.front() <= QLatin1Char('Z')))
        return false;
    // The explicit ranges limit the letters to ASCII; QChar::isUpper would also accept "É".
    // "ROLE1" passes, while "1ROLE", "Role1" and "ROLE 1" do not, so no quote or blank can get
    // into the statement text.
    for (const QChar c : rolePassword) {
        const bool upperLetter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!upperLetter && !digit)
            return false;
    }
    return true;
}

QString DeploymentSettings::rolePasswordForSetRole() const
{
    // Comes first because a failed read also leaves the role password empty, and the next message
    // would then blame a missing key instead of the real cause.
    if (!problem_.isEmpty())
        throw SettingsError(problem_);
    if (rolePassword_.isEmpty()) {
        throw SettingsError(QStringLiteral("The deployment settings hold no role password ([%1] %2 in %3).")
                                .arg(QLatin1String(kGroup), QLatin1String(kRolePasswordKey), origin_));
    }
    // Checked here, just before the value is handed out, so that it covers settings from
    // fromValues as well as those from a file.
    if (!isWellFormedRolePassword(rolePassword_)) {
        throw SettingsError(QStringLiteral("The role password ([%1] %2 in %3) is not valid: expected "
                                           "upper-case letters A-Z and digits only, beginning with a letter.")
                                .arg(QLatin1String(kGroup), QLatin1String(kRolePasswordKey), origin_));
    }
    return rolePassword_;
}

} // namespace data
