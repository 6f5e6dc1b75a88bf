/*
 * Turns the receiving rows and the two legends into a workbook of three sheets, reading each
 * pipeline forward and adding up the totals in code rather than with spreadsheet formulas. write()
 * opens the workbook, takes the company from the first receiving row for the document properties,
 * has the sheets filled one after another and finishes the file last. The pipelines are cursors:
 * the page header's values are read from the current row, so they have to be taken before the row
 * loop moves on. The column list derived from the page layout steers titles, widths, values and
 * totals alike.
 */
#include "reports/r01/R01Spreadsheet.h"

#include "reports/r01/R01ColumnGrid.h"
#include "reports/r01/R01LayoutV6.h"
#include "reports/r01/R01LayoutV8.h"

#include "report/devices/XlsxWorkbook.h"
#include "report/model/ReportSettings.h"
#include "report/pipeline/Pipeline.h"

#include <QDateTime>
#include <QVariant>

#include <algorithm>
#include <array>
#include <vector>

namespace r01 {

namespace {

using report::XlsxCellStyle;
using report::XlsxSheet;

// Spreadsheet format codes, not Qt's: "mm" means months next to days and years but minutes after
// "hh", where Qt would write months as "MM".
const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
// The legends' grey title block, as on the page.
const QColor kLegendFill(0xee, 0xee, 0xee);
// The page's header block above the column titles.
constexpr int kHeadingRow = 5;

// The quantities a lot and the report add up, in the page's column order.
const std::array<QString, 3> kQuantities = {QStringLiteral("QUANTIDADE_BOI"), QStringLiteral("QUANTIDADE_VACA"),
                                            QStringLiteral("QUANTIDADE_TOTAL")};

// One column of the receiving sheet. `field` is both the name read from the pipeline and the key
// compared with kQuantities, which is why columnsOf turns it into upper case.
struct SheetColumn {
    QString heading;
    QString field;
    bool wraps;
    double width; // in characters
};

// The page's columns. A page prints 7 pt text in boxes measured in millimetres; a spreadsheet
// shows 11 pt, about 1.25 mm a character, so a column keeps the room its box gives.
std::vector<SheetColumn> columnsOf(R01Version version)
{
    const auto grid = version == R01Version::V8 ? R01LayoutV8::columns() : R01LayoutV6::columns();
    std::vector<SheetColumn> columns;
    for (const R01Column& column : grid) {
        // A box from 10 to 35 mm becomes 25 / 1.25 = 20 characters; one of 5 mm would give 4 and
        // is raised to the minimum of 8. Only a stretching memo wraps, as it is the kind that
        // grows in height on the page.
        SheetColumn sheetColumn{QString::fromUtf8(column.caption), QString::fromUtf8(column.field).toUpper(),
                                column.kind == R01CellKind::StretchingMemo,
                                std::max(8.0, (column.boxTo - column.boxFrom) / 1.25)};
        // Version 6 heads its last column with two lines: "NC" over "Qtde  - Motivo".
        if (sheetColumn.field == QLatin1String("QTDE_MOTIVO_NC"))
            sheetColumn.heading = QStringLiteral("NC\nQtde - Motivo");
        columns.push_back(sheetColumn);
    }
    return columns;
}

XlsxCellStyle cellStyle(bool bold = false)
{
    XlsxCellStyle style;
    style.bold = bold;
    style.border = true;
    // Keeps the values of a row level with each other when a wrapped neighbour makes the row
    // taller.
    style.alignment = Qt::AlignTop;
    return style;
}

// A value as the cell of its kind: numbers, dates and date-times as such, text trimmed, and
// nothing (a blank cell keeping the style's borders) for null or blank text.
void writeValue(XlsxSheet& sheet, int row, int column, const QVariant& value, XlsxCellStyle style)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sheet.writeNumber(row, column, value.toDouble(), style);
        return;
    case QMetaType::QDate:
        // `style` is this function's own copy, so the date format does not carry over to the
        // caller's next cell.
        style.numberFormat = kDateFormat;
        sheet.writeDateTime(row, column, value.toDate().startOfDay(), style);
        return;
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        // A time of midnight is taken as no time: 07:45 is shown with its time, while 00:00 shows
        // the day alone.
        style.numberFormat = when.time() == QTime(0, 0) ? kDateFormat : kDateTimeFormat;
        sheet.writeDateTime(row, column, when, style);
        return;
    }
    // Any other type goes by its text, so a number that arrives as a string becomes a text cell.
    default:
        break;
    }
    // Trimming matters for the receiving rows: the statement puts a single space into descriptive
    // columns outside a lot's middle row, and those become blank cells here.
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.isEmpty())
        sheet.writeBlank(row, column, style);
    else
        sheet.writeText(row, column, text, style);
}

// The page header's block: title and "R01", company, line, slaughter day and, at the right,
// the inspection service. The values come from the first row, as the page header's do.
void writeHeader(XlsxSheet& sheet, R01Version version, report::Pipeline& receiving, int lastColumn)
{
    XlsxCellStyle title;
    title.bold = true;
    title.fontSize = 14;
    sheet.writeText(0, 0, version == R01Version::V8 ? R01LayoutV8::title() : R01LayoutV6::title(), title);
    XlsxCellStyle code;
    code.bold = true;
    code.alignment = Qt::AlignRight;
    sheet.writeText(0, lastColumn, QStringLiteral("R01"), code);

    XlsxCellStyle label;
    label.bold = true;
    label.alignment = Qt::AlignRight;
    XlsxCellStyle value;
    value.alignment = Qt::AlignLeft;
    const std::array<std::pair<QString, QString>, 3> lines = {{
        {QStringLiteral("Empresa:"), QStringLiteral("EMPRESA")},
        {QStringLiteral("Linha Produção:"), QStringLiteral("LINHA_PRODUCAO")},
        {QStringLiteral("Data do Abate:"), QStringLiteral("P_DATA_ABATE")},
    }};
    // An empty result still gets the title, the code and the three labels, only without values.
    const bool hasRow = !receiving.eof();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        sheet.mergeText(1 + line, 0, 1, lines[line].first, label);
        const QVariant shown = hasRow ? receiving.value(lines[line].second) : QVariant();
        XlsxCellStyle valueStyle = value;
        if (shown.typeId() == QMetaType::QDateTime || shown.typeId() == QMetaType::QDate) {
            // "dd/mm/yyyy", as the page prints the slaughter day.
            valueStyle.numberFormat = kDateFormat;
            sheet.writeDateTime(1 + line, 2, shown.toDateTime(), valueStyle);
        } else if (!shown.isNull()) {
            sheet.writeText(1 + line, 2, shown.toString().trimmed(), valueStyle);
        }
    }
    if (hasRow) {
        XlsxCellStyle sif;
        sif.italic = true;
        sif.alignment = Qt::AlignRight;
        // Shares row 3 with the slaughter day, at the opposite edge of the sheet.
        sheet.writeText(3, lastColumn, receiving.value(QStringLiteral("SIF")).toString().trimmed(), sif);
    }
}

void writeHeadings(XlsxSheet& sheet, int row, const std::vector<SheetColumn>& columns)
{
    XlsxCellStyle heading = cellStyle(true);
    heading.alignment = Qt::AlignCenter;
    // Without wrapping, the line break in version 6's "NC" title would not show as two lines.
    heading.wrap = true;
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
        sheet.writeText(row, column, columns[static_cast<std::size_t>(column)].heading, heading);
}

// A row of totals: every column framed, the sums under their quantities, a caption (if any)
// right-aligned in the column before the first quantity.
void writeTotals(XlsxSheet& sheet, int row, const std::vector<SheetColumn>& columns, const std::array<double, 3>& sums,
                 const QString& caption)
{
    const XlsxCellStyle bold = cellStyle(true);
    // The caption is placed by looking one column ahead for QUANTIDADE_BOI, so it follows that
    // column wherever the layout puts it. If that were the first column, there would be no cell
    // for the caption and it would be left out.
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const QString& field = columns[static_cast<std::size_t>(column)].field;
        const auto quantity = std::find(kQuantities.begin(), kQuantities.end(), field);
        if (quantity != kQuantities.end()) {
            // The position of the field in kQuantities selects the sum, so `sums` must be in that
            // order whatever the order of the sheet's columns.
            sheet.writeNumber(row, column, sums[static_cast<std::size_t>(quantity - kQuantities.begin())], bold);
        } else if (!caption.isEmpty() && column + 1 < static_cast<int>(columns.size())
                   && columns[static_cast<std::size_t>(column) + 1].field == kQuantities[0]) {
            XlsxCellStyle captionStyle = bold;
            captionStyle.alignment = Qt::AlignRight;
            sheet.writeText(row, column, caption, captionStyle);
        } else {
            sheet.writeBlank(row, column, bold);
        }
    }
}

void writeReceiving(report::XlsxWorkbook& book, R01Version version, report::Pipeline& receiving)
{
    const std::vector<SheetColumn> columns = columnsOf(version);
    XlsxSheet& sheet = book.addSheet(QStringLiteral("R01"));
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
        sheet.setColumnWidth(column, columns[static_cast<std::size_t>(column)].width);
    // Must come before writeHeader, which reads the current row without moving the cursor.
    receiving.first();
    writeHeader(sheet, version, receiving, static_cast<int>(columns.size()) - 1);
    writeHeadings(sheet, kHeadingRow, columns);
    sheet.freezeRows(kHeadingRow + 1);
    // Repeats rows 0 to 5 on each printed page, the same block that stays frozen on screen.
    sheet.setPrintLayout({.landscape = true, .a4 = true, .fitToPageWidth = true, .repeatedRows = kHeadingRow + 1});

    XlsxCellStyle plain = cellStyle();
    XlsxCellStyle wrapping = plain;
    wrapping.wrap = true;
    std::array<double, 3> lot = {};
    std::array<double, 3> grand = {};
    QVariant lotKey;
    bool inLot = false;
    // The next free row. Two lots of two rows and one row fill it like this: data on 6 and 7, lot
    // total on 8, data on 9, lot total on 10, grand total on 11.
    int row = kHeadingRow + 1;
    for (; !receiving.eof(); receiving.next()) {
        // A lot ends where SEQUENCIA_QUEBRA changes, as the page's group does.
        const QVariant key = receiving.value(QStringLiteral("SEQUENCIA_QUEBRA"));
        // `inLot` keeps the first row from closing a lot that never began. Only neighbouring rows
        // are compared, so the rows of a lot have to arrive together; a sequence that came back
        // later would open a second block.
        if (inLot && key != lotKey) {
            writeTotals(sheet, row++, columns, lot, {});
            lot = {};
        }
        lotKey = key;
        inLot = true;
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            const SheetColumn& sheetColumn = columns[static_cast<std::size_t>(column)];
            writeValue(sheet, row, column, receiving.value(sheetColumn.field), sheetColumn.wraps ? wrapping : plain);
        }
        // The sums are read from the pipeline by name, independent of which columns the sheet
        // shows. A null quantity counts as 0.
        for (std::size_t quantity = 0; quantity < kQuantities.size(); ++quantity) {
            const double value = receiving.value(kQuantities[quantity]).toDouble();
            lot[quantity] += value;
            grand[quantity] += value;
        }
        ++row;
    }
    // No change of key follows the last lot, so it is closed here: with keys 1, 1, 2 the loop
    // closes lot 1 and this closes lot 2. Without rows there is no lot to close, and the grand
    // total alone follows with zeros.
    if (inLot)
        writeTotals(sheet, row++, columns, lot, {});
    writeTotals(sheet, row, columns, grand, QStringLiteral("Total Geral"));
}

// A legend: its title over the three columns, their captions, the rows and the total.
void writeLegend(report::XlsxWorkbook& book, const QString& title, report::Pipeline& legend, const QString& codeField)
{
    // The title doubles as the sheet name, for which Excel allows 31 characters; the longer of the
    // two in use has 27.
    XlsxSheet& sheet = book.addSheet(title);
    sheet.setColumnWidth(0, 10);
    sheet.setColumnWidth(1, 60);
    sheet.setColumnWidth(2, 10);
    XlsxCellStyle heading = cellStyle(true);
    heading.fill = kLegendFill;
    sheet.mergeText(0, 0, 2, title, heading);
    // The captions keep the title's grey fill and borders and lose only the bold.
    heading.bold = false;
    sheet.writeText(1, 0, QStringLiteral("Código"), heading);
    sheet.writeText(1, 1, QStringLiteral("Descrição"), heading);
    sheet.writeText(1, 2, QStringLiteral("Qtde"), heading);
    sheet.freezeRows(2);

    const XlsxCellStyle plain = cellStyle();
    double total = 0;
    int row = 2;
    // `row` advances together with the legend, so after the loop it stands on the line for the
    // total. An empty legend puts a total of 0 directly under the captions.
    for (legend.first(); !legend.eof(); legend.next(), ++row) {
        writeValue(sheet, row, 0, legend.value(codeField), plain);
        writeValue(sheet, row, 1, legend.value(QStringLiteral("DESCRICAO")), plain);
        const QVariant quantity = legend.value(QStringLiteral("QTDE"));
        writeValue(sheet, row, 2, quantity, plain);
        total += quantity.toDouble();
    }
    const XlsxCellStyle bold = cellStyle(true);
    sheet.mergeText(row, 0, 1, QStringLiteral("Total"), bold);
    sheet.writeNumber(row, 2, total, bold);
}

} // namespace

void R01Spreadsheet::write(const QString& fileName, R01Version version, report::Pipeline& receiving,
                           report::Pipeline& habilitacoes, report::Pipeline& motivos,
                           const report::ReportSettings& settings)
{
    report::XlsxWorkbook book(fileName);
    // Places the cursor on the first row for the company name; writeReceiving goes back to the
    // first row again by itself.
    receiving.first();
    const QString company = receiving.eof() ? QString() : receiving.value(QStringLiteral("EMPRESA")).toString();
    book.setProperties(settings.documentName, settings.documentAuthor, company.trimmed(), settings.identity.pdfCreator);
    writeReceiving(book, version, receiving);
    // The legends differ in their code column: this one is keyed by the destination's SIGLA, the
    // next by MOTIVO. Both must also deliver DESCRICAO and QTDE.
    writeLegend(book, QStringLiteral("Habilitações"), habilitacoes, QStringLiteral("SIGLA"));
    writeLegend(book, QStringLiteral("Motivos de Desclassificação"), motivos, QStringLiteral("MOTIVO"));
    // Has to stay last, after all three sheets are filled. An exception from a pipeline that lacks
    // a column leaves the function before this point.
    book.finish();
}

} // namespace r01
