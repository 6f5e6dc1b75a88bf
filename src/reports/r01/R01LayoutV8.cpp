/*
 * Describes version 8's page as a column table and placements in millimetres, and passes them to
 * the shared layout builder together with two functions for the header sides and the columns. The
 * detail row is built in layers: a white-filled frame, the column grid over it, then the two outer
 * rules. Frame and outer rules are both always created, and R01Layout finds them by name to show
 * one or the other, so their names must stay as spelled here.
 */
#include "reports/r01/R01LayoutV8.h"

#include "reports/r01/R01BandBuilder.h"
#include "reports/r01/R01ColumnGrid.h"
#include "reports/r01/R01SharedLayout.h"

#include "report/model/Report.h"

namespace r01 {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
// The single-line fields use these two, while the memos use the alignments without a vertical
// flag.
constexpr Qt::Alignment kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

using Kind = R01CellKind;

// caption, x, width, alignment, wraps, fixed size | heading box | item, kind, field, text box,
// alignment | rules on the right
// clang-format off
const R01Column kColumns[] = {
    {"Lote", 0.794, 6.615, kLeft, false, false, 0, 7.938,
     "ppDBText1", Kind::DataText, "SEQUENCIA", {1.058, 0.53, 5.559, 3.472}, kRightMiddle, "ppLine2", 7.937},
    {"Curral", 11.42, 9.26, kLeft, false, false, 7.673, 24.607,
     "ppDBMemo2", Kind::Memo, "CURRAL", {8.467, 0.53, 14.03, 3.44}, kCentre, "ppLine20", 24.616},
    {"Data de Chegada", 25.727, 24.749, kLeft, false, false, 24.343, 51.86,
     "ppDBMemo4", Kind::Memo, "DATA_CHEGADA", {25.407, 0.53, 25.522, 3.44}, kCentre, "ppLine10", 51.86},
    {"Pecuarista", 69.359, 18.785, kLeft, false, false, 51.595, 103.179,
     "ppDBMemo5", Kind::Memo, "PECUARISTA", {52.654, 0.795, 48.145, 3.44}, kCentre, "ppLine7", 103.188},
    {"Propriedade Rural", 108.285, 27.517, kCentre, false, false, 103.188, 141.023,
     "ppDBMemo6", Kind::Memo, "PROPRIEDADE", {104.775, 0.795, 34.66, 3.44}, kCentre, "ppLine21", 141.024},
    {"Cidade", 151.765, 10.583, kCentre, false, false, 141.024, 174.097,
     "ppDBMemo7", Kind::Memo, "CIDADE", {141.817, 0.795, 30.956, 3.44}, kCentre, "ppLine22", 174.097},
    {"Macho", 174.626, 10.054, kCentre, true, false, 173.832, 185.474,
     "ppDBText2", Kind::DataText, "QUANTIDADE_BOI", {174.626, 0.53, 10.054, 3.44}, kRightMiddle, "ppLine3", 185.474},
    {"Fêmea", 186.003, 10.319, kCentre, true, false, 185.209, 196.851,
     "ppDBText14", Kind::DataText, "QUANTIDADE_VACA", {186.003, 0.53, 10.319, 3.44}, kRightMiddle, "ppLine9", 196.851},
    {"Total", 197.644, 9.525, kCentre, true, false, 196.586, 208.228,
     "ppDBText20", Kind::DataText, "QUANTIDADE_TOTAL", {198.703, 0.53, 8.467, 3.44}, kRightMiddle, "ppLine11", 208.228},
    {"Habilitação", 209.776, 17.018, kCentre, true, false, 207.963, 228.601,
     "ppDBText7", Kind::DataText, "SIGLA", {208.757, 0.53, 19.05, 3.429}, kLeftMiddle, "ppLine12", 228.605},
    {"Placa Veiculo", 229.899, 20.862, kCentre, true, true, 228.336, 252.678,
     "ppDBText3", Kind::DataText, "placa_caminhao", {230.72, 0.53, 19.05, 3.429}, kLeftMiddle, "ppLine8", 252.68,
     "ppLine13", 252.69},
    // Closed on the right by ppLineRigth, which only "Por Faixa" shows.
    {"GTA", 253.212, 29.886, kCentre, true, false, 252.417, 284.42,
     "ppDBMemo1", Kind::StretchingMemo, "GTA", {255.059, 0.53, 28.046, 3.472}, kLeft},
};
// clang-format on

constexpr R01HeadingRow kHeadings = {41.01, 6.607, 42.337};

// Built on the first call and kept, because the title is made at run time.
const R01HeaderPlacement& headerPlacement()
{
    static const R01HeaderPlacement placement = {R01LayoutV8::title(), 141.288, 141.288, 273.404, 275.287};
    return placement;
}

// The triples are the left edges of the heading boxes and of the text boxes for Macho, Fêmea and
// Total, copied from the table: Macho's box starts at 173.832 and its text at 174.626. A column
// moved in the table must be moved here as well.
constexpr R01TotalsPlacement kTotals = {284.035, {173.832, 185.209, 196.586}, {174.626, 186.003, 198.703}, 153.152};

void addHeaderSides(report::Band& header)
{
    R01BandBuilder headerItems(header);
    headerItems.shape(QStringLiteral("ppShape32"), QRectF(284.3, 36.076, 0.133, 11.287));
    headerItems.shape(QStringLiteral("ppShape33"), QRectF(0, 36.242, 0.133, 11.255));
}

void addColumns(report::Band& header, report::Band& detail)
{
    // Beneath every other item of the row, so the white fill hides nothing.
    R01BandBuilder detailItems(detail);
    // The height is written out and has to match the detailHeight given in build, whereas the
    // column rules read theirs from the band. Stretching keeps the frame around the row when a
    // long GTA list makes the band taller.
    detailItems.shape(QStringLiteral("ppLineDivideGTA"), QRectF(0, 0, 284.035, 5.027), Qt::black, Qt::white)
        .setStretchWithBand(true);
    // Has to follow the frame: items added before it would lie under its white fill.
    R01ColumnGrid::add(header, detail, kHeadings, kColumns);
    // The width equals the right edge, so the box starts at 0 and the rule closes the row on the
    // left.
    detailItems.columnRule(QStringLiteral("ppLineLeft"), 0.263, 0.263);
    // The box runs from 284.3 - 0.265 = 284.035, exactly where the frame ends, so the row's right
    // edge stays in nearly the same place in either listing mode.
    detailItems.columnRule(QStringLiteral("ppLineRigth"), 284.3, 0.265);
}

} // namespace

QString R01LayoutV8::title()
{
    return QStringLiteral("Monitoramento de Recebimento de Animais - Etapa Curral");
}

// The table outlives every caller, so the span stays valid. A column may carry two rules, as Placa
// Veiculo does at 252.68 and 252.69, or none, as GTA does; its right edge comes from the frame or
// from ppLineRigth, depending on the listing mode.
std::span<const R01Column> R01LayoutV8::columns()
{
    return kColumns;
}

void R01LayoutV8::build(report::Report& report, report::Pipeline& habilitacoes, report::Pipeline& motivos)
{
    // The header leaves a little room under the heading row, which ends at 41.01 + 6.607 = 47.617.
    // The detail height must be in force before addColumns runs, because the column rules copy it
    // from the band.
    const R01VersionParts parts = {.headerHeight = 47.89,
                                   .header = headerPlacement(),
                                   .detailHeight = 5.027,
                                   .totals = kTotals,
                                   .addHeaderSides = addHeaderSides,
                                   .addColumns = addColumns};
    R01SharedLayout::build(report, parts, habilitacoes, motivos);
}

} // namespace r01
