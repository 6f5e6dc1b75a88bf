/*
 * Turns the command-line text that selects one R01 run into checked values. A command registers
 * the options with addTo and, once the parser has run, calls read for version, line and date and
 * readSettings for the deployment settings. read fetches each text through requiredOption and
 * hands it to that value's parser, so a missing option and a malformed one both end as a
 * UsageError. The mode stands apart: modeOption takes the command's own option and falls back on
 * the version's default.
 */
#include "r01/RunOptions.h"

#include "r01/SettingsOption.h"
#include "r01/ToolError.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace r01tool {

RunSelectionOptions::RunSelectionOptions()
    : settings_(settingsOption())
    , version_(layoutOptionNames(), QStringLiteral("Report version: 8 or 6."), QStringLiteral("8|6"))
    , line_(QStringLiteral("line"), QStringLiteral("Production line (ID_LINHA_PRODUCAO)."), QStringLiteral("ID"))
    , date_(QStringLiteral("date"), QStringLiteral("Slaughter date: YYYY-MM-DD, dd/mm/yyyy, today or yesterday."),
            QStringLiteral("DATE"))
{}

void RunSelectionOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({settings_, version_, line_, date_});
}

RunSelection RunSelectionOptions::read(const QCommandLineParser& parser) const
{
    // The settings and the run's mode stay as constructed here. Values are checked in the order
    // version, line, date, so with several bad ones the first of these is reported.
    RunSelection selection;
    selection.version = parseVersion(requiredOption(parser, version_));
    selection.run.ID_LINHA_PRODUCAO = parseLine(requiredOption(parser, line_));
    selection.run.DATA_ABATE = parseDate(requiredOption(parser, date_));
    return selection;
}

data::DeploymentSettings RunSelectionOptions::readSettings(const QCommandLineParser& parser) const
{
    return commandSettings(parser, settings_);
}

QStringList layoutOptionNames()
{
    // "--version" was the option's first name; it still works with its value, and the program's
    // own version is asked for with "r01 --version", before any command.
    return {QStringLiteral("layout"), QStringLiteral("version")};
}

QString requiredOption(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // An option given with an empty value counts as set, so it passes here and is refused by the
    // value's own parser. The message takes the first name, so a missing version is asked for as
    // "--layout 8|6".
    if (!parser.isSet(option))
        throw UsageError(QStringLiteral("expected --%1 %2").arg(option.names().front(), option.valueName()));
    return parser.value(option);
}

r01::R01Version parseVersion(const QString& text)
{
    if (text == QLatin1String("8"))
        return r01::R01Version::V8;
    if (text == QLatin1String("6"))
        return r01::R01Version::V6;
    throw UsageError(QStringLiteral("--layout: expected 8 or 6, found \"%1\"").arg(text));
}

double parseLine(const QString& text)
{
    // Ids are whole and within what a double holds exactly, as the host's NUMBER columns bind them.
    constexpr double kLargestExactWhole = 9007199254740992.0;
    bool ok = false;
    const double line = QLocale::c().toDouble(text, &ok);
    // "12.5" fails because its floor is 12; "inf" and "nan" convert but are not finite. The limit
    // is on the magnitude, so negative ids pass.
    if (!ok || !std::isfinite(line) || line != std::floor(line) || std::fabs(line) > kLargestExactWhole)
        throw UsageError(
            QStringLiteral("--line: expected a production line id (a whole number), found \"%1\"").arg(text));
    return line;
}

QDate parseDate(const QString& text, const QDate& today)
{
    if (text == QLatin1String("today"))
        return today;
    if (text == QLatin1String("yesterday"))
        return today.addDays(-1);
    // Two digits for day and month, four for the year (Qt's parser alone would take "1/3/2025"),
    // and a day the month lacks (31/02) is no date.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression dayFirst(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    // Stays invalid when neither pattern matches. "31/02/2025" matches dayFirst but converts to an
    // invalid date, so both cases reach the throw.
    QDate date;
    if (iso.match(text).hasMatch())
        date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    else if (dayFirst.match(text).hasMatch())
        date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (date.isValid())
        return date;
    throw UsageError(QStringLiteral("--date: expected a slaughter date as YYYY-MM-DD, dd/mm/yyyy, today or "
                                    "yesterday, found \"%1\"")
                         .arg(text));
}

double parseMode(const QString& text)
{
    // The text itself is compared, so "1.0" or "01" is refused and the conversion below cannot
    // fail.
    if (text == QLatin1String("0") || text == QLatin1String("1"))
        return text.toDouble();
    throw UsageError(
        QStringLiteral("--mode: expected 0 (\"Por Faixa\") or 1 (\"Toda Numeração\"), found \"%1\"").arg(text));
}

double defaultMode(r01::R01Version version)
{
    return version == r01::R01Version::V8 ? 1 : 0;
}

double modeOption(const QCommandLineParser& parser, const QCommandLineOption& option, r01::R01Version version)
{
    // An empty --mode value still counts as set, so it is refused rather than replaced by the
    // default.
    return parser.isSet(option) ? parseMode(parser.value(option)) : defaultMode(version);
}

} // namespace r01tool
