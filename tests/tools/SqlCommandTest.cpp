/*
 * Runs the tool's "sql" command as a separate process and checks its exit code, its CSV on
 * standard output and its messages on standard error. Apart from the last test, which calls
 * SqlCommand::returnsRows directly, the tests go through runSql, which adds the settings file and
 * hands back a ToolRun. csvLines then cuts the output into records and csvFields cuts one record
 * into fields. The failing runs are driven by a table of ErrorCase values, for which the fixture
 * SqlCommandErrorTest prepares a good or a spoiled settings file. The runs share one demo
 * database, so a statement that changed its rows could affect other tests.
 */
#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include "r01/DemoSettingsFile.h"
#include "r01/SqlCommand.h"

#include "reports/r01/R01ReceivingStatements.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using demotest::DemoTestDatabase;
using demotest::runTool;
using demotest::ToolRun;

// With no settings path given, the run uses the shared demo database's own settings file.
ToolRun runSql(const QStringList& options, const QString& statement, const QString& settings = {})
{
    QStringList arguments{QStringLiteral("sql"), QStringLiteral("--settings"),
                          settings.isEmpty() ? DemoTestDatabase::shared().settingsPath : settings};
    // The statement goes last and as a single argument. No shell is involved, so its spaces,
    // quotes and line breaks reach the tool unchanged.
    arguments << options << statement;
    return runTool(arguments);
}

// One CSV record as RFC 4180 writes it (no line breaks inside fields in these rows).
QStringList csvFields(const QString& record)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = record[i];
        // Inside quotes, two quote characters stand for one. For "a ""b""" the field becomes a
        // "b": each pair adds one quote and the extra increment skips its second half. This test
        // must come before the next one, which would take the first of the pair for the closing
        // quote.
        if (quoted && c == QLatin1Char('"') && i + 1 < record.size() && record[i + 1] == QLatin1Char('"')) {
            field += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            // A comma ends a field only outside quotes, so "x, y" stays one field.
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it and is added here. A record ending in a comma therefore
    // yields a final empty field, and an empty record yields one empty field.
    fields << field;
    return fields;
}

// Records must end in CR LF; a bare LF would stay inside a line and break the comparisons. The end
// of the last record leaves an empty piece after the split, which is dropped, so a run that
// printed nothing gives an empty list.
QStringList csvLines(const ToolRun& run)
{
    QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(SqlCommandTest, PrintsRowsAsCsvWithAHeader)
{
    // The parameter is given as "empresa" while the statement says :EMPRESA, so this also checks
    // that names match without regard to case. The header is expected in upper case although the
    // columns are selected in lower case.
    const ToolRun run = runSql({QStringLiteral("--param"), QStringLiteral("empresa=1")},
                               QStringLiteral("select l.id_linha_producao, l.descricao, l.ativa, l.tipo_processo\n"
                                              "  from duvra_pcp.linha_producao l\n"
                                              " where l.codigo_empresa = :EMPRESA order by l.id_linha_producao"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(
        csvLines(run),
        QStringList({QStringLiteral("ID_LINHA_PRODUCAO,DESCRICAO,ATIVA,TIPO_PROCESSO"),
                     QStringLiteral("1,Abate Bovinos - Linha 1,1,M"), QStringLiteral("2,Abate Bovinos - Linha 2,1,M"),
                     QStringLiteral("3,Desossa,1,D"), QStringLiteral("4,Abate Bovinos - Linha 3 (desativada),0,M")}));
}

TEST(SqlCommandTest, WritesEachKindOfValueToBeReadBack)
{
    // Checks the text form of each type: a date with its time, 2.5 * 4 as 10 without decimals, and
    // 10 / 4 as 2.5, not the 2 of an integer division. The text holds both a comma and quotes, so
    // it must come out quoted with its inner quotes doubled.
    const ToolRun run =
        runSql({QStringLiteral("--param"), QStringLiteral("d=date:2025-05-30 13:45:07"), QStringLiteral("--param"),
                QStringLiteral("n=2.5"), QStringLiteral("--param"), QStringLiteral("t=Três \"Lagoas\", MS")},
               QStringLiteral("select :d dia, :n numero, :n * 4 inteiro, 10 / 4 divisao, :t texto, "
                              "'' vazio from dual"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(csvLines(run),
              QStringList({QStringLiteral("DIA,NUMERO,INTEIRO,DIVISAO,TEXTO,VAZIO"),
                           QStringLiteral("2025-05-30 13:45:07,2.5,10,2.5,\"Três \"\"Lagoas\"\", MS\",")}));
}

TEST(SqlCommandTest, SessionTakesTheCompanyOption)
{
    const QString statement = QStringLiteral("select DUVRA.PKG_DUVRA.GET_EMPRESA empresa from dual");
    // Each call is a process with its own session, so the company set by one run cannot leak into
    // the other. Without the option the package reports company 0.
    const ToolRun byDefault = runSql({}, statement);
    const ToolRun second = runSql({QStringLiteral("--company"), QStringLiteral("2")}, statement);
    EXPECT_EQ(csvLines(byDefault), QStringList({QStringLiteral("EMPRESA"), QStringLiteral("0")}))
        << byDefault.err.toStdString();
    EXPECT_EQ(csvLines(second), QStringList({QStringLiteral("EMPRESA"), QStringLiteral("2")}))
        << second.err.toStdString();
}

TEST(SqlCommandTest, StatementWithoutRowsReportsTheAffectedCountOnStandardError)
{
    // Matching no row is a success: the exit code stays 0 and the count goes to standard error,
    // which keeps standard output free for CSV. Since 0 rows are deleted, the shared database
    // keeps its contents.
    const ToolRun deletion = runSql({QStringLiteral("--param"), QStringLiteral("Chave=4")},
                                    QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    EXPECT_EQ(deletion.exitCode, 0) << deletion.err.toStdString();
    EXPECT_TRUE(deletion.out.isEmpty());
    EXPECT_EQ(deletion.errorLine(), QStringLiteral("0 row(s) affected"));

    const ToolRun block = runSql({}, QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(3); END;"));
    EXPECT_EQ(block.exitCode, 0) << block.err.toStdString();
    EXPECT_TRUE(block.out.isEmpty());
}

TEST(SqlCommandTest, ReceivingQueryListsTheBusyDayWithEveryKindOfRow)
{
    // Runs the report's own version 8 query, its lines joined by line breaks, so the test follows
    // changes made to that statement.
    const ToolRun run = runSql({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--param"),
                                QStringLiteral("ID_LINHA_PRODUCAO=1"), QStringLiteral("--param"),
                                QStringLiteral("DATA_ABATE=date:2025-05-30"), QStringLiteral("--param"),
                                QStringLiteral("p_listar_gta_serie=1")},
                               r01::R01ReceivingStatements::versao8().join(QLatin1Char('\n')));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = csvLines(run);
    // This has to stop the test when it fails, because the header is read from the first line
    // next.
    ASSERT_GT(lines.size(), 150) << "a busy day has a few hundred rows";
    const QStringList header = lines.front().split(QLatin1Char(','));
    ASSERT_EQ(header.size(), 23);
    // Columns are found by header name, so their order may change. A name absent from the header
    // gives -1, which is not a valid index into the fields, so the names used below must match the
    // header exactly.
    const auto column = [&](const char* name) { return header.indexOf(QLatin1String(name)); };
    // Each flag turns true once some row shows that kind and then stays true; they are checked
    // after the loop, since no single row has to show them all.
    bool withoutPriority = false;
    bool withoutPlate = false;
    bool males = false;
    bool females = false;
    QStringList sequences;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Data rows need csvFields and not a plain split, because a quoted value may contain
        // commas.
        const QStringList fields = csvFields(lines[i]);
        ASSERT_EQ(fields.size(), 23) << lines[i].toStdString();
        withoutPriority = withoutPriority || fields[column("PRIORIDADE")] == QLatin1String("99");
        // Without a plate the column holds the plate's state alone.
        withoutPlate = withoutPlate || !fields[column("PLACA_CAMINHAO")].contains(QLatin1Char('-'));
        males = males || fields[column("QUANTIDADE_BOI")].toInt() > 0;
        females = females || fields[column("QUANTIDADE_VACA")].toInt() > 0;
        // Collects the distinct values only, so the final check counts different sequences and not
        // rows.
        if (!sequences.contains(fields[column("SEQUENCIA_QUEBRA")]))
            sequences << fields[column("SEQUENCIA_QUEBRA")];
    }
    EXPECT_TRUE(withoutPriority);
    EXPECT_TRUE(withoutPlate);
    EXPECT_TRUE(males && females);
    EXPECT_GE(sequences.size(), 30);
}

// One failing run: what the tool is given and how it must fail.
struct ErrorCase {
    const char* what;
    QStringList options;
    const char* statement;
    const char* settings; // "", or a file made by SqlCommandErrorTest
    int exitCode;
    // Text that the error line must contain, compared without regard to case.
    const char* message;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it, a failure would show the struct's raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.what;
}

class SqlCommandErrorTest : public testing::TestWithParam<ErrorCase> {
protected:
    // Turns the name in ErrorCase::settings into a path, creating the file where one is needed. A
    // name that matches none of the tests below ends up with valid settings, so a misspelled name
    // makes the run work instead of fail as intended.
    QString settingsFile(const char* which)
    {
        const DemoTestDatabase& db = DemoTestDatabase::shared();
        const QString name = QLatin1String(which);
        if (name.isEmpty())
            return db.settingsPath;
        if (name == QLatin1String("missing"))
            return QDir(folder_.path()).filePath(QStringLiteral("no-such.ini"));
        if (name == QLatin1String("folder"))
            return folder_.path();
        if (name == QLatin1String("empty") || name == QLatin1String("unterminated quote")) {
            const QByteArray text = name == QLatin1String("empty") ? QByteArray()
                                                                   : "[connection]\ndriver=SQLite\ndatabase="
                    + db.hostPath.toUtf8() + "\nuser_name=" + db.userName.toUtf8() + "\npassword=\""
                    + db.password.toUtf8() + "\nrole_password=" + db.rolePassword.toUtf8() + "\n";
            const QString path = QDir(folder_.path()).filePath(QStringLiteral("by-hand.ini"));
            QFile file(path);
            // ADD_FAILURE is used because the ASSERT macros cannot return from a function that has
            // a result. The file is closed when this block is left, so its text is on disk before
            // the tool starts.
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()
                || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                ADD_FAILURE() << "cannot write " << path.toStdString();
            return path;
        }
        // Starts from working values and spoils one of them, so that the run can fail for that
        // reason alone.
        r01tool::DemoSettingsFile settings{db.hostPath, db.userName, db.password, db.rolePassword};
        if (name == QLatin1String("wrong password"))
            settings.password = QStringLiteral("not-the-password");
        if (name == QLatin1String("wrong role password"))
            settings.rolePassword = QStringLiteral("WRONG0ROLE0PASSWORD0123456789");
        if (name == QLatin1String("missing database"))
            settings.database = QDir(folder_.path()).filePath(QStringLiteral("gone.db"));
        if (name == QLatin1String("database folder"))
            settings.database = folder_.path();
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("settings.ini"));
        settings.write(path);
        return path;
    }

    // GoogleTest builds a new fixture for each case, so each has its own folder, which is removed
    // with the fixture after the tool has ended.
    QTemporaryDir folder_;
};

TEST_P(SqlCommandErrorTest, FailsWithOneClearLine)
{
    const ErrorCase& c = GetParam();
    const DemoTestDatabase& db = DemoTestDatabase::shared();
    const ToolRun run = runSql(c.options, QLatin1String(c.statement), settingsFile(c.settings));
    // A run that timed out is not marked as crashed; it is caught by its exit code of -1 and by
    // its message, which has no line end.
    EXPECT_FALSE(run.crashed) << c.what;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.what;
    EXPECT_TRUE(run.errorIsOneLine()) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.errorLine().contains(QLatin1String(c.message), Qt::CaseInsensitive))
        << c.what << ": " << run.err.toStdString();
    // Error messages must not reveal the real passwords. This matters in the unclosed quote case,
    // where the real password stands on the very line the tool complains about.
    EXPECT_FALSE(run.err.contains(db.password.toUtf8()));
    EXPECT_FALSE(run.err.contains(db.rolePassword.toUtf8()));
}

// Exit code 1 goes with settings, database or statement failures, and 2 with a wrong command line,
// including parameters that do not fit the statement. The tests are named by position because
// GoogleTest does not accept the spaces in the descriptions: "case10" is the parameter without a
// value. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Errors, SqlCommandErrorTest,
    testing::Values(
        ErrorCase{
            "construct the translator refuses", {}, "select level from dual connect by level < 3", "", 1, "CONNECT"},
        ErrorCase{"unknown table", {}, "select * from duvra_pec.nao_existe", "", 1, "NAO_EXISTE"},
        ErrorCase{"missing settings file", {}, "select 1 from dual", "missing", 1, "does not exist"},
        ErrorCase{"missing database file", {}, "select 1 from dual", "missing database", 1, "gone.db"},
        ErrorCase{"settings with an unclosed quote",
                  {},
                  "select 1 from dual",
                  "unterminated quote",
                  1,
                  "line 5: unterminated quote"},
        ErrorCase{"empty settings file", {}, "select 1 from dual", "empty", 1, "is empty"},
        ErrorCase{"settings path naming a folder", {}, "select 1 from dual", "folder", 1, "is a folder"},
        ErrorCase{"database path naming a folder",
                  {},
                  "select 1 from dual",
                  "database folder",
                  1,
                  "is a folder, not a regular file"},
        ErrorCase{"wrong login", {}, "select 1 from dual", "wrong password", 1, ""},
        ErrorCase{"wrong role password", {}, "select 1 from dual", "wrong role password", 1, ""},
        ErrorCase{"parameter without a value", {"--param", "X"}, "select :x from dual", "", 2, "expected NAME=VALUE"},
        ErrorCase{"statement parameter not given", {}, "select :x from dual", "", 2, ":X has no value"},
        ErrorCase{"parameter the statement lacks", {"--param", "y=1"}, "select 1 from dual", "", 2, "no parameter :y"},
        ErrorCase{"malformed date", {"--param", "x=date:2025-02-30"}, "select :x from dual", "", 2, "expected a date"},
        ErrorCase{"company not a number", {"--company", "abc"}, "select 1 from dual", "", 2, "expected a company code"},
        ErrorCase{"no statement", {}, "", "", 2, "expected one STATEMENT"}),
    [](const testing::TestParamInfo<ErrorCase>& tested) { return "case" + std::to_string(tested.index); });

// Leading blanks, comments and an opening parenthesis must be skipped before the first word is
// judged, and WITH counts like SELECT. The word must match whole: "selection" merely begins with
// one.
TEST(SqlCommandTest, TellsStatementsWithRowsFromTheOthers)
{
    EXPECT_TRUE(r01tool::SqlCommand::returnsRows(QStringLiteral("select 1 from dual")));
    EXPECT_TRUE(r01tool::SqlCommand::returnsRows(QStringLiteral("  /* c */ -- x\n (SELECT 1 FROM DUAL)")));
    EXPECT_TRUE(r01tool::SqlCommand::returnsRows(QStringLiteral("with a as (select 1 x from dual) select x from a")));
    EXPECT_FALSE(r01tool::SqlCommand::returnsRows(QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = 4")));
    EXPECT_FALSE(r01tool::SqlCommand::returnsRows(QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; END;")));
    EXPECT_FALSE(r01tool::SqlCommand::returnsRows(QStringLiteral("selection")));
}

} // namespace
