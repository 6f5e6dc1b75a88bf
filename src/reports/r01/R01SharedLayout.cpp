/*
 * Draws the parts of the R01 page that both versions share, with positions in millimetres. build()
 * creates the bands and hands them to helpers; what differs between versions arrives as placements
 * and as two function pointers that add the header sides and the columns. Most items are made
 * through R01BandBuilder, and both legends come from one routine, addLegend, fed by a table of
 * names. build() leaves the report's own settings alone, so applySettings has to be called for the
 * report as well.
 */
#include "reports/r01/R01SharedLayout.h"

#include "reports/r01/R01BandBuilder.h"

#include "data/ShortDateFormat.h"
#include "data/TimeOfDayFormat.h"

#include "report/model/Group.h"
#include "report/model/Image.h"
#include "report/model/Report.h"
#include "report/model/SubReport.h"

#include <QLocale>

namespace r01 {

namespace {

using Style = R01BandBuilder::Style;

const QColor kGrey(0xEE, 0xEE, 0xEE);

// One width per sum, in the order male, female, total. The lot footer and the summary read the
// same entries, so a change here moves both rows of figures together.
constexpr double kSumWidths[3] = {10.054, 10.319, 8.467};
constexpr double kTotalsBoxWidth = 11.642;

void applyPaper(report::Report& report)
{
    report::ReportSettings& settings = report.settings();
    settings.paper = QPageSize(QPageSize::A4);
    settings.orientation = QPageLayout::Landscape;
    // A4 landscape is 297 mm wide; two margins of 6.35 leave 284.3, the value of kBandWidth. A
    // change of margin or paper therefore needs that constant and the item positions changed with
    // it.
    settings.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
}

// Dates and times without a display format (the arrival, the emission date) print in the
// module's short date format and the 24-hour time, whatever the workstation's locale: its
// separators too, so a page reads "30/05/2025 18:11:00" on every machine.
void applyDateTimeText(report::Report& report)
{
    report.settings().dateTimeText = {data::ShortDateFormat::pattern(QLocale::c()),
                                      data::TimeOfDayFormat::pattern(QLocale::c())};
}

// The names of one legend's items; the two legends share one layout.
struct LegendNames {
    const char* subReport;
    const char* childReport;
    const char* titleBand;
    const char* detailBand;
    const char* summaryBand;
    const char* titleBlock;
    const char* titleLabel;
    const char* title; // UTF-8
    double titleWidth;
    const char* codeCaption;
    const char* descriptionCaption;
    const char* quantityCaption;
    const char* codeBox;
    const char* descriptionBox;
    const char* quantityBox;
    const char* codeText;
    const char* codeField;
    // The code column is placed per legend: 1.323 + 10.054 ends at 11.377 for the habilitations,
    // 2.646 + 7.938 at 10.584 for the reasons, both inside the code box of 12.7.
    double codeX;
    double codeWidth;
    const char* descriptionText;
    const char* quantityText;
    const char* captionBox;
    const char* totalBox;
    const char* totalLabel;
    const char* totalSum;
};

// Filled by position, so the entries must follow the member order of LegendNames. Nearly all of
// them are strings: a swapped pair would still compile and put a name or field on the wrong item.
const LegendNames kHabilitacoes = {
    "ppSubReport2", "ppChildReport2", "ppTitleBand2", "ppDetailBand3", "ppSummaryBand3", "ppShape18", "ppLabel24",
    "Habilitações", 18.796,           "ppLabel26",    "ppLabel28",     "ppLabel33",      "ppShape24", "ppShape25",
    "ppShape26",    "ppDBText8",      "SIGLA",        1.323,           10.054,           "ppDBText9", "ppDBText11",
    "ppShape28",    "ppShape27",      "ppLabel34",    "ppDBCalc6",
};

const LegendNames kMotivos = {
    "ppSubReport1",
    "ppChildReport1",
    "ppTitleBand1",
    "ppDetailBand2",
    "ppSummaryBand2",
    "ppShape20",
    "ppLabel21",
    "Motivos de Desclassificação",
    43.265,
    "ppLabel22",
    "ppLabel23",
    "ppLabel9",
    "ppShape21",
    "ppShape23",
    "ppShape22",
    "ppDBText17",
    "MOTIVO",
    2.646,
    7.938,
    "ppDBText18",
    "ppDBText5",
    "ppShape1",
    "ppShape38",
    "ppLabel30",
    "ppDBCalc11",
};

// Meant for the item and field names, which are plain ASCII. The legend titles hold accented
// letters in UTF-8 and go through fromUtf8 instead; read as Latin-1, each "ç" would come out as
// two characters.
QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// Adds one legend to the summary as a subreport at height y: a title band with the captions, a
// detail band for the pipeline's rows and a closing total. The subreport is returned so that the
// caller can tie another item's position to it.
report::SubReport& addLegend(report::Band& summary, const LegendNames& names, double y, report::Pipeline& pipeline)
{
    auto& subReport = summary.add<report::SubReport>(latin(names.subReport));
    subReport.setGeometry(0, y, R01SharedLayout::kBandWidth, 5.027);
    subReport.setKeepTogether(true);
    report::Report& child = subReport.report();
    // The child report has settings of its own, so paper and date formats are applied to it again
    // here.
    child.setName(latin(names.childReport));
    applyPaper(child);
    applyDateTimeText(child);
    // A legend without rows yields no pages, so its title and total do not print on their own. The
    // main report differs: applySettings gives it a blank page in that case.
    child.settings().noData = report::NoDataBehavior::NoPages;
    child.setPipeline(&pipeline);

    const report::FontSpec regular = R01BandBuilder::arial(8);
    const report::FontSpec bold = R01BandBuilder::arial(8, Style::Bold);

    R01BandBuilder title(child.addBand(report::BandKind::Title, latin(names.titleBand), 11.906));
    // The width is that of the detail row below: the quantity box starts at 141.023 and is 12.7
    // wide, which ends at 153.723.
    title.shape(latin(names.titleBlock), QRectF(0, 0, 153.723, 11.906), Qt::black, kGrey);
    title.label(latin(names.titleLabel), QString::fromUtf8(names.title), QRectF(1.058, 2.381, names.titleWidth, 3.81),
                R01BandBuilder::arial(9, Style::Bold), Qt::AlignLeft, true);
    title.label(latin(names.codeCaption), QStringLiteral("Código"), QRectF(1.588, 7.673, 8.996, 3.44), regular,
                Qt::AlignRight, true);
    title.label(latin(names.descriptionCaption), QStringLiteral("Descrição"), QRectF(13.758, 7.673, 12.615, 3.26),
                regular, Qt::AlignLeft, true);
    title.label(latin(names.quantityCaption), QStringLiteral("Qtde"), QRectF(142.346, 7.673, 10.054, 3.44), regular,
                Qt::AlignRight, true);

    R01BandBuilder detail(child.addBand(report::BandKind::Detail, latin(names.detailBand), 4.763));
    // The three boxes overlap slightly: the code box ends at 12.7 and the next starts at 12.435,
    // so no gap shows between the columns. Moving one box means moving its neighbour too.
    detail.shape(latin(names.codeBox), QRectF(0, 0, 12.7, 4.763));
    detail.shape(latin(names.descriptionBox), QRectF(12.435, 0, 128.852, 4.763));
    detail.shape(latin(names.quantityBox), QRectF(141.023, 0, 12.7, 4.763));
    detail.dataText(latin(names.codeText), latin(names.codeField), QRectF(names.codeX, 0.794, names.codeWidth, 3.44),
                    regular, Qt::AlignRight);
    detail.dataText(latin(names.descriptionText), QStringLiteral("DESCRICAO"), QRectF(13.758, 0.794, 126.207, 3.44),
                    regular, Qt::AlignLeft);
    // Caption, quantity and total share one right edge: 141.552 + 10.848 here and 142.346 + 10.054
    // in the other two bands both give 152.4, so the right-aligned caption and figures line up.
    detail.dataText(latin(names.quantityText), QStringLiteral("QTDE"), QRectF(141.552, 0.794, 10.848, 3.44), regular,
                    Qt::AlignRight);

    R01BandBuilder total(child.addBand(report::BandKind::Summary, latin(names.summaryBand), 6.085));
    // This box spans the code and description columns together, up to 141.288, where the quantity
    // column begins.
    total.shape(latin(names.captionBox), QRectF(0, 0, 141.288, 4.763));
    total.shape(latin(names.totalBox), QRectF(141.023, 0, 12.7, 4.763));
    total.label(latin(names.totalLabel), QStringLiteral("Total"), QRectF(1.058, 0.529, 12.7, 3.704), bold,
                Qt::AlignLeft, true);
    // No group is passed, so the sum runs over all rows of the legend.
    total.sum(latin(names.totalSum), QStringLiteral("QTDE"), QRectF(142.346, 0.529, 10.054, 3.704), bold, nullptr);
    return subReport;
}

} // namespace

void R01SharedLayout::applySettings(report::Report& report)
{
    applyPaper(report);
    applyDateTimeText(report);
    report::ReportSettings& settings = report.settings();
    settings.noData = report::NoDataBehavior::BlankPage;
    settings.showPrintDialog = true;
    settings.allowPrintToFile = true;
    settings.printFileType = QStringLiteral("PDF");
    settings.printFileName = report::ReportSettings::defaultPdfFileName();
    settings.allowPrintToArchive = true;
    settings.archiveFileName = report::ReportSettings::defaultArchiveFileName();
    // R01's files name the module and its version as their creator, and its archives keep the
    // mark they have always had, so R01 archives old and new are one format to whoever reads them.
    settings.identity.pdfCreator = QStringLiteral("R01 " R01_VERSION);
    settings.identity.archiveMark = QByteArrayLiteral("R01PAGES");
}

// Captions and values form two columns: the captions end at 34.131 (9.26 + 24.871, and 12.435 +
// 21.696 for the date) and the values start at 35.719. The logo and the title both end near 17.46,
// just above the frame that starts at 18.521.
void R01SharedLayout::addHeaderFrame(report::Band& header, const R01HeaderPlacement& placement)
{
    R01BandBuilder band(header);
    const report::FontSpec label = R01BandBuilder::arial(8, Style::Bold);
    const report::FontSpec value = R01BandBuilder::arial(8);

    // The image is added to the band directly and scaled with its proportions kept, so a logo of
    // another shape does not get distorted to fill the 48.948 by 16.404 box.
    auto& logo = header.add<report::Image>(QStringLiteral("ppImage1"));
    logo.setGeometry(0, 1.058, 48.948, 16.404);
    logo.setKeepAspectRatio(true);

    band.label(QStringLiteral("ppLabel1"), placement.title,
               QRectF(placement.titleX, 11.642, placement.titleWidth, 5.821), R01BandBuilder::arial(14, Style::Bold),
               Qt::AlignRight, true);
    band.shape(QStringLiteral("ppShape30"), QRectF(0, 18.521, kBandWidth, 17.727));
    band.label(QStringLiteral("ppLabel19"), QStringLiteral("Empresa:"), QRectF(9.26, 20.902, 24.871, 3.44), label,
               Qt::AlignRight, false);
    band.dataText(QStringLiteral("ppDBText4"), QStringLiteral("EMPRESA"), QRectF(35.719, 20.902, 105.304, 3.704), value,
                  Qt::AlignLeft);
    band.label(QStringLiteral("ppLabel5"), QStringLiteral("Linha Produção:"), QRectF(9.26, 25.4, 24.871, 3.44), label,
               Qt::AlignRight, false);
    band.dataText(QStringLiteral("ppDBText6"), QStringLiteral("LINHA_PRODUCAO"), QRectF(35.719, 25.4, 105.304, 3.704),
                  value, Qt::AlignLeft);
    band.shape(QStringLiteral("ppShape31"), QRectF(placement.codeBlockX, 29.633, 10.583, 6.35), QColor(), kGrey);
    band.label(QStringLiteral("ppLabel12"), QStringLiteral("Data do Abate:"), QRectF(12.435, 30.163, 21.696, 3.44),
               label, Qt::AlignRight, true);
    // The explicit format prints the day alone; without one the field would fall back to the
    // report's date and time text.
    band.dataText(QStringLiteral("ppDBText10"), QStringLiteral("P_DATA_ABATE"), QRectF(35.719, 30.163, 34.66, 4.233),
                  value, Qt::AlignLeft)
        .setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    band.label(QStringLiteral("ppLabel25"), QStringLiteral("R01"), QRectF(placement.codeLabelX, 30.427, 7.112, 4.657),
               R01BandBuilder::arial(11, Style::Bold), Qt::AlignRight, true);
    // The box is only 0.794 wide, far too narrow for a text at 8 points, so the value depends on
    // auto size to be shown in full.
    band.dataText(QStringLiteral("ppDBText21"), QStringLiteral("SIF"), QRectF(270.934, 31.221, 0.794, 3.704),
                  R01BandBuilder::arial(8, Style::Italic), Qt::AlignRight)
        .setAutoSize(true);
}

// Fills the footer of the lot group. The arrays run in step: index 0 is male, 1 female and 2
// total, for the names, the fields, the positions and the widths alike, so they must be reordered
// together.
void R01SharedLayout::addLotTotals(report::Group& group, const R01TotalsPlacement& placement)
{
    report::Band& footer = group.footer();
    R01BandBuilder band(footer);
    // The frame and boxes take the band's own height, 4.763 as build() creates it, so they follow
    // if that changes. The sums do not: they end at 1.323 + 2.91 = 4.233 and need a footer at
    // least that high.
    const double height = footer.height();
    band.shape(QStringLiteral("ppShape6"), QRectF(0, 0, placement.lotFrameWidth, height));
    const char* const boxes[3] = {"ppShape13", "ppShape16", "ppShape17"};
    for (int i = 0; i < 3; ++i)
        band.shape(latin(boxes[i]), QRectF(placement.boxX[i], 0, kTotalsBoxWidth, height));
    const char* const sums[3] = {"ppDBCalc3", "ppDBCalc4", "ppDBCalc5"};
    const char* const fields[3] = {"QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL"};
    const report::FontSpec font = R01BandBuilder::arial(7, Style::Bold);
    for (int i = 0; i < 3; ++i)
        band.sum(latin(sums[i]), latin(fields[i]), QRectF(placement.sumX[i], 1.323, kSumWidths[i], 2.91), font, &group);
}

// Prints the grand totals at the same box and sum positions as the lot totals, so each grand total
// stands under its column, and then places the two legends below them.
void R01SharedLayout::addSummary(report::Band& summary, const R01TotalsPlacement& placement,
                                 report::Pipeline& habilitacoes, report::Pipeline& motivos)
{
    R01BandBuilder band(summary);
    band.rule(QStringLiteral("ppLine6"), QRectF(0, 0, kBandWidth, 0.265), report::LineSide::Top);
    const char* const boxes[3] = {"ppShape14", "ppShape15", "ppShape29"};
    for (int i = 0; i < 3; ++i)
        band.shape(latin(boxes[i]), QRectF(placement.boxX[i], 0, kTotalsBoxWidth, 5.556));
    const char* const sums[3] = {"ppDBCalc1", "ppDBCalc2", "ppDBCalc10"};
    const char* const fields[3] = {"QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL"};
    const report::FontSpec font = R01BandBuilder::arial(9, Style::Bold);
    // With nullptr in place of the group the sums are not reset between lots: two lots of 40 and
    // 25 head print 40 and 25 in their footers and 65 here.
    for (int i = 0; i < 3; ++i)
        band.sum(latin(sums[i]), latin(fields[i]), QRectF(placement.sumX[i], 1.058, kSumWidths[i], 3.969), font,
                 nullptr);
    band.label(QStringLiteral("ppLabel14"), QStringLiteral("Total Geral"),
               QRectF(placement.totalGeralX, 1.323, 16.679, 3.895), font, Qt::AlignRight, true);

    report::SubReport& habilitationLegend = addLegend(summary, kHabilitacoes, 12.435, habilitacoes);
    report::SubReport& reasonLegend = addLegend(summary, kMotivos, 22.225, motivos);
    // The habilitation legend grows with its rows. With a single row its bands add up to 11.906 +
    // 4.763 + 6.085 = 22.754, so from 12.435 it reaches 35.189, past the 22.225 where the second
    // legend is placed. Without this shift the two would print over each other.
    reasonLegend.setShiftRelativeTo(&habilitationLegend);
}

// Works on the report rather than on a band, since it creates the footer band itself. The page
// number ends at 275.696 + 8.202 = 283.898, the length of the rule above it, so the two finish
// flush on the right.
void R01SharedLayout::addPageFooter(report::Report& report)
{
    R01BandBuilder band(report.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 4.233));
    const report::FontSpec font = R01BandBuilder::arial(10);
    band.rule(QStringLiteral("ppLine1"), QRectF(0, 0, 283.898, 0.529), report::LineSide::Top);
    band.label(QStringLiteral("ppLabel2"), QStringLiteral("KESTRAVO Software"), QRectF(0, 0.528, 32.808, 3.704),
               R01BandBuilder::font(QStringLiteral("Verdana"), 9), Qt::AlignLeft, true);
    band.label(QStringLiteral("ppLabel29"), QStringLiteral("Usuário:"), QRectF(65.881, 0.528, 13.081, 4.022), font,
               Qt::AlignLeft, true);
    band.dataText(QStringLiteral("ppDBText22"), QStringLiteral("USUARIO"), QRectF(81.492, 0.528, 43.921, 3.969), font,
                  Qt::AlignLeft);
    band.label(QStringLiteral("ppLabel3"), QStringLiteral("Emissão:"), QRectF(209.286, 0.528, 14.52, 4.022), font,
               Qt::AlignLeft, true);

    // The field ends at 259.557, which leaves it clear of the page caption at 266.171; a longer
    // date and time text has to fit into that space.
    band.systemVariable(QStringLiteral("ppSystemVariable1"), report::SystemVariableKind::DateTime,
                        QRectF(225.69, 0.528, 33.867, 3.969), font, Qt::AlignLeft);
    band.label(QStringLiteral("ppLabel4"), QStringLiteral("Pag.:"), QRectF(266.171, 0.528, 8.202, 4.233), font,
               Qt::AlignLeft, true);
    band.systemVariable(QStringLiteral("ppSystemVariable3"), report::SystemVariableKind::PageNumber,
                        QRectF(275.696, 0.528, 8.202, 4.233), font, Qt::AlignRight);
}

// Each band has to exist before the step that fills it: addColumns writes into both the page
// header and the detail band, so it runs after the detail band is made, and addLotTotals needs the
// group's footer.
void R01SharedLayout::build(report::Report& report, const R01VersionParts& parts, report::Pipeline& habilitacoes,
                            report::Pipeline& motivos)
{
    report::Band& header =
        report.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), parts.headerHeight);
    header.setHeightRule(report::HeightRule::Dynamic);
    addHeaderFrame(header, parts.header);
    parts.addHeaderSides(header);

    // A new group starts when SEQUENCIA_QUEBRA changes from one row to the next, so the rows must
    // arrive sorted by it; otherwise one lot sequence would be split into several groups, each
    // with its own partial totals. The group header has height 0 and takes no space.
    report::Group& group =
        report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("SEQUENCIA_QUEBRA"),
                        QStringLiteral("ppGroupHeaderBand1"), 0, QStringLiteral("ppGroupFooterBand1"), 4.763);
    // Asks for the rows of a lot sequence and their totals to stay on one page rather than be
    // split by a page break.
    group.setKeepTogether(true);

    report::Band& detail =
        report.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), parts.detailHeight);
    detail.setHeightRule(report::HeightRule::Dynamic);
    parts.addColumns(header, detail);

    addLotTotals(group, parts.totals);

    // The height is the end of the second legend's placeholder, 22.225 + 5.027 = 27.252. It is
    // only the starting height: the dynamic rule lets the band grow with the legends.
    report::Band& summary = report.addBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 27.252);
    summary.setHeightRule(report::HeightRule::Dynamic);
    // Takes the same totals placement as the lot footer, which is what keeps both rows of totals
    // in line.
    addSummary(summary, parts.totals, habilitacoes, motivos);

    addPageFooter(report);
}

} // namespace r01
