/*
 * Checks where single texts of the first page land and in which font, against a table of expected
 * positions. Each table row becomes one test, which lays out a single receiving row, finds the
 * text by its exact wording and compares one edge of its box. A separate test covers the font
 * families, which the table does not hold.
 */
#include "layout_TestPages.h"

#include <gtest/gtest.h>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using r01::R01Version;

// Names the side of the text box that stays fixed when the text width changes, so expected
// positions need no knowledge of font metrics.
enum class Edge { Left, Right, Centre };

// Where a text of the first page lands, x in layout millimetres from the left margin.
struct Placement {
    // A row covers one version only; a text expected in both needs two rows, as the title and
    // "R01" have.
    R01Version version;
    const char* text;  // UTF-8
    Edge edge;
    double x;
    double pointSize;
    bool bold;
};

// Sums such as 9.26 + 24.871 are a field's left edge plus its width, giving the right edge 34.131.
// For a centred text half the width is added: 252.148 + 15.346 / 2 = 259.821.
const Placement kPlacements[] = {
    {R01Version::V8, "Monitoramento de Recebimento de Animais - Etapa Curral", Edge::Right, 282.576, 14, true},
    {R01Version::V6, "Monitoramento Diário de Animais - Ocorrências Etapa Curral", Edge::Right, 282.576, 14, true},
    {R01Version::V8, "R01", Edge::Right, 275.287 + 7.112, 11, true},
    {R01Version::V6, "R01", Edge::Right, 275.463 + 7.112, 11, true},
    {R01Version::V8, "Empresa:", Edge::Right, 9.26 + 24.871, 8, true},
    {R01Version::V8, "Data do Abate:", Edge::Right, 34.131, 8, true},
    {R01Version::V8, "14/03/2025", Edge::Left, 35.719, 8, false},
    {R01Version::V6, "1 - Frigorífico Modelo Ltda", Edge::Left, 35.719, 8, false},
    {R01Version::V8, "Serviço de Inspeção Federal - 1234 - Campo Grande-MS", Edge::Right, 271.728, 8, false},
    {R01Version::V6, "Serviço de Inspeção Federal - 1234 - Campo Grande-MS", Edge::Right, 271.728, 8, false},
    {R01Version::V8, "Lote", Edge::Left, 0.794, 9, true},
    {R01Version::V8, "Pecuarista", Edge::Left, 69.359, 9, true},
    {R01Version::V6, "Pecuarista", Edge::Left, 55.69, 9, true},
    {R01Version::V6, "Qtde  -", Edge::Centre, 252.148 + 15.346 / 2, 9, true},
    {R01Version::V8, "ABC1234-MS", Edge::Left, 230.72, 7, false},
    {R01Version::V8, "Total Geral", Edge::Right, 169.831, 9, true},
    {R01Version::V6, "Total Geral", Edge::Right, 146.812, 9, true},
    {R01Version::V8, "KESTRAVO Software", Edge::Left, 0, 9, false},
    {R01Version::V6, "Usuário:", Edge::Left, 65.881, 10, false},
    {R01Version::V6, "OPERADOR", Edge::Left, 81.492, 10, false},
    {R01Version::V8, "Pag.:", Edge::Left, 266.171, 10, false},
};

class LayoutPlacement : public ::testing::TestWithParam<Placement> {
protected:
    layouttest::CLocaleScope locale_;
};

TEST_P(LayoutPlacement, TextLandsWhereTheLayoutPutsIt)
{
    const Placement& placement = GetParam();
    // Lot 7 with 3 boi and 2 vaca. The other columns keep the defaults of Receiving, which is
    // where the plate "ABC1234-MS" in the table comes from.
    LayoutRun run(placement.version, {{7, 3, 2}});
    const auto document = run.generate();
    // The table holds UTF-8 bytes, and accented titles match only after decoding.
    const QString text = QString::fromUtf8(placement.text);
    const report::TextPrimitive* found = layouttest::findText(document->page(0), text);
    // Stops this case here, since the lines below read through the pointer.
    ASSERT_NE(found, nullptr) << placement.text;
    EXPECT_EQ(found->font.pointSize, placement.pointSize);
    EXPECT_EQ(found->font.bold, placement.bold);
    const double at = placement.edge == Edge::Left    ? found->box.left()
                      : placement.edge == Edge::Right ? found->box.right()
                                                      : found->box.center().x();
    EXPECT_NEAR(at, kMargin + placement.x, 0.001) << placement.text;
}

// No name function is given, so gtest numbers the cases from 0 in table order. The text streamed
// into the failure messages tells which row failed.
INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutPlacement, ::testing::ValuesIn(kPlacements));

TEST(LayoutPlacementFonts, FooterCreditIsVerdanaAndDetailsAreArialSeven)
{
    // A plain TEST has no fixture to hold the locale, so it is set here.
    layouttest::CLocaleScope locale;
    LayoutRun run(R01Version::V8, {{7, 3, 2}});
    const auto document = run.generate();
    const report::Page& page = document->page(0);
    EXPECT_EQ(layouttest::findText(page, "KESTRAVO Software")->font.family, "Verdana");
    const auto* plate = layouttest::findText(page, "ABC1234-MS");
    EXPECT_EQ(plate->font.family, "Arial");
    EXPECT_EQ(plate->font.pointSize, 7);
    EXPECT_FALSE(plate->font.bold);
}

} // namespace
