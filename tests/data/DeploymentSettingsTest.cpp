/*
 * Checks where the connection settings are looked for, how the file's text is read and when the
 * role password may be used. Tests write small ini files into a temporary folder and load them by
 * path or through the search, which tries the environment variable, then the library's folder,
 * then the user configuration. A file that cannot be used does not throw on loading: it leaves a
 * text in problem(), and asking for the role password then throws SettingsError. The fixture
 * redirects the environment variables that steer the search, so the settings of the machine
 * running the tests play no part.
 */
#include "NoFilePaths.h"

#include "data/DeploymentSettings.h"
#include "data/SettingsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using data::DeploymentSettings;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is saved before either branch changes it. A null value unsets the variable,
    // while an empty one that is not null sets it to an empty text.
    ScopedEnvironment(const char* name, const QString& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            old_ = qEnvironmentVariable(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        // No saved value means the variable was not set before, so it is removed again rather than
        // left as an empty text.
        if (old_)
            qputenv(name_, old_->toLocal8Bit());
        else
            qunsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<QString> old_;
};

// Writes through QSettings, which quotes and escapes values itself, as with the comma in the
// password. Tests about the raw syntax of a file use writeText instead.
void writeIni(const QString& path, const QString& rolePassword, const QString& database = QStringLiteral("db.sqlite"))
{
    // The folder may not exist yet, as with config/r01 below the temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("connection"));
    file.setValue(QStringLiteral("driver"), QStringLiteral("SQLite"));
    file.setValue(QStringLiteral("database"), database);
    file.setValue(QStringLiteral("user_name"), QStringLiteral("ALICE"));
    file.setValue(QStringLiteral("password"), QStringLiteral("p,w=rd"));
    file.setValue(QStringLiteral("role_password"), rolePassword);
    file.endGroup();
    // QSettings holds its changes in memory, so the file has to be written out before its
    // permissions can be set.
    file.sync();
    // Owner-only access keeps the warning about readable passwords out of tests that are not about
    // it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A settings file as written by hand, private as a deployment keeps it.
QString writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // ADD_FAILURE rather than ASSERT_TRUE, because the ASSERT macros return without a value and
    // this function returns the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    // Closing flushes the text, so a reader that opens the path next sees the whole file.
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The warnings Qt's message handler receives while it lives.
class CapturedWarnings {
public:
    // Qt takes a plain function pointer as its handler, which is why capture() and the list it
    // fills are static.
    CapturedWarnings() { previous_ = qInstallMessageHandler(&CapturedWarnings::capture); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    // A copy would put the previous handler back a second time, possibly while the first object
    // still expects to capture.
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    // One list serves all instances and outlives them, so a test has to clear it before it counts
    // lines.
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    // Messages of other types are dropped while this handler is installed, because nothing is
    // passed on to the previous one.
    static void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            lines().append(message);
    }

    QtMessageHandler previous_ = nullptr;
};

// Gives each test an empty folder and a known environment. Both variables get their old values
// back when the test ends.
class DeploymentSettingsTest : public ::testing::Test {
protected:
    // Must stay the first member: configHome takes its path from this folder while the fixture is
    // being built.
    QTemporaryDir dir;
    // The null QString unsets the variable, so a value set on the developer's machine cannot win
    // the search.
    ScopedEnvironment noVariable{DeploymentSettings::kEnvironmentVariable, QString()};
    // Moves the user configuration into the temporary folder, where the search expects
    // config/r01/r01.ini.
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config"))};
};

TEST_F(DeploymentSettingsTest, ReadsEveryKeyOfTheConnectionGroup)
{
    const QString path = dir.filePath(QStringLiteral("r01.ini"));
    writeIni(path, QStringLiteral("ROLE42"));
    const DeploymentSettings settings = DeploymentSettings::fromFile(path);
    EXPECT_TRUE(settings.problem().isEmpty()) << settings.problem().toStdString();
    EXPECT_EQ(settings.driverId(), QStringLiteral("SQLite"));
    EXPECT_EQ(settings.database(), QStringLiteral("db.sqlite"));
    EXPECT_EQ(settings.userName(), QStringLiteral("ALICE"));
    EXPECT_EQ(settings.password(), QStringLiteral("p,w=rd")); // QSettings quotes the comma
    EXPECT_EQ(settings.rolePasswordForSetRole(), QStringLiteral("ROLE42"));
    EXPECT_TRUE(settings.origin().contains(path));
}

// The file is usable but has no driver key, so the default applies to a missing key in an
// otherwise good file.
TEST_F(DeploymentSettingsTest, DriverDefaultsToOracle)
{
    const QString path = writeText(dir.filePath(QStringLiteral("empty.ini")), "[connection]\nrole_password=R\n");
    EXPECT_EQ(DeploymentSettings::fromFile(path).driverId(), QStringLiteral("Ora"));
}

TEST_F(DeploymentSettingsTest, AnOdbcConnectionStringIsWholeOnlyInQuotes)
{
    struct Case {
        const char* line;
        const char* database;
    };
    const Case cases[] = {
        {"database=\"DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;PWD=x\"",
         "DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;PWD=x"},
        {"database=PLANT", "PLANT"},
        // An unquoted ";" starts a comment: the README says to quote.
        {"database=DRIVER={Oracle in OraClient19Home1};DBQ=PLANT", "DRIVER={Oracle in OraClient19Home1}"},
    };
    // Opening with WriteOnly truncates the file, so each row replaces the text of the row before
    // it at the same path.
    const QString path = dir.filePath(QStringLiteral("odbc.ini"));
    for (const Case& c : cases) {
        writeText(path, QByteArray("[connection]\ndriver=ODBC\n") + c.line + "\nrole_password=R\n");
        const DeploymentSettings settings = DeploymentSettings::fromFile(path);
        EXPECT_TRUE(settings.problem().isEmpty()) << c.line;
        EXPECT_EQ(settings.driverId(), QStringLiteral("ODBC"));
        EXPECT_EQ(settings.database(), QString::fromUtf8(c.database)) << c.line;
    }
}

// An unquoted comma makes a list to QSettings, not one text. The problem names the key, so the
// user can find the line, and leaves out the value, since it may be a password.
TEST_F(DeploymentSettingsTest, AnUnquotedCommaIsRefusedByKeyNotByValue)
{
    const QString path = writeText(dir.filePath(QStringLiteral("list.ini")),
                                   "[connection]\npassword=secret1,secret2\nrole_password=ROLE\n");
    const DeploymentSettings settings = DeploymentSettings::fromFile(path);
    EXPECT_TRUE(settings.problem().contains(QStringLiteral("password")));
    EXPECT_FALSE(settings.problem().contains(QStringLiteral("secret1")));
    // The role_password line itself is good, yet it is refused: one bad key makes the whole file
    // unusable.
    EXPECT_THROW(settings.rolePasswordForSetRole(), data::SettingsError);
}

// Values reach the connection as written: QSettings read "@ByteArray(...)" as bytes,
// "@Invalid()" as no value, "@@" as "@" and a backslash as an escape, so such a password failed
// the login.
TEST_F(DeploymentSettingsTest, ValuesAreReadAsWritten)
{
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"password=@ByteArray(secret)", "@ByteArray(secret)"},
        {"password=@Invalid()", "@Invalid()"},
        {"password=@@twice", "@@twice"},
        {"password=@Variant(AAAACgAAAAA=)", "@Variant(AAAACgAAAAA=)"},
        {"password=back\\slash\\n", "back\\slash\\n"},
        {"password=\"quote \\\" and backslash \\\\ inside\"", "quote \" and backslash \\ inside"},
        {"password=\"semi;colon\"", "semi;colon"},
        {"password=  blanks around  ; and a comment", "blanks around"},
        {"password=\" kept blanks \"", " kept blanks "},
        {"password=part\"quoted;\"rest", "partquoted;rest"},
        {"password=", ""},
        {"password=ção", "ção"},
        {"database=C:\\dados\\r01\\host.db", "C:\\dados\\r01\\host.db"},
    };
    for (const Case& c : cases) {
        const QString path = writeText(dir.filePath(QStringLiteral("verbatim.ini")),
                                       QByteArray("[connection]\n") + c.line + "\nrole_password=ROLE\n");
        const DeploymentSettings settings = DeploymentSettings::fromFile(path);
        EXPECT_TRUE(settings.problem().isEmpty()) << c.line << ": " << settings.problem().toStdString();
        // Each row sets one key besides the role password, and the start of its line tells which
        // getter to compare.
        const QString read = QString::fromUtf8(c.line).startsWith(QStringLiteral("database")) ? settings.database()
                                                                                              : settings.password();
        EXPECT_EQ(read, QString::fromUtf8(c.value)) << c.line;
        // The role password stands on the line after the one under test, so reading it back proves
        // that no quote or backslash ran on into the next line.
        EXPECT_EQ(settings.rolePasswordForSetRole(), QStringLiteral("ROLE")) << c.line;
    }
}

// What QSettings read as another setting, or not at all, is refused saying what is wrong and
// where, never with a value: an unclosed quote swallowed the lines after it (the role password
// went missing), and a file without the connection group fell back to the Oracle driver.
TEST_F(DeploymentSettingsTest, AnUnusableFileSaysWhatIsWrongAndWhere)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"[connection]\ndriver=SQLite\npassword=\"s3cret\nrole_password=ROLE\n", "line 3: unterminated quote"},
        {"[connection]\r\nrole_password=\"ROLE\r\n", "line 2: unterminated quote"},
        {"", "is empty"},
        {"; only a comment\n\n", "is empty"},
        {"[other]\npassword=s3cret\n", "has no [connection] section"},
        {"driver=SQLite\nrole_password=ROLE\n", "has no [connection] section"},
        {"[connection\nrole_password=ROLE\n", "line 1: a section name without its closing ]"},
        {"[connection]\nrole_password ROLE\n", "line 2: neither a [section] nor a key=value line"},
        {"[connection]\n=s3cret\n", "line 2: a value without a key"},
    };
    for (const Case& c : cases) {
        const QString path = writeText(dir.filePath(QStringLiteral("unusable.ini")), c.text);
        const DeploymentSettings settings = DeploymentSettings::fromFile(path);
        EXPECT_TRUE(settings.problem().contains(QString::fromUtf8(c.problem)))
            << c.text << ": " << settings.problem().toStdString();
        // The path is part of the message because the search may have picked a file the user did
        // not expect.
        EXPECT_TRUE(settings.problem().contains(path)) << c.text;
        EXPECT_FALSE(settings.problem().contains(QStringLiteral("s3cret"))) << c.text;
        EXPECT_THROW(settings.rolePasswordForSetRole(), data::SettingsError) << c.text;
    }
}

// A folder, a FIFO or /dev/null was "a file that does not exist"; a FIFO is never opened, which
// would wait for a writer.
TEST_F(DeploymentSettingsTest, APathThatIsNoFileIsNamedForWhatItIs)
{
    for (const NoFilePath& noFile : noFilePaths(dir.path())) {
        // Built anew in each pass and undone at its end, so the next path starts from the unset
        // variable the fixture prepared.
        const ScopedEnvironment variable(DeploymentSettings::kEnvironmentVariable, noFile.path);
        const DeploymentSettings settings = DeploymentSettings::locate(dir.filePath(QStringLiteral("lib")));
        EXPECT_TRUE(settings.problem().contains(
            QStringLiteral("%1 is %2, not a regular file").arg(noFile.path, QLatin1String(noFile.kind))))
            << settings.problem().toStdString();
    }
}

// As ssh does for a private key: one line naming the file and the fix.
TEST_F(DeploymentSettingsTest, WarnsOfPasswordsOtherUsersMayRead)
{
    struct Case {
        const char* name;
        const char* text;
        QFile::Permissions permissions;
        bool warned;
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    // A warning needs two things: a password or role password in the file, and read access for the
    // group or others. The last row has open permissions but no secret, so nothing is reported.
    const Case cases[] = {
        {"world readable", "[connection]\npassword=s3cret\nrole_password=ROLE\n",
         owner | QFile::ReadGroup | QFile::ReadOther, true},
        {"group readable role password", "[connection]\nrole_password=ROLE\n", owner | QFile::ReadGroup, true},
        {"private", "[connection]\npassword=s3cret\nrole_password=ROLE\n", owner, false},
        {"no password", "[connection]\ndriver=SQLite\ndatabase=host.db\n", owner | QFile::ReadGroup | QFile::ReadOther,
         false},
    };
    for (const Case& c : cases) {
        const QString path = writeText(dir.filePath(QStringLiteral("%1.ini").arg(QLatin1String(c.name))), c.text);
        // writeText leaves the file private, so the permissions under test have to be set after
        // it.
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        const CapturedWarnings warnings;
        // The list still holds the line of the row before, which would make the count below wrong.
        CapturedWarnings::lines().clear();
        // The result is dropped on purpose: the warning is raised while the file is loaded, and
        // that is what the test looks at.
        DeploymentSettings::fromFile(path);
        if (!c.warned) {
            EXPECT_TRUE(CapturedWarnings::lines().isEmpty()) << c.name;
            continue;
        }
        // An ASSERT, because front() on an empty list is undefined and the checks below need one
        // line.
        ASSERT_EQ(CapturedWarnings::lines().size(), 1) << c.name;
        const QString warning = CapturedWarnings::lines().front();
        EXPECT_FALSE(warning.contains(u'\n')) << c.name;
        EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QStringLiteral("chmod 600 ") + path)) << warning.toStdString();
        EXPECT_FALSE(warning.contains(QStringLiteral("s3cret"))) << warning.toStdString();
    }
}

// Loading a missing file does not throw. The failure comes when the role password is asked for,
// and the exception then carries the same path as problem().
TEST_F(DeploymentSettingsTest, MissingFileIsAProblemThatNamesIt)
{
    const QString path = dir.filePath(QStringLiteral("absent.ini"));
    const DeploymentSettings settings = DeploymentSettings::fromFile(path);
    EXPECT_TRUE(settings.problem().contains(path));
    try {
        settings.rolePasswordForSetRole();
        FAIL() << "a missing settings file must fail the connect";
    } catch (const data::SettingsError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path));
    }
}

TEST_F(DeploymentSettingsTest, EnvironmentVariableComesFirst)
{
    // Two usable files exist with different role passwords, so the value read back tells which of
    // them was chosen.
    const QString named = dir.filePath(QStringLiteral("named.ini"));
    writeIni(named, QStringLiteral("FROMVARIABLE"));
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    const ScopedEnvironment variable(DeploymentSettings::kEnvironmentVariable, named);
    EXPECT_EQ(DeploymentSettings::searchOrder().value(0), named);
    EXPECT_EQ(DeploymentSettings::locate(dir.filePath(QStringLiteral("lib"))).rolePasswordForSetRole(),
              QStringLiteral("FROMVARIABLE"));
}

TEST_F(DeploymentSettingsTest, EnvironmentVariableNamingAMissingFileDoesNotFallBack)
{
    // A usable file waits in a later place. If the search went on after the missing one, the role
    // password would be found and the throw below would not happen.
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    const ScopedEnvironment variable(DeploymentSettings::kEnvironmentVariable, missing);
    const DeploymentSettings settings = DeploymentSettings::locate(dir.filePath(QStringLiteral("lib")));
    EXPECT_TRUE(settings.problem().contains(missing));
    EXPECT_THROW(settings.rolePasswordForSetRole(), data::SettingsError);
}

// canonicalPath() follows the /proc/self/exe link to the folder of the running program, so this
// test needs the /proc of Linux. Linking the library as a shared object would make the two folders
// differ.
TEST_F(DeploymentSettingsTest, TheLibraryFileIsFoundByAddress)
{
    // Linked statically, the library's file is this test program.
    EXPECT_EQ(DeploymentSettings::libraryFileFolder(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

TEST_F(DeploymentSettingsTest, FileBesideTheLibraryComesBeforeTheUserConfiguration)
{
    const QString library = dir.filePath(QStringLiteral("lib"));
    writeIni(dir.filePath(QStringLiteral("lib/r01.ini")), QStringLiteral("BESIDE"));
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    // With the variable unset, the list holds just these two places, in the order they are tried.
    // It is compared as a whole, so an added place or a changed order fails here.
    EXPECT_EQ(
        DeploymentSettings::searchOrder(library),
        (QStringList{dir.filePath(QStringLiteral("lib/r01.ini")), dir.filePath(QStringLiteral("config/r01/r01.ini"))}));
    EXPECT_EQ(DeploymentSettings::locate(library).rolePasswordForSetRole(), QStringLiteral("BESIDE"));
}

TEST_F(DeploymentSettingsTest, UserConfigurationIsTheLastPlace)
{
    // No r01.ini is written into the lib folder, so the search has to pass over that place to
    // reach this file.
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    EXPECT_EQ(DeploymentSettings::locate(dir.filePath(QStringLiteral("lib"))).rolePasswordForSetRole(),
              QStringLiteral("FROMUSERCONFIG"));
}

TEST_F(DeploymentSettingsTest, NoFileAnywhereNamesWhereItLooked)
{
    const DeploymentSettings settings = DeploymentSettings::locate(dir.filePath(QStringLiteral("lib")));
    // The variable's name is spelled out instead of taken from the constant, so renaming it fails
    // here. It is named although it is unset, because setting it is one way to solve the problem.
    EXPECT_TRUE(settings.problem().contains(QStringLiteral("R01_SETTINGS")));
    EXPECT_TRUE(settings.problem().contains(dir.filePath(QStringLiteral("config/r01/r01.ini"))));
    EXPECT_THROW(settings.rolePasswordForSetRole(), data::SettingsError);
}

struct RolePasswordCase {
    const char* name;
    const char* rolePassword;
    bool accepted;
};

class RolePasswordTest : public ::testing::TestWithParam<RolePasswordCase> {};

TEST_P(RolePasswordTest, OnlyUpperCaseLettersAndDigitsReachTheStatement)
{
    const RolePasswordCase& c = GetParam();
    const QString value = QString::fromUtf8(c.rolePassword);
    // Driver, database, user and password do not matter here. Without a file to read, the outcome
    // depends on the form of the role password alone.
    const DeploymentSettings settings = DeploymentSettings::fromValues(QStringLiteral("SQLite"), {}, {}, {}, value);
    if (c.accepted) {
        EXPECT_EQ(settings.rolePasswordForSetRole(), value);
        return;
    }
    // A refused value must be named by its key, so the user knows what to correct, but must not
    // appear itself, because error texts end up in logs and dialogs.
    try {
        settings.rolePasswordForSetRole();
        FAIL() << "accepted " << c.rolePassword;
    } catch (const data::SettingsError& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral("role_password"))) << error.what();
        // contains() is true for an empty text, so the check below would fail for the empty row
        // whatever the message says.
        if (!value.isEmpty()) {
            EXPECT_FALSE(message.contains(value)) << "the message shows the value: " << error.what();
        }
    }
}

// An accepted value starts with a letter from A to Z and goes on with such letters or digits: "A1"
// passes, "9R01ROLE" and "ÁBC" do not. A blank, quote, semicolon or line end could change the
// meaning of the SET ROLE statement the value is meant for.
const RolePasswordCase kRoleCases[] = {
    {"TwentyNineCharacters", "R01ROLE0123456789ABCDEFGHIJKL", true},
    {"Short", "A1", true},
    {"Empty", "", false},
    {"LeadingDigit", "9R01ROLE", false},
    {"LowerCase", "abcDEF", false},
    {"Blank", "ABC DEF", false},
    {"StatementAfterIt", "ABC; DROP TABLE X", false},
    {"Quote", "ABC'DEF", false},
    {"NonAsciiLetter", "ÁBC", false},
    {"LineEnd", "ABC\nDEF", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RolePasswordTest, ::testing::ValuesIn(kRoleCases),
                         [](const ::testing::TestParamInfo<RolePasswordCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
