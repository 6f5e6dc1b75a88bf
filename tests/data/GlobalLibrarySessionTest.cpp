/*
 * Checks what the data module sends to the database when it connects, and what state it is left in
 * when that fails. A trace hook records the statements of the main connection, and tests compare
 * the record with the three set-up steps: set the role, set the NLS parameters, set the company.
 * Those steps run on each connect, whether it comes from Conecta or from the first statement on a
 * closed connection. A bad settings file or role password stops the connect before any statement,
 * while a well-formed but wrong role password fails at the first one.
 */
#include "HostFixture.h"

#include "dac/DatabaseError.h"
#include "dac/Query.h"
#include "dac/StatementTrace.h"
#include "data/ConnectionText.h"
#include "data/SettingsError.h"
#include "data/U_Global_Library.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Compared as a prefix, because what follows in the trace stands in place of the role password and
// must not reveal it.
const QString kSetRole = QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY");
const QString kSetNls = QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; END;");
const QString kSetEmpresa = QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;");

// A data module on a fresh host database, with every statement it runs recorded.
class GlobalLibrarySessionTest : public ::testing::Test {
protected:
    std::unique_ptr<TGlobal_Library> makeLibrary(const data::DeploymentSettings& settings)
    {
        auto library = std::make_unique<TGlobal_Library>(settings);
        // Installed before the connection opens, so the set-up statements are recorded too. The
        // hook writes into this fixture, so the library must not outlive it; tests hold it in a
        // local variable, which is destroyed first.
        library->DBXConnection.setTraceHook([this](const dac::TraceEvent& event) { trace.push_back(event); });
        return library;
    }

    // A null company leaves the "DEFAULT COMPANY" line out of the text, while an empty one writes
    // the line without a value.
    static void connect(TGlobal_Library& library, const QString& database, const char* company)
    {
        library.Conecta(data::ConnectionText(QString::fromLocal8Bit(HostFixture::connectionText(database, company))));
    }

    // Asks the database itself which company the session has. Call it on an open connection: on a
    // closed one the query would first run the set-up and add three more events to the trace.
    double currentCompany(TGlobal_Library& library)
    {
        dac::Query query(library.DBXConnection);
        query.setSql(QStringLiteral("SELECT DUVRA.PKG_DUVRA.GET_EMPRESA EMPRESA FROM DUAL"));
        query.open();
        // Takes this query's own event out again, so the counts and positions tests check cover
        // just the statements of the module.
        trace.pop_back();
        return query.fieldByName(QStringLiteral("EMPRESA")).asDouble();
    }

    QStringList statements() const
    {
        QStringList texts;
        for (const dac::TraceEvent& event : trace)
            texts.append(event.sql);
        return texts;
    }

    // The three set-up statements, in order, starting at `first`.
    void expectSetUpAt(std::size_t first, const QString& company) const
    {
        // Guards the indexing below. It ends this helper but not the calling test, which goes on
        // to its next line.
        ASSERT_GE(trace.size(), first + 3);
        EXPECT_TRUE(trace[first].sql.startsWith(kSetRole)) << trace[first].sql.toStdString();
        EXPECT_FALSE(trace[first].sql.contains(QLatin1String(HostFixture::kRolePassword)))
            << "trace shows the role password";
        EXPECT_EQ(trace[first + 1].sql, kSetNls);
        EXPECT_EQ(trace[first + 2].sql, kSetEmpresa);
        ASSERT_EQ(trace[first + 2].params.size(), 1u);
        // Compared in upper case, because the statement writes the parameter as :empresa and the
        // case the trace reports does not matter here.
        EXPECT_EQ(trace[first + 2].params[0].first.toUpper(), QStringLiteral("EMPRESA"));
        EXPECT_EQ(trace[first + 2].params[0].second, company);
    }

    // Must be declared before the database, whose initializer calls it.
    HostFixture host;
    QString database = host.createDatabase(QStringLiteral("host.db"));
    std::vector<dac::TraceEvent> trace;
};

// Building the module only assigns names and parameters; neither of its two connections is opened.
TEST_F(GlobalLibrarySessionTest, StartsClosedWithItsNames)
{
    auto library = makeLibrary(HostFixture::settings(database));
    EXPECT_EQ(library->objectName(), QStringLiteral("Global_Library"));
    EXPECT_EQ(library->DBXConnection.connectionName(), QStringLiteral("OracleConnection"));
    EXPECT_FALSE(library->DBXConnection.isOpen());
    EXPECT_FALSE(library->SQLconectionThreads.isOpen());
    EXPECT_EQ(library->DBXConnection.driverId(), QStringLiteral("SQLite"));
    EXPECT_FALSE(library->DBXConnection.params().contains(QStringLiteral("DEFAULT COMPANY")));
}

TEST_F(GlobalLibrarySessionTest, ConnectRunsExactlyTheThreeSetUpStatementsInOrder)
{
    // The settings name no database, so the one checked below must have come from the connection
    // text.
    auto library = makeLibrary(HostFixture::settings(QString()));
    connect(*library, database, "3");
    EXPECT_TRUE(library->DBXConnection.isOpen());
    EXPECT_EQ(trace.size(), 3u) << statements().join(QLatin1Char('|')).toStdString();
    expectSetUpAt(0, QStringLiteral("3"));
    EXPECT_EQ(currentCompany(*library), 3.0);
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("Database")), database);
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("User_Name")), QLatin1String(HostFixture::kUser));
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("Password")), QLatin1String(HostFixture::kPassword));
}

struct CompanyCase {
    const char* name;
    const char* company; // null: no "DEFAULT COMPANY" line
    double expected;
    // Whether "DEFAULT COMPANY" is still among the connection's parameters after the connect.
    bool parameterKept;
};

// WithParamInterface adds the parameter to a fixture that is already a Test. TestWithParam would
// bring in a second Test base.
class DefaultCompanyTest : public GlobalLibrarySessionTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(DefaultCompanyTest, BecomesTheSessionsCompany)
{
    const CompanyCase& c = GetParam();
    auto library = makeLibrary(HostFixture::settings(database));
    connect(*library, database, c.company);
    EXPECT_EQ(currentCompany(*library), c.expected);
    EXPECT_EQ(library->DBXConnection.params().contains(QStringLiteral("DEFAULT COMPANY")), c.parameterKept);
}

// An unreadable company and a missing one both give 0, but they differ in the parameters: "sete"
// is kept as text and read as 0, while an empty or absent value leaves no parameter.
const CompanyCase kCompanyCases[] = {
    {"Given", "7", 7, true},
    {"Absent", nullptr, 0, false},
    {"Empty", "", 0, false},
    {"NotANumber", "sete", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DefaultCompanyTest, ::testing::ValuesIn(kCompanyCases),
                         [](const ::testing::TestParamInfo<CompanyCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(GlobalLibrarySessionTest, EmptyCompanyRemovesAnEarlierOne)
{
    auto library = makeLibrary(HostFixture::settings(database));
    connect(*library, database, "4");
    // The connection is still open with company 4. The empty line has to remove the stored
    // parameter, or the new session would start with 4 again.
    connect(*library, database, "");
    EXPECT_FALSE(library->DBXConnection.params().contains(QStringLiteral("DEFAULT COMPANY")));
    EXPECT_EQ(currentCompany(*library), 0.0);
}

TEST_F(GlobalLibrarySessionTest, AStatementOnTheClosedConnectionOpensItFirst)
{
    auto library = makeLibrary(HostFixture::settings(database));
    // Nothing has called Conecta, so the query opens the connection from the settings. No default
    // company is given, hence the "0" in the set-up, and the query itself comes fourth.
    library->RetornaDataServidor();
    EXPECT_TRUE(library->DBXConnection.isOpen());
    ASSERT_EQ(trace.size(), 4u) << statements().join(QLatin1Char('|')).toStdString();
    expectSetUpAt(0, QStringLiteral("0"));
    EXPECT_EQ(trace[3].sql, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
}

TEST_F(GlobalLibrarySessionTest, SetEmpresaLastsUntilTheNextConnect)
{
    auto library = makeLibrary(HostFixture::settings(database));
    connect(*library, database, "1");
    library->SetEmpresa(5);
    EXPECT_EQ(currentCompany(*library), 5.0);
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[3].sql, kSetEmpresa);
    // SetEmpresa changes the session but not the stored parameter, which is why the next connect
    // goes back to company 1.
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));

    connect(*library, database, "1");
    EXPECT_EQ(currentCompany(*library), 1.0);
    // The second set-up starts at index 4: three set-up statements and one SetEmpresa come before
    // it, and currentCompany leaves no event behind.
    expectSetUpAt(4, QStringLiteral("1"));
}

TEST_F(GlobalLibrarySessionTest, SetEmpresaOnTheClosedConnectionConnectsFirst)
{
    auto library = makeLibrary(HostFixture::settings(database));
    library->SetEmpresa(9);
    ASSERT_EQ(trace.size(), 4u);
    // The set-up first sends company 0, and the requested 9 follows as a fourth statement. In the
    // other order the set-up would overwrite it.
    expectSetUpAt(0, QStringLiteral("0"));
    EXPECT_EQ(trace[3].params.at(0).second, QStringLiteral("9"));
    EXPECT_EQ(currentCompany(*library), 9.0);
}

TEST_F(GlobalLibrarySessionTest, AWrongRolePasswordLeavesTheConnectionOpenAndStopsTheSetUp)
{
    // Has the accepted form, so it passes the check of the settings and is refused by the
    // database. That makes the error a DatabaseError, not a SettingsError.
    const QString wrong = QStringLiteral("WRONGROLE123");
    auto library = makeLibrary(HostFixture::settings(database, wrong));
    try {
        connect(*library, database, "2");
        FAIL() << "a wrong role password must fail the connect";
    } catch (const dac::DatabaseError& error) {
        EXPECT_FALSE(error.text().contains(wrong)) << error.text().toStdString();
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(wrong)) << error.what();
    }
    // The login had already succeeded when the role was refused, so the connection stays open, but
    // without NLS parameters or company.
    EXPECT_TRUE(library->DBXConnection.isOpen());
    ASSERT_EQ(trace.size(), 1u) << statements().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(trace[0].sql.startsWith(kSetRole));
    EXPECT_FALSE(trace[0].sql.contains(wrong));
}

struct SettingsCase {
    const char* name;
    const char* rolePassword;
};

// These values are refused by their form, before anything is sent: the error is a SettingsError
// and the trace stays empty, unlike with a well-formed wrong password.
class RolePasswordSettingTest : public GlobalLibrarySessionTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(RolePasswordSettingTest, FailsTheConnectBeforeAnyStatement)
{
    const QString rolePassword = QString::fromUtf8(GetParam().rolePassword);
    auto library = makeLibrary(HostFixture::settings(database, rolePassword));
    try {
        connect(*library, database, "2");
        FAIL() << "the connect must fail";
    } catch (const data::SettingsError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("role_password"))) << error.what();
        // An empty text is contained in every message, so the check makes sense just for a value
        // that is not empty.
        if (!rolePassword.isEmpty()) {
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(rolePassword)) << error.what();
        }
    }
    EXPECT_TRUE(trace.empty()) << statements().join(QLatin1Char('|')).toStdString();
}

const SettingsCase kSettingsCases[] = {
    {"Missing", ""},
    {"StatementInIt", "ABC DEFAULT ROLE ALL"},
    {"LowerCase", "r01role"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RolePasswordSettingTest, ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& test) {
                             return std::string(test.param.name);
                         });

// An empty settings file or one without [connection] failed the connect with "the Qt SQL driver
// QOCI is not installed", one with an unclosed quote with "no role password": the connect says
// what is wrong with the file before any driver is tried.
TEST_F(GlobalLibrarySessionTest, AnUnusableSettingsFileFailsTheConnectSayingWhy)
{
    struct Case {
        QByteArray text;
        const char* problem;
    };
    const QByteArray login = "database=" + database.toUtf8() + "\nuser_name=" + HostFixture::kUser + "\n";
    const Case cases[] = {
        {"", "is empty"},
        {"[conexao]\ndriver=SQLite\n" + login, "has no [connection] section"},
        {"[connection]\ndriver=SQLite\n" + login + "password=\"" + HostFixture::kPassword
             + "\nrole_password=" + HostFixture::kRolePassword + "\n",
         "line 5: unterminated quote"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("r01.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // The text must be on disk before fromFile reads the path again.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        auto library = makeLibrary(data::DeploymentSettings::fromFile(path));
        try {
            connect(*library, database, "1");
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.problem << ": the connect succeeded";
        } catch (const data::SettingsError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.problem))) << error.what();
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QLatin1String(HostFixture::kPassword)))
                << error.what();
        }
        EXPECT_FALSE(library->DBXConnection.isOpen());
        // The trace is shared by the libraries of all rows and is not cleared, so a statement sent
        // for an earlier row would show here as well.
        EXPECT_TRUE(trace.empty()) << statements().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GlobalLibrarySessionTest, AWrongLoginLeavesTheConnectionClosed)
{
    // The settings hold a good login, so the failure shows that the password of the connection
    // text replaces theirs.
    auto library = makeLibrary(HostFixture::settings(database));
    const QString text = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=naoEsta\n")
                             .arg(database, QLatin1String(HostFixture::kUser));
    try {
        library->Conecta(data::ConnectionText(text));
        FAIL() << "a wrong password must fail the connect";
    } catch (const dac::DatabaseError& error) {
        EXPECT_FALSE(error.text().contains(QStringLiteral("naoEsta"))) << error.text().toStdString();
    }
    // Unlike with a wrong role password, the login itself failed, so there is no session to keep
    // open and no set-up to run.
    EXPECT_FALSE(library->DBXConnection.isOpen());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("Password")), QStringLiteral("naoEsta"))
        << "the parameters stay assigned after a failed connect";
}

TEST_F(GlobalLibrarySessionTest, ASecondConnectWithAnotherDatabaseConnectsToIt)
{
    const QString other = host.createDatabase(QStringLiteral("other.db"));
    HostFixture::addCompany(other, 8, QByteArray());
    auto library = makeLibrary(HostFixture::settings(database));
    connect(*library, database, "8");
    // The connection is still open on the first database. Assigning the new name is not enough: it
    // has to be closed and opened again to reach the other file.
    connect(*library, other, "8");
    EXPECT_EQ(library->DBXConnection.param(QStringLiteral("Database")), other);
    // Two connects of three statements each, so the second set-up starts at index 3.
    ASSERT_EQ(trace.size(), 6u) << "one set-up per connect";
    expectSetUpAt(3, QStringLiteral("8"));

    dac::Query query(library->DBXConnection);
    query.setSql(QStringLiteral("SELECT COUNT(*) N FROM DUVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 8"));
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("N")).asInt(), 1) << "the rows are the second database's";
}

} // namespace
