/*
 * Runs one SQL statement given on the command line, or on standard input, over the data module's
 * connection. run checks the arguments first, then loads the settings, sets the session's company
 * and builds the query. The --param values are matched against the names the query finds in the
 * statement, so the SQL must be set before they are parsed. returnsRows then decides between
 * opening the query and printing CSV, and executing it and reporting a count.
 */
#include "r01/SqlCommand.h"

#include "r01/CommandHelp.h"
#include "r01/CsvWriter.h"
#include "r01/InputText.h"
#include "r01/SettingsOption.h"
#include "r01/SqlParameter.h"
#include "r01/ToolError.h"

#include "dac/Query.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <vector>

namespace r01tool {

namespace {

double parseCompany(const QString& text)
{
    bool ok = false;
    const double company = QLocale::c().toDouble(text, &ok);
    // Infinity and NaN convert successfully, so they need their own test. Unlike a production line
    // id, a company code may have a fraction here.
    if (!ok || !std::isfinite(company))
        throw UsageError(QStringLiteral("--company: expected a company code (a number), found \"%1\"").arg(text));
    return company;
}

// The data module reads "DEFAULT COMPANY" as the host writes it: with the locale's decimal
// separator and no grouping.
QString companyParameterText(double company)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 17 significant digits are enough to get the same double back from the text. With a comma as
    // decimal separator 1234.5 becomes "1234,5".
    return locale.toString(company, 'g', 17);
}

// Checks both directions: each argument must name a parameter of the statement, and each parameter
// must get a value. Names are compared in upper case, which relies on statementNames being upper
// case already.
std::vector<SqlParameter> parseParameters(const QStringList& arguments, const QStringList& statementNames)
{
    std::vector<SqlParameter> parameters;
    for (const QString& argument : arguments) {
        SqlParameter parameter = SqlParameter::parse(argument);
        const QString key = parameter.name.toUpper();
        if (!statementNames.contains(key))
            throw UsageError(QStringLiteral("--param %1: the statement has no parameter :%1 (it has: %2)")
                                 .arg(parameter.name,
                                      statementNames.isEmpty() ? QStringLiteral("none")
                                                               : statementNames.join(QStringLiteral(", "))));
        // Spelling in another case is still the same parameter: "id=1" with "ID=2" is refused. The
        // list is short, so a plain scan does.
        for (const SqlParameter& earlier : parameters)
            if (earlier.name.toUpper() == key)
                throw UsageError(
                    QStringLiteral("--param %1 is given twice; one name is one value").arg(parameter.name));
        parameters.push_back(std::move(parameter));
    }
    // The second pass finds parameters left without a value, so the statement is not run with one
    // unset.
    for (const QString& name : statementNames) {
        bool given = false;
        for (const SqlParameter& parameter : parameters)
            given = given || parameter.name.toUpper() == name;
        if (!given)
            throw UsageError(
                QStringLiteral("the statement's parameter :%1 has no value; give --param %1=VALUE").arg(name));
    }
    return parameters;
}

// A statement too long for a command-line argument (about 128 KB) comes this way.
QString readStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw ToolError(QStringLiteral("cannot read the statement from standard input"));
    const QByteArray bytes = in.readAll();
    // readAll returns the bytes it got before a failure, so without this check a statement cut
    // short could be run.
    if (in.error() != QFileDevice::NoError)
        throw ToolError(QStringLiteral("cannot read the statement from standard input: %1").arg(in.errorString()));
    return decodeInputText(bytes, QStringLiteral("the statement on standard input"));
}

} // namespace

bool SqlCommand::returnsRows(const QString& statement)
{
    qsizetype i = 0;
    const qsizetype n = statement.size();
    while (i < n) {
        const QChar c = statement[i];
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (statement.mid(i, 2) == QLatin1String("--")) {
            // A comment that is never closed runs to the end of the statement; the word is then
            // empty and the answer is false.
            const qsizetype end = statement.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (statement.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = statement.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    // The whole word is taken, underscores and digits included, so a name such as WITH_X is not
    // mistaken for WITH.
    qsizetype end = i;
    while (end < n && (statement[end].isLetterOrNumber() || statement[end] == QLatin1Char('_')))
        ++end;
    const QString word = statement.mid(i, end - i).toUpper();
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

int SqlCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs one statement in the host's Oracle dialect after the library's session set-up and prints its rows "
        "as CSV. Parameters: a number binds as a double, date:YYYY-MM-DD[ HH:MM:SS] as a date, anything else as "
        "text."));
    parser.addHelpOption();
    const QCommandLineOption settings = settingsOption();
    const QCommandLineOption companyOption(QStringLiteral("company"),
                                           QStringLiteral("Current company of the session (default 0)."),
                                           QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption paramOption(
        QStringLiteral("param"), QStringLiteral("A parameter value; repeat as needed."), QStringLiteral("NAME=VALUE"));
    parser.addOptions({settings, companyOption, paramOption});
    parser.addPositionalArgument(QStringLiteral("STATEMENT"),
                                 QStringLiteral("The statement, as one argument; - reads it from standard input."));
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    // Comes before the argument count is checked, so --help works without a statement.
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw UsageError(
            QStringLiteral("expected one STATEMENT argument, found %1 (quote the statement)").arg(positional.size()));
    // Only a lone "-" reads standard input; the emptiness check below covers both sources.
    const QString statement = positional.front() == QLatin1String("-") ? readStandardInput() : positional.front();
    if (statement.trimmed().isEmpty())
        throw UsageError(QStringLiteral("expected one STATEMENT argument, found an empty one"));
    const double company = parseCompany(parser.value(companyOption));

    const data::DeploymentSettings deployment = commandSettings(parser, settings);

    hostdb::registerDriver();
    // Declared before the query, which uses its connection, so the query is destroyed first.
    TGlobal_Library library(deployment);
    library.DBXConnection.setParam(QLatin1String(TGlobal_Library::kDefaultCompanyParam), companyParameterText(company));

    dac::Query query(library.DBXConnection);
    query.setSql(statement);
    // Each row is printed as it is read, so any number of rows needs the memory of one.
    query.setForwardOnly(true);
    // The whole list is parsed and checked before the first value is bound, so a wrong --param
    // stops the command before the statement is executed or opened.
    for (const SqlParameter& parameter : parseParameters(parser.values(paramOption), query.parameterNames()))
        query.setParam(parameter.name, parameter.value, parameter.type);

    if (!returnsRows(statement)) {
        query.execute();
        std::fprintf(stderr, "%d row(s) affected\n", query.rowsAffected());
        return 0;
    }
    query.open();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw ToolError(QStringLiteral("cannot write to standard output"));
    CsvWriter(out).writeQuery(query);
    // Hands on what the device still buffers, so that main's check of standard output after the
    // command returns covers these bytes too.
    out.flush();
    return 0;
}

} // namespace r01tool
