#include "LookupFixture.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

using LookupCommandOptionsTest = LookupFixture;

struct ToolResult {
    int exitCode = -1;
    QString error;
};

// `r01 lookup` without a display of its own: a run that showed the window would wait for a user
// and is killed.
ToolResult runLookup(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(R01_TOOL), QStringList{QStringLiteral("lookup")} + arguments);
    ToolResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.error = QStringLiteral("the dialog was shown (killed after 60 s)");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return result;
}

// --result past the columns failed only after the pick ("Field index 98 is out of range"), and
// --field past them left the search column blank; both are checked before the window shows.
// An error in the statement quoted the dialog's wrapping, "SELECT * FROM (".
TEST_F(LookupCommandOptionsTest, ColumnsAndStatementAreCheckedBeforeTheWindowShows)
{
    const QString twoColumns = QStringLiteral("select sigla, codigo from duvra_pec.motivo_desclassificacao");
    const QString withSel = QStringLiteral("select 0 sel, sigla, codigo from duvra_pec.motivo_desclassificacao");
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--result", "99", twoColumns}, 2, "r01 lookup: error: --result 99: the statement has 2 column(s)"},
        {{"--field", "99", twoColumns}, 2, "r01 lookup: error: --field 99: the statement has 2 column(s)"},
        {{"--field", "1", "select sigla \"ROWID\", codigo from duvra_pec.motivo_desclassificacao"},
         2,
         "--field 1: column 1 is ROWID, which the search list does not offer"},
        {{"--multi", "--result", "3", withSel}, 2, "--result 3: the statement has 2 column(s) after SEL"},
        {{"--multi", "--field", "5", withSel}, 2, "--field 5: the search list offers 2 column(s)"},
        {{"select nada from duvra_pec.motivo_desclassificacao"},
         1,
         "Statement: select nada from duvra_pec.motivo_desclassificacao"},
    };
    const QString settings = writeSettingsFile();
    for (const auto& c : cases) {
        const ToolResult run = runLookup(QStringList{QStringLiteral("--settings"), settings} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message << ": " << run.error.toStdString();
        EXPECT_TRUE(run.error.contains(QLatin1String(c.message))) << run.error.toStdString();
        EXPECT_FALSE(run.error.contains(QStringLiteral("FROM ("))) << run.error.toStdString();
    }
}

} // namespace
