/*
 * Checks where single texts land on the first page, and in which font size and weight, against a
 * table of expected positions. Each table row becomes one test, which generates a one-row report
 * in the given version, finds the text by its exact content and compares one edge of its box.
 * Positions are in millimetres from the left margin, and kMargin is added just before comparing. A
 * separate test at the end covers font families, which the table doesn't hold.
 */
#include "TestPages.h"

#include <gtest/gtest.h>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using r01::R01Version;

// Names the part of the text's box that is compared. It should follow the text's alignment: the
// aligned edge stays put when the text's measured width changes, while the opposite one moves.
enum class Edge { Left, Right, Centre };

// Where a text of the first page lands, x in layout millimetres from the left margin.
struct Placement {
    // Versions place the same text differently, so a row holds for one version; "Pecuarista"
    // starts at 69.359 in V8 and at 55.69 in V6.
    R01Version version;
    // Decoded with fromUtf8 before the search, which the accented letters need.
    const char* text; // UTF-8
    Edge edge;
    // For a right edge this is left plus width: "Empresa:" gives 9.26 + 24.871 = 34.131, the edge
    // "Data do Abate:" shares. For a centre it is left plus half the width: 252.148 + 15.346 / 2 =
    // 259.821.
    double x;
    double pointSize;
    bool bold;
};

// clang-format off
const Placement kPlacements[] = {
    {.version = R01Version::V8, .text = "Monitoramento de Recebimento de Animais - Etapa Curral",
     .edge = Edge::Right, .x = 282.576, .pointSize = 14, .bold = true},
    {.version = R01Version::V6, .text = "Monitoramento Diário de Animais - Ocorrências Etapa Curral",
     .edge = Edge::Right, .x = 282.576, .pointSize = 14, .bold = true},
    {.version = R01Version::V8, .text = "R01",
     .edge = Edge::Right, .x = 275.287 + 7.112, .pointSize = 11, .bold = true},
    {.version = R01Version::V6, .text = "R01",
     .edge = Edge::Right, .x = 275.463 + 7.112, .pointSize = 11, .bold = true},
    {.version = R01Version::V8, .text = "Empresa:",
     .edge = Edge::Right, .x = 9.26 + 24.871, .pointSize = 8, .bold = true},
    {.version = R01Version::V8, .text = "Data do Abate:",
     .edge = Edge::Right, .x = 34.131, .pointSize = 8, .bold = true},
    {.version = R01Version::V8, .text = "14/03/2025",
     .edge = Edge::Left, .x = 35.719, .pointSize = 8, .bold = false},
    {.version = R01Version::V6, .text = "1 - Frigorífico Modelo Ltda",
     .edge = Edge::Left, .x = 35.719, .pointSize = 8, .bold = false},
    {.version = R01Version::V8, .text = "Serviço de Inspeção Federal - 1234 - Campo Grande-MS",
     .edge = Edge::Right, .x = 271.728, .pointSize = 8, .bold = false},
    {.version = R01Version::V6, .text = "Serviço de Inspeção Federal - 1234 - Campo Grande-MS",
     .edge = Edge::Right, .x = 271.728, .pointSize = 8, .bold = false},
    {.version = R01Version::V8, .text = "Lote",
     .edge = Edge::Left, .x = 0.794, .pointSize = 9, .bold = true},
    {.version = R01Version::V8, .text = "Pecuarista",
     .edge = Edge::Left, .x = 69.359, .pointSize = 9, .bold = true},
    {.version = R01Version::V6, .text = "Pecuarista",
     .edge = Edge::Left, .x = 55.69, .pointSize = 9, .bold = true},
    {.version = R01Version::V6, .text = "Qtde  -",
     .edge = Edge::Centre, .x = 252.148 + 15.346 / 2, .pointSize = 9, .bold = true},
    {.version = R01Version::V8, .text = "ABC1234-MS",
     .edge = Edge::Left, .x = 230.72, .pointSize = 7, .bold = false},
    {.version = R01Version::V8, .text = "Total Geral",
     .edge = Edge::Right, .x = 169.831, .pointSize = 9, .bold = true},
    {.version = R01Version::V6, .text = "Total Geral",
     .edge = Edge::Right, .x = 146.812, .pointSize = 9, .bold = true},
    {.version = R01Version::V8, .text = "KESTRAVO Software",
     .edge = Edge::Left, .x = 0, .pointSize = 9, .bold = false},
    {.version = R01Version::V6, .text = "Usuário:",
     .edge = Edge::Left, .x = 65.881, .pointSize = 10, .bold = false},
    {.version = R01Version::V6, .text = "OPERADOR",
     .edge = Edge::Left, .x = 81.492, .pointSize = 10, .bold = false},
    {.version = R01Version::V8, .text = "Pag.:",
     .edge = Edge::Left, .x = 266.171, .pointSize = 10, .bold = false},
};
// clang-format on

class LayoutPlacement : public ::testing::TestWithParam<Placement> {
protected:
    // Spans the whole test body, so generating and comparing happen under the same locale.
    layouttest::CLocaleScope locale_;
};

// The row sets just lot and quantities; the other texts come from Receiving's defaults and the
// constants in valueOf, so changing those means changing the table too.
TEST_P(LayoutPlacement, TextLandsWhereTheLayoutPutsIt)
{
    const Placement& placement = GetParam();
    LayoutRun run(placement.version, {{.lot = 7, .boi = 3, .vaca = 2}});
    const auto document = run.generate();
    const QString text = QString::fromUtf8(placement.text);
    const report::TextPrimitive* found = layouttest::findText(document->page(0), text);
    // Stops this table row before the pointer is used; the other rows are separate tests and still
    // run.
    ASSERT_NE(found, nullptr) << placement.text;
    EXPECT_EQ(found->font.pointSize, placement.pointSize);
    EXPECT_EQ(found->font.bold, placement.bold);
    const double at = placement.edge == Edge::Left ? found->box.left()
        : placement.edge == Edge::Right            ? found->box.right()
                                                   : found->box.center().x();
    // The tolerance is a thousandth of a millimetre, the precision of the table's own numbers.
    EXPECT_NEAR(at, kMargin + placement.x, 0.001) << placement.text;
}

// No name generator is given, so tests are numbered by table position, and inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutPlacement, ::testing::ValuesIn(kPlacements));

TEST(LayoutPlacementFonts, FooterCreditIsVerdanaAndDetailsAreArialSeven)
{
    // A plain TEST has no fixture to hold the locale scope, so it is a local, declared first to
    // outlive the run.
    layouttest::CLocaleScope locale;
    LayoutRun run(R01Version::V8, {{.lot = 7, .boi = 3, .vaca = 2}});
    const auto document = run.generate();
    const report::Page& page = document->page(0);
    EXPECT_EQ(layouttest::findText(page, "KESTRAVO Software")->font.family, "Verdana");
    const auto* plate = layouttest::findText(page, "ABC1234-MS");
    EXPECT_EQ(plate->font.family, "Arial");
    EXPECT_EQ(plate->font.pointSize, 7);
    EXPECT_FALSE(plate->font.bold);
}

} // namespace
