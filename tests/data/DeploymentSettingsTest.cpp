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

using r01::DeploymentSettings;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name)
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
        if (old_)
            qputenv(name_, old_->toLocal8Bit());
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QString> old_;
};

void writeIni(const QString& path, const QString& rolePassword, const QString& database = QStringLiteral("db.sqlite"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("connection"));
    file.setValue(QStringLiteral("driver"), QStringLiteral("SQLite"));
    file.setValue(QStringLiteral("database"), database);
    file.setValue(QStringLiteral("user_name"), QStringLiteral("ALICE"));
    file.setValue(QStringLiteral("password"), QStringLiteral("p,w=rd"));
    file.setValue(QStringLiteral("role_password"), rolePassword);
    file.endGroup();
    file.sync();
}

class DeploymentSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedEnvironment noVariable{DeploymentSettings::kEnvironmentVariable, QString()};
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
    EXPECT_EQ(settings.password(), QStringLiteral("p,w=rd"));  // QSettings quotes the comma
    EXPECT_EQ(settings.rolePasswordForSetRole(), QStringLiteral("ROLE42"));
    EXPECT_TRUE(settings.origin().contains(path));
}

TEST_F(DeploymentSettingsTest, DriverDefaultsToOracle)
{
    const QString path = dir.filePath(QStringLiteral("empty.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[connection]\nrole_password=R\n");
    file.close();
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
    const QString path = dir.filePath(QStringLiteral("odbc.ini"));
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[connection]\ndriver=ODBC\n") + c.line + "\nrole_password=R\n");
        file.close();
        const DeploymentSettings settings = DeploymentSettings::fromFile(path);
        EXPECT_TRUE(settings.problem().isEmpty()) << c.line;
        EXPECT_EQ(settings.driverId(), QStringLiteral("ODBC"));
        EXPECT_EQ(settings.database(), QString::fromUtf8(c.database)) << c.line;
    }
}

TEST_F(DeploymentSettingsTest, AnUnquotedCommaIsRefusedByKeyNotByValue)
{
    const QString path = dir.filePath(QStringLiteral("list.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[connection]\npassword=secret1,secret2\nrole_password=ROLE\n");
    file.close();
    const DeploymentSettings settings = DeploymentSettings::fromFile(path);
    EXPECT_TRUE(settings.problem().contains(QStringLiteral("password")));
    EXPECT_FALSE(settings.problem().contains(QStringLiteral("secret1")));
    EXPECT_THROW(settings.rolePasswordForSetRole(), r01::SettingsError);
}

TEST_F(DeploymentSettingsTest, MissingFileIsAProblemThatNamesIt)
{
    const QString path = dir.filePath(QStringLiteral("absent.ini"));
    const DeploymentSettings settings = DeploymentSettings::fromFile(path);
    EXPECT_TRUE(settings.problem().contains(path));
    try {
        settings.rolePasswordForSetRole();
        FAIL() << "a missing settings file must fail the connect";
    } catch (const r01::SettingsError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path));
    }
}

TEST_F(DeploymentSettingsTest, EnvironmentVariableComesFirst)
{
    const QString named = dir.filePath(QStringLiteral("named.ini"));
    writeIni(named, QStringLiteral("FROMVARIABLE"));
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    const ScopedEnvironment variable(DeploymentSettings::kEnvironmentVariable, named);
    EXPECT_EQ(DeploymentSettings::searchOrder().value(0), named);
    EXPECT_EQ(DeploymentSettings::locate(dir.filePath(QStringLiteral("lib"))).rolePasswordForSetRole(), QStringLiteral("FROMVARIABLE"));
}

TEST_F(DeploymentSettingsTest, EnvironmentVariableNamingAMissingFileDoesNotFallBack)
{
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    const ScopedEnvironment variable(DeploymentSettings::kEnvironmentVariable, missing);
    const DeploymentSettings settings = DeploymentSettings::locate(dir.filePath(QStringLiteral("lib")));
    EXPECT_TRUE(settings.problem().contains(missing));
    EXPECT_THROW(settings.rolePasswordForSetRole(), r01::SettingsError);
}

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
    EXPECT_EQ(DeploymentSettings::searchOrder(library),
              (QStringList{dir.filePath(QStringLiteral("lib/r01.ini")), dir.filePath(QStringLiteral("config/r01/r01.ini"))}));
    EXPECT_EQ(DeploymentSettings::locate(library).rolePasswordForSetRole(), QStringLiteral("BESIDE"));
}

TEST_F(DeploymentSettingsTest, UserConfigurationIsTheLastPlace)
{
    writeIni(dir.filePath(QStringLiteral("config/r01/r01.ini")), QStringLiteral("FROMUSERCONFIG"));
    EXPECT_EQ(DeploymentSettings::locate(dir.filePath(QStringLiteral("lib"))).rolePasswordForSetRole(), QStringLiteral("FROMUSERCONFIG"));
}

TEST_F(DeploymentSettingsTest, NoFileAnywhereNamesWhereItLooked)
{
    const DeploymentSettings settings = DeploymentSettings::locate(dir.filePath(QStringLiteral("lib")));
    EXPECT_TRUE(settings.problem().contains(QStringLiteral("R01_SETTINGS")));
    EXPECT_TRUE(settings.problem().contains(dir.filePath(QStringLiteral("config/r01/r01.ini"))));
    EXPECT_THROW(settings.rolePasswordForSetRole(), r01::SettingsError);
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
    const DeploymentSettings settings =
        DeploymentSettings::fromValues(QStringLiteral("SQLite"), {}, {}, {}, value);
    if (c.accepted) {
        EXPECT_EQ(settings.rolePasswordForSetRole(), value);
        return;
    }
    try {
        settings.rolePasswordForSetRole();
        FAIL() << "accepted " << c.rolePassword;
    } catch (const r01::SettingsError& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral("role_password"))) << error.what();
        if (!value.isEmpty()) {
            EXPECT_FALSE(message.contains(value)) << "the message shows the value: " << error.what();
        }
    }
}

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
                         [](const ::testing::TestParamInfo<RolePasswordCase>& test) { return std::string(test.param.name); });

} // namespace
