/*
 * Prints the rows that the report would be made from, as CSV or as one JSON document. The public
 * run() lends standard output to the second run(), which writes everything, help included, to the
 * device it is given. That one parses the options, checks the line against the line list, opens
 * the receiving query and, with --legends, refills the scratch list before opening the legend
 * queries. The output is then written query by query in a fixed order: rows, Habilitações, Motivos
 * de Desclassificação.
 */
#include "r01/RowsCommand.h"

#include "r01/CommandHelp.h"
#include "r01/CsvWriter.h"
#include "r01/ProductionLines.h"
#include "r01/RunOptions.h"
#include "r01/StandardOutputDevice.h"
#include "r01/ToolError.h"

#include "dac/Field.h"
#include "dac/Query.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "reports/r01/R01ReportData.h"

#include <QCommandLineParser>
#include <QDate>
#include <QHash>

#include <cmath>
#include <cstdio>
#include <optional>

namespace r01tool {

namespace {

enum class Format { Csv, Json };

struct Options {
    RunSelection selection;
    bool legends = false;
    Format format = Format::Csv;
};

// Compares exactly, so "CSV" or "Json" in other letter case raises the UsageError.
Format parseFormat(const QString& text)
{
    if (text == QLatin1String("csv"))
        return Format::Csv;
    if (text == QLatin1String("json"))
        return Format::Json;
    throw UsageError(QStringLiteral("--format: expected csv or json, found \"%1\"").arg(text));
}

// Null when --help was printed.
std::optional<Options> parseOptions(const QStringList& arguments, QIODevice& out)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the receiving rows of report R01 for one production line, slaughter date and GTA listing mode, "
        "as the report window fetches them; with --legends also the two summary legends."));
    parser.addHelpOption();
    const RunSelectionOptions selection;
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("GTA listing mode: 1 every number, 0 by range (default: the "
                                                 "window's, 1 in version 8 and 0 in version 6)."),
                                  QStringLiteral("0|1"));
    const QCommandLineOption legends(QStringLiteral("legends"),
                                     QStringLiteral("Refill the scratch list and print both legends too."));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("Output format (default csv)."),
                                    QStringLiteral("csv|json"), QStringLiteral("csv"));
    selection.addTo(parser);
    parser.addOptions({mode, legends, format});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (helpRequested(parser)) {
        // Goes to the device and not to stdout directly, so the text takes the same way as the
        // rows.
        out.write(commandHelpText(parser, arguments).toUtf8());
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    Options options;
    options.selection = selection.read(parser);
    options.selection.run.p_listar_gta_serie = modeOption(parser, mode, options.selection.version);
    options.legends = parser.isSet(legends);
    // The option carries csv as its default value, so without --format the parser returns "csv"
    // and no test for its presence is needed.
    options.format = parseFormat(parser.value(format));
    options.selection.settings = selection.readSettings(parser);
    return options;
}

// Escapes what JSON forbids inside a string: the quote, the backslash and the characters below
// 0x20. The rest stays as it is and becomes UTF-8 when written. The loop goes by UTF-16 units, and
// both halves of a surrogate pair are copied in order, so such characters survive.
QString jsonString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            quoted += QLatin1String("\\\"");
            break;
        case '\\':
            quoted += QLatin1String("\\\\");
            break;
        case '\n':
            quoted += QLatin1String("\\n");
            break;
        case '\r':
            quoted += QLatin1String("\\r");
            break;
        case '\t':
            quoted += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

// Keeps numbers and truth values as JSON types and turns the rest into strings, so a reader can
// tell the number 10 from the text "10".
QString jsonValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // JSON has no form for infinity or NaN, so these become null; finite values get the same
        // number text as in the CSV.
        return std::isfinite(number) ? CsvWriter::formatNumber(number) : QStringLiteral("null");
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Text and types without a JSON form of their own, such as dates, are formatted as in the CSV
    // and then quoted.
    default:
        return jsonString(CsvWriter::formatValue(value));
    }
}

// JSON keys must differ where the report repeats a column name: the n-th column of a name
// after the first is "NAME_n" (the second "GTA" of version 8 is "GTA_2").
QStringList distinctKeys(const dac::Query& query)
{
    QStringList keys;
    QHash<QString, int> seen;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const QString name = query.fieldName(i);
        // A new name starts at 0 in the hash, so its first column counts 1 and keeps its plain
        // name. Counting ignores letter case: "GTA" followed by "Gta" gives "GTA" and "Gta_2".
        const int count = ++seen[name.toUpper()];
        keys << (count == 1 ? name : QStringLiteral("%1_%2").arg(name).arg(count));
    }
    return keys;
}

void writeNamingLine(const QString& name, QIODevice& out)
{
    // Sets one CSV block apart from the next. The pdf command describes the same two lines, "#
    // Habilitações" and "# Motivos de Desclassificação", for its --legends file.
    out.write((QStringLiteral("# ") + name).toUtf8());
    out.write("\r\n");
}

} // namespace

// Writes an array with one object for each row and leaves the line end after it to the caller, so
// that the array can also stand inside a larger object. The query must be open already.
void RowsCommand::writeJson(dac::Query& query, QIODevice& out)
{
    // The keys are quoted and given their colon once, before the loop, since they are the same for
    // each row.
    QStringList keys;
    for (const QString& key : distinctKeys(query))
        keys << jsonString(key) + QLatin1Char(':');
    out.write("[");
    bool firstRow = true;
    // One pass from first to last, holding a single row's text at a time, which suits a query set
    // to forward only.
    for (query.first(); !query.eof(); query.next()) {
        QString object = QStringLiteral("{");
        for (int i = 0; i < query.fieldCount(); ++i) {
            if (i > 0)
                object += QLatin1Char(',');
            object += keys[i] + jsonValue(query.field(i).value());
        }
        object += QLatin1Char('}');
        // The separator goes before a row and not after it, so no comma trails the last one: two
        // rows give "[\n{...},\n{...}\n]", and no rows give "[\n]".
        out.write(firstRow ? "\n" : ",\n");
        out.write(object.toUtf8());
        firstRow = false;
    }
    out.write("\n]");
}

int RowsCommand::run(const QStringList& arguments)
{
    // Names an overloaded method; the parameter type of runOnStandardOutput() selects the overload
    // that takes a device.
    return runOnStandardOutput(arguments, &RowsCommand::run);
}

int RowsCommand::run(const QStringList& arguments, QIODevice& out)
{
    const std::optional<Options> options = parseOptions(arguments, out);
    if (!options)
        return 0;
    hostdb::registerDriver();
    TGlobal_Library library(options->selection.settings);
    r01::R01ReportData data(library, options->selection.version);
    // A line the list lacks would print no rows, as an empty day does; it is named instead.
    data.openLineList();
    // Called for its exception alone: the company it returns is not used, but an unknown id throws
    // a ToolError before the receiving query is opened.
    ProductionLines::read(data.Q_LinhaProducao).companyOf(options->selection.run.ID_LINHA_PRODUCAO);
    // Each row is printed as the database gives it: memory does not grow with the day.
    data.Q_Relatorio.setForwardOnly(true);
    data.openReceiving(options->selection.run);
    if (options->legends) {
        data.refillScratchList(options->selection.run);
        data.openLegends(options->selection.run.ID_LINHA_PRODUCAO, options->selection.run.DATA_ABATE);
    }
    if (options->format == Format::Json) {
        // One JSON document: the rows alone, or an object holding the rows and both legends.
        if (!options->legends) {
            // Without legends the array is the whole document, so a reader has to expect an array
            // or an object depending on --legends.
            writeJson(data.Q_Relatorio, out);
        } else {
            out.write("{\"rows\":");
            writeJson(data.Q_Relatorio, out);
            out.write(",\n\"habilitacoes\":");
            writeJson(data.qLegendaHabilitacoes, out);
            out.write(",\n\"motivos_desclassificacao\":");
            writeJson(data.Q_Legenda, out);
            out.write("\n}");
        }
        out.write("\n");
        return 0;
    }
    // The receiving rows come first, ahead of the first naming line; the pdf command's --rows
    // takes such a file and does not read the legends behind them.
    CsvWriter(out).writeQuery(data.Q_Relatorio);
    if (options->legends) {
        writeNamingLine(QStringLiteral("Habilitações"), out);
        CsvWriter(out).writeQuery(data.qLegendaHabilitacoes);
        writeNamingLine(QStringLiteral("Motivos de Desclassificação"), out);
        CsvWriter(out).writeQuery(data.Q_Legenda);
    }
    return 0;
}

} // namespace r01tool
