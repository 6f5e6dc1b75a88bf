/*
 * Describes version 6's page as data, a column table and a few placements in millimetres, and
 * hands it to the shared layout builder with two functions that add what is peculiar to this
 * version. The columns go through R01ColumnGrid, after which the second line of the NC heading and
 * the left side rule are added on top. Many figures repeat one another across the table, the
 * totals and the header, so moving a column means changing them together.
 */
#include "reports/r01/R01LayoutV6.h"

#include "reports/r01/R01BandBuilder.h"
#include "reports/r01/R01ColumnGrid.h"
#include "reports/r01/R01SharedLayout.h"

#include "report/model/Report.h"

namespace r01 {

namespace {

// No vertical flag is given here, unlike version 8, whose single-line fields add AlignVCenter.
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;

using Kind = R01CellKind;

// caption, x, width, alignment, wraps, fixed size | heading box | item, kind, field, text box,
// alignment | rules on the right
// clang-format off
const R01Column kColumns[] = {
    {"Lote", 0.794, 6.615, kLeft, false, false, 0, 7.938,
     "ppDBText1", Kind::DataText, "SEQUENCIA", {1.058, 0, 6.615, 3.472}, kRight, "ppLine2", 7.937},
    {"Curral", 8.467, 9.26, kLeft, false, false, 7.673, 18.521,
     "ppDBMemo2", Kind::StretchingMemo, "CURRAL", {8.467, 0, 9.26, 3.44}, kCentre, "ppLine20", 18.521},
    {"Data de Chegada", 19.935, 24.454, kLeft, false, false, 18.256, 45.773,
     "ppDBMemo4", Kind::StretchingMemo, "DATA_CHEGADA", {21.696, 0, 20.902, 3.44}, kCentre, "ppLine10", 45.773},
    {"Pecuarista", 55.69, 18.785, kLeft, false, false, 45.508, 80.698,
     "ppDBMemo5", Kind::StretchingMemo, "PECUARISTA", {46.567, 0.265, 32.808, 3.44}, kCentre, "ppLine7", 80.434},
    {"Propriedade Rural", 85.859, 27.517, kCentre, false, false, 80.169, 118.004,
     "ppDBMemo6", Kind::StretchingMemo, "PROPRIEDADE", {81.756, 0.265, 34.66, 3.44}, kCentre, "ppLine21", 118.005},
    {"Cidade", 129.336, 10.583, kCentre, false, false, 117.74, 151.078,
     "ppDBMemo7", Kind::StretchingMemo, "CIDADE", {118.798, 0.265, 30.956, 3.44}, kCentre, "ppLine22", 151.078},
    {"Macho", 151.607, 10.054, kCentre, true, false, 150.813, 162.455,
     "ppDBText2", Kind::DataText, "QUANTIDADE_BOI", {151.607, 0, 10.054, 3.44}, kRight, "ppLine3", 162.455},
    {"Fêmea", 162.984, 10.319, kCentre, true, false, 162.19, 173.832,
     "ppDBText14", Kind::DataText, "QUANTIDADE_VACA", {162.984, 0, 10.319, 3.44}, kRight, "ppLine9", 173.832},
    {"Total", 174.625, 9.525, kCentre, true, false, 173.567, 185.209,
     "ppDBText20", Kind::DataText, "QUANTIDADE_TOTAL", {175.684, 0, 8.467, 3.44}, kRight, "ppLine11", 185.209},
    {"Habilitação", 186.757, 17.018, kCentre, true, false, 184.944, 205.582,
     "ppDBText7", Kind::DataText, "SIGLA", {185.738, 0, 19.05, 3.429}, kLeft, "ppLine8", 205.847},
    {"GTA", 206.375, 37.571, kCentre, true, false, 205.317, 245.005,
     "ppDBMemo1", Kind::StretchingMemo, "GTA", {206.375, 0, 37.042, 3.472}, kCentre, "ppLine13", 245.005},
    // Two-line heading: "NC" in the upper half, "Qtde  -" and "Motivo" in an inner box below.
    // Its right rule is the always-printed right side rule.
    {"NC", 262.467, 4.498, kCentre, false, false, 244.74, 284.428,
     "ppDBMemo3", Kind::StretchingMemo, "QTDE_MOTIVO_NC", {245.798, 0, 37.306, 3.44}, kLeft, "ppLine5", 284.428,
     nullptr, 0, 41.804},
};
// clang-format on

constexpr R01HeadingRow kHeadings = {41.01, 11.642, 47.625};

// The title is made at run time, so the placement is built on the first call and kept, rather than
// being a constant like kTotals.
const R01HeaderPlacement& headerPlacement()
{
    static const R01HeaderPlacement placement = {R01LayoutV6::title(), 107.421, 175.155, 273.58, 275.463};
    return placement;
}

constexpr R01TotalsPlacement kTotals = {284.3, {150.813, 162.19, 173.567}, {151.607, 162.984, 175.684}, 130.133};

// Must run after the grid, so that the inner box and its captions lie over the NC heading box. The
// inner box ends at 46.302 + 6.35 = 52.652, the same bottom as the heading row's 41.01 + 11.642,
// and the NC caption above it ends at 41.804 + 3.704 = 45.508, clear of its top edge.
void addNonConformityHeading(report::Band& header)
{
    R01BandBuilder band(header);
    const report::FontSpec font = R01BandBuilder::arial(R01ColumnGrid::kCaptionFontSize, R01BandBuilder::Style::Bold);
    band.shape(QStringLiteral("ppShapeColunaQtdeMotivo"), QRectF(244.475, 46.302, 284.427 - 244.475, 6.35));
    // Keeps its box, which ends at 252.148 + 15.346 = 267.494, just before "Motivo" begins at
    // 268.023.
    band.label(QStringLiteral("ppLabelColunaQtde"), QStringLiteral("Qtde  -"),
               QRectF(252.148, kHeadings.captionTop, 15.346, R01ColumnGrid::kCaptionHeight), font, kCentre, false);
    band.label(QStringLiteral("ppLabelColunaMotivo"), QStringLiteral("Motivo"),
               QRectF(268.023, kHeadings.captionTop, 9.525, R01ColumnGrid::kCaptionHeight), font, kCentre, true);
}

// The sides are very narrow rectangles, not rules. Both end at 33.602 + 19.05 = 52.652, the
// header's full height, and the right one reaches 284.163 + 0.265 = 284.428, where ppLine5
// continues down the detail rows.
void addHeaderSides(report::Band& header)
{
    R01BandBuilder headerItems(header);
    headerItems.shape(QStringLiteral("ppShape33"), QRectF(0, 33.602, 0.265, 19.05));
    headerItems.shape(QStringLiteral("ppShape32"), QRectF(284.163, 33.602, 0.265, 19.05));
}

// The rules take the detail band's height as they are added, so the band must already have its
// height when this runs.
void addColumns(report::Band& header, report::Band& detail)
{
    R01ColumnGrid::add(header, detail, kHeadings, kColumns);
    addNonConformityHeading(header);
    // With the default width the box runs from 0 to 0.265, so this rule closes the row at the
    // page's left edge. Its counterpart on the right, ppLine5, comes from the table.
    R01BandBuilder(detail).columnRule(QStringLiteral("ppLine4"), 0.265);
}

} // namespace

QString R01LayoutV6::title()
{
    return QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral");
}

// The span views a table that lives as long as the program, so callers may keep it. Neighbouring
// heading boxes overlap slightly, as Lote ends at 7.938 and Curral starts at 7.673, which leaves
// no gap between their outlines.
std::span<const R01Column> R01LayoutV6::columns()
{
    return kColumns;
}

void R01LayoutV6::build(report::Report& report, report::Pipeline& habilitacoes, report::Pipeline& motivos)
{
    // The header height equals the bottom of the heading row, 52.652, so a taller heading row
    // needs a taller header too.
    const R01VersionParts parts = {.headerHeight = 52.652,
                                   .header = headerPlacement(),
                                   .detailHeight = 8.202,
                                   .totals = kTotals,
                                   .addHeaderSides = addHeaderSides,
                                   .addColumns = addColumns};
    R01SharedLayout::build(report, parts, habilitacoes, motivos);
}

} // namespace r01
