/*
 * Runs a lookup dialog on a statement from the command line and prints what the user picked. run
 * checks the options as far as it can without the host, connects, installs a LookupColumnCheck and
 * opens either the multi-select or the single dialog. It returns 0 after a pick and 1 after a
 * cancel, and throws UsageError for wrong options, including those only the statement's columns
 * can show to be wrong.
 */
#include "r01/LookupCommand.h"

#include "r01/CommandHelp.h"
#include "r01/LookupColumnCheck.h"
#include "r01/SettingsOption.h"
#include "r01/ToolError.h"

#include "dac/Field.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"

#include <QCommandLineParser>

#include <cstdio>

namespace r01tool {

namespace {

int positiveNumber(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    const QString text = parser.value(option);
    bool ok = false;
    // toInt also fails on text beyond the int range, so 2147483648 is refused like 0, -2 or "x". A
    // default value takes the same path.
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        throw UsageError(
            QStringLiteral("--%1: expected a whole number from 1 on, found \"%2\"").arg(option.names().front(), text));
    return number;
}

void printLine(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // The caller reads the value even when something at exit ends the process abruptly.
    std::fflush(stdout);
}

} // namespace

bool LookupCommand::displayAvailable()
{
    // One non-empty variable is enough. QT_QPA_PLATFORM counts because it can name a platform that
    // needs no display server, such as offscreen; a variable set to nothing counts as missing.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int LookupCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens a lookup dialog on one SELECT statement of the host's Oracle dialect and prints the chosen value(s), "
        "one per line; exit code 1 when the dialog is cancelled."));
    parser.addHelpOption();
    const QCommandLineOption settings = settingsOption();
    const QCommandLineOption multiOption(
        QStringLiteral("multi"), QStringLiteral("The multi-select dialog; the statement's first column is SEL."));
    const QCommandLineOption resultOption(QStringLiteral("result"),
                                          QStringLiteral("1-based column whose value is printed (default 1; SEL not "
                                                         "counted with --multi)."),
                                          QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption fieldOption(QStringLiteral("field"),
                                         QStringLiteral("1-based column first selected for the search (default 1)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption operatorOption(
        QStringLiteral("operator"),
        QStringLiteral("1-based operator first selected: 1 Iniciado, 2 Finalizado, 3 Contendo (default), 4 =, "
                       "5 <, 6 <=, 7 >, 8 >=, 9 <>."),
        QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption orderOption(QStringLiteral("order"),
                                         QStringLiteral("Column the rows are first ordered by (single dialog only)."),
                                         QStringLiteral("NAME"));
    parser.addOptions({settings, multiOption, resultOption, fieldOption, operatorOption, orderOption});
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("The statement, as one argument."));
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // An unquoted statement is split by the shell into several arguments, hence the hint in the
    // message. A blank one is refused here and not sent to the host.
    if (positional.size() != 1 || positional.front().trimmed().isEmpty())
        throw UsageError(
            QStringLiteral("expected one SQL argument, found %1 (quote the statement)").arg(positional.size()));
    const bool multi = parser.isSet(multiOption);
    if (multi && parser.isSet(orderOption))
        throw UsageError(
            QStringLiteral("--order is for the single dialog; with --multi order the rows in the statement"));
    // Only the lower bound can be checked now; the number of columns is known once the dialog has
    // run the statement.
    const int result = positiveNumber(parser, resultOption);
    const int field = positiveNumber(parser, fieldOption);
    const int operador = positiveNumber(parser, operatorOption);
    if (operador > 9)
        throw UsageError(QStringLiteral("--operator: expected 1 to 9, found %1").arg(operador));

    // Settings are read before anything connects, so a problem with them is reported first.
    const data::DeploymentSettings deployment = commandSettings(parser, settings);
    hostdb::registerDriver();
    TGlobal_Library library(deployment);
    // Must exist before Open() is called, as its constructor installs the runner that Open()
    // meets. Being declared after the library and before the dialog, it outlives the dialog and
    // goes before the library.
    const LookupColumnCheck columnCheck(result, field, multi);
    const auto refuseBadColumns = [&columnCheck] {
        if (!columnCheck.problem().isEmpty())
            throw UsageError(columnCheck.problem());
    };

    if (multi) {
        TF_PesquisaGlobal7Report dialog(library.DBXConnection);
        dialog.parametrosPesquisa.Sql = positional.front();
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.parametrosPesquisa.DefaultField = field;
        dialog.parametrosPesquisa.DefaultOperator = operador;
        // This dialog takes the column counted from 0, so --result 1 is passed as 0, while the
        // single dialog's Open below takes the number as typed.
        dialog.ResultField = result - 1;
        const std::unique_ptr<QStringList> chosen = dialog.Open();
        // Comes before the test for a cancel: a refused dialog also ends as rejected, and the
        // command would return 1 without saying why.
        refuseBadColumns();
        // A null pointer means cancelled. An empty list is still an accepted dialog: it prints
        // nothing and returns 0.
        if (!chosen)
            return 1;
        for (const QString& value : *chosen)
            printLine(value);
        return 0;
    }
    TF_PesquisaGlobal7 dialog(library.DBXConnection);
    // Without --order the last argument is an empty string.
    const QVariant value =
        dialog.Open(positional.front(), result, field, operador, pgWordSearch, parser.value(orderOption));
    refuseBadColumns();
    // The dialog's result decides, not the value, so a picked row whose column is null is not
    // taken for a cancel.
    if (dialog.result() != QDialog::Accepted)
        return 1;
    // Wrapped in a nameless field so that the data layer's own conversion makes the text.
    printLine(dac::Field(QString(), dac::FieldType::Unknown, value).asString());
    return 0;
}

} // namespace r01tool
