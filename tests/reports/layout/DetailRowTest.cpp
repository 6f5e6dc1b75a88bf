/*
 * Checks the detail row of the R01 report as it lands on the page: long values wrap, the row
 * grows, and the rules or frames around it keep up. A test fills Receiving rows, runs them through
 * a LayoutRun for one version and searches the first page for texts, lines and rectangles by
 * position. Columns are found by their x plus the page margin, so the positions here have to match
 * the layout. In version 8 the listing mode also decides whether rows get a white frame or side
 * rules.
 */
#include "TestPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using layouttest::Receiving;
using r01::R01GtaListing;
using r01::R01Version;

// The tests put wrapped lines together again with one space between them, so the long values must
// have single spaces between words to come out equal.
const QString kLongGta = QStringLiteral(
    "102030 a 102045, 102050 a 102061, 102070, 102072 a 102080, 102095 a 102099, 103001 a 103020, 104500");
const QString kLongPecuarista =
    QStringLiteral("Agropecuária Santa Cruz do Rio Pardo e Outros Sócios Participações Ltda");

class LayoutDetailRow : public ::testing::Test {
protected:
    // A member, so that the locale scope is in force from before the test body until after it.
    layouttest::CLocaleScope locale_;
};

// Text lines whose box starts or is centred at a column's x (page coordinates).
std::vector<const report::TextPrimitive*> linesStartingAt(const report::Page& page, double x)
{
    std::vector<const report::TextPrimitive*> result;
    for (const auto* text : layouttest::texts(page)) {
        // Positions are computed in floating point, so they are compared within 0.01 and not for
        // equality.
        if (std::fabs(text->box.left() - x) < 0.01)
            result.push_back(text);
    }
    return result;
}

// Finds centred lines by the middle of the column, since the left edge of such a line may vary
// with its text. For a column at 52.654 with width 48.145 the middle is 76.7265 from the margin.
// The font size of 7 keeps out texts of another size that share the same middle.
std::vector<const report::TextPrimitive*> linesCentredIn(const report::Page& page, double left, double width)
{
    std::vector<const report::TextPrimitive*> result;
    for (const auto* text : layouttest::texts(page)) {
        if (std::fabs(text->box.center().x() - (left + width / 2)) < 0.01 && text->font.pointSize == 7)
            result.push_back(text);
    }
    return result;
}

// Positive only for a line drawn downwards. The tests rely on that direction when they take
// from.y() as the top of the row.
double length(const report::LinePrimitive* line)
{
    return line->to.y() - line->from.y();
}

// In version 8 the GTA list wraps in full and sets the height of the row, while the raiser's name
// is cut to one line.
TEST_F(LayoutDetailRow, V8LongGtaListStretchesTheRowAndItsRulesWhileFixedMemosKeepOneLine)
{
    Receiving row{.lot = 1, .boi = 3, .vaca = 2};
    row.gta = kLongGta;
    row.pecuarista = kLongPecuarista;
    LayoutRun run(R01Version::V8, {row});
    // The side rules at 0.263 and 284.3 are drawn in this mode only; the other mode of version 8
    // frames the rows instead.
    run.layout.setGtaListing(R01GtaListing::PorFaixa);
    const auto document = run.generate();
    const report::Page& page = document->page(0);

    const auto gtaLines = linesStartingAt(page, kMargin + 255.059);
    ASSERT_GE(gtaLines.size(), 3u);
    QStringList gtaText;
    for (const auto* line : gtaLines)
        gtaText.append(line->text);
    // Joined, the lines give the whole list, so nothing was lost at a line break.
    EXPECT_EQ(gtaText.join(QLatin1Char(' ')), kLongGta);

    const auto pecuarista = linesCentredIn(page, kMargin + 52.654, 48.145);
    ASSERT_EQ(pecuarista.size(), 1u);
    // The one line is a true beginning of the name: it starts like it and is shorter.
    EXPECT_TRUE(kLongPecuarista.startsWith(pecuarista.front()->text));
    EXPECT_LT(pecuarista.front()->text.size(), kLongPecuarista.size());

    // Column rules and side rules run the full height of the stretched row.
    const auto loteRule = layouttest::verticalLinesAt(page, kMargin + 7.937);
    ASSERT_EQ(loteRule.size(), 1u);
    const double rowTop = loteRule.front()->from.y();
    const double rowHeight = length(loteRule.front());
    // The margin of 2 keeps a small rounding difference from passing as a stretched row.
    EXPECT_GT(rowHeight, 5.027 + 2);
    // The rule must reach the bottom of the last GTA line, or the text would hang out of the row.
    EXPECT_GE(rowTop + rowHeight, gtaLines.back()->box.bottom() - 0.01);
    // The rule at 7.937 gives the top and height that the others must share. 252.68 and 252.69 are
    // just 0.01 apart, and each lookup must still find a single rule.
    for (double x :
         {0.263, 24.616, 51.86, 103.188, 141.024, 174.097, 185.474, 196.851, 208.228, 228.605, 252.68, 252.69, 284.3}) {
        const auto rules = layouttest::verticalLinesAt(page, kMargin + x);
        ASSERT_EQ(rules.size(), 1u) << "rule at " << x;
        EXPECT_NEAR(rules.front()->from.y(), rowTop, 0.001) << "rule at " << x;
        EXPECT_NEAR(length(rules.front()), rowHeight, 0.001) << "rule at " << x;
    }
}

// Version 6 wraps the raiser's name where version 8 cuts it, and does so in both listing modes.
TEST_F(LayoutDetailRow, V6EveryMemoStretchesAndTheAlwaysPrintedSideRulesFollow)
{
    Receiving row{.lot = 1, .boi = 3, .vaca = 2};
    row.pecuarista = kLongPecuarista;
    row.motivoNc = QStringLiteral("2 - Contusão grave no traseiro; 1 - Fratura de membro anterior; 3 - Hematoma");
    for (R01GtaListing listing : {R01GtaListing::PorFaixa, R01GtaListing::TodaNumeracao}) {
        LayoutRun run(R01Version::V6, {row});
        run.layout.setGtaListing(listing);
        const auto document = run.generate();
        const report::Page& page = document->page(0);

        const auto pecuarista = linesCentredIn(page, kMargin + 46.567, 32.808);
        ASSERT_GE(pecuarista.size(), 2u);
        QStringList joined;
        for (const auto* line : pecuarista)
            joined.append(line->text);
        EXPECT_EQ(joined.join(QLatin1Char(' ')), kLongPecuarista);
        // The text of the non-conformity starts at the left edge of its column, so it is found by
        // its start and not by its middle.
        EXPECT_GE(linesStartingAt(page, kMargin + 245.798).size(), 2u);

        const auto left = layouttest::verticalLinesAt(page, kMargin + 0.265);
        const auto right = layouttest::verticalLinesAt(page, kMargin + 284.428);
        ASSERT_EQ(left.size(), 1u);
        ASSERT_EQ(right.size(), 1u);
        EXPECT_GT(length(left.front()), 8.202);
        EXPECT_NEAR(length(right.front()), length(left.front()), 0.001);
        EXPECT_GE(left.front()->from.y() + length(left.front()), pecuarista.back()->box.bottom() - 0.01);
        // No white frame in either mode, unlike version 8, which frames its rows under
        // TodaNumeracao.
        EXPECT_TRUE(layouttest::rectsFilled(page, Qt::white).empty());
    }
}

// A version 6 memo of the detail row: a long value makes it wrap and the row grow with it.
struct MemoCase {
    // Used unchanged as the test's name, so it must be letters, digits and underscores:
    // "non_conformity", not "non-conformity".
    const char* name;
    // Measured from the page margin; the test adds kMargin.
    double x;
    double width;
    // Chooses the lookup: by the middle of the column when true, by its left edge when false. The
    // width matters only for the first.
    bool centred;
    // The text expected on the page, which must be long enough to need two lines in its column.
    QString value;
    // Puts the value into the row. The arrival takes no text: it sets a QDateTime and ignores the
    // string, and value holds what that time looks like when printed.
    std::function<void(Receiving&, const QString&)> set;
};

class LayoutMemoV6 : public ::testing::TestWithParam<MemoCase> {
protected:
    layouttest::CLocaleScope locale_;
};

TEST_P(LayoutMemoV6, StretchesWithItsWholeTextAndTheRowsRulesFollow)
{
    const MemoCase& c = GetParam();
    Receiving row{.lot = 1, .boi = 3, .vaca = 2};
    // Only the memo under test gets a long value, so it alone is meant to account for the height
    // of the row.
    c.set(row, c.value);
    LayoutRun run(R01Version::V6, {row});
    const auto document = run.generate();
    const report::Page& page = document->page(0);

    const auto lines = c.centred ? linesCentredIn(page, kMargin + c.x, c.width) : linesStartingAt(page, kMargin + c.x);
    // Two lines at least prove that the value wrapped; without this a value that fits its column
    // would test nothing.
    ASSERT_GE(lines.size(), 2u);
    QStringList joined;
    for (const auto* line : lines)
        joined.append(line->text);
    EXPECT_EQ(joined.join(QLatin1Char(' ')), c.value) << "nothing is cut";
    const auto right = layouttest::verticalLinesAt(page, kMargin + 284.428);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_GT(length(right.front()), 8.202);
    EXPECT_GE(right.front()->from.y() + length(right.front()), lines.back()->box.bottom() - 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMemo, LayoutMemoV6,
    ::testing::Values(
        MemoCase{.name = "corral",
                 .x = 8.467,
                 .width = 9.26,
                 .centred = true,
                 .value = QStringLiteral("C1, C2, C3, C14"),
                 .set = [](Receiving& r, const QString& v) { r.curral = v; }},
        MemoCase{.name = "arrival",
                 .x = 21.696,
                 .width = 20.902,
                 .centred = true,
                 .value = QStringLiteral("13/03/2025 18:30:00"),
                 .set = [](Receiving& r, const QString&) { r.chegada = QDateTime(QDate(2025, 3, 13), QTime(18, 30)); }},
        MemoCase{.name = "raiser",
                 .x = 46.567,
                 .width = 32.808,
                 .centred = true,
                 .value = kLongPecuarista,
                 .set = [](Receiving& r, const QString& v) { r.pecuarista = v; }},
        MemoCase{.name = "property",
                 .x = 81.756,
                 .width = 34.66,
                 .centred = true,
                 .value = QStringLiteral("Fazenda Santa Maria da Serra do Rio Verde Grande"),
                 .set = [](Receiving& r, const QString& v) { r.propriedade = v; }},
        MemoCase{.name = "city",
                 .x = 118.798,
                 .width = 30.956,
                 .centred = true,
                 .value = QStringLiteral("São José do Rio Preto do Sul-SP"),
                 .set = [](Receiving& r, const QString& v) { r.cidade = v; }},
        MemoCase{.name = "gta",
                 .x = 206.375,
                 .width = 37.042,
                 .centred = true,
                 .value = kLongGta,
                 .set = [](Receiving& r, const QString& v) { r.gta = v; }},
        MemoCase{.name = "non_conformity",
                 .x = 245.798,
                 .width = 37.306,
                 .centred = false,
                 .value = QStringLiteral("2 - Contusão grave no traseiro; 1 - Fratura de membro anterior"),
                 .set = [](Receiving& r, const QString& v) { r.motivoNc = v; }}),
    [](const ::testing::TestParamInfo<MemoCase>& testCase) { return std::string(testCase.param.name); });

// What to expect for the three rows of the test: as many frames as rows and no side rules, or the
// other way round.
struct ModeCase {
    R01GtaListing listing;
    std::size_t framedRows;
    std::size_t sideRules;
};

class LayoutGtaListingV8 : public ::testing::TestWithParam<ModeCase> {
protected:
    layouttest::CLocaleScope locale_;
};

// The three rows belong to two lots, and the count goes by row and not by lot. Both outer edges
// are checked, since a rule missing on one side would leave the row open.
TEST_P(LayoutGtaListingV8, FramesRowsOrDrawsSideRules)
{
    LayoutRun run(R01Version::V8,
                  {{.lot = 1, .boi = 3, .vaca = 2}, {.lot = 1, .boi = 1, .vaca = 1}, {.lot = 2, .boi = 4, .vaca = 0}});
    run.layout.setGtaListing(GetParam().listing);
    const auto document = run.generate();
    const report::Page& page = document->page(0);
    const auto frames = layouttest::rectsFilled(page, Qt::white);
    EXPECT_EQ(frames.size(), GetParam().framedRows);
    // The frame takes the place of both side rules: its width of 284.035 is almost the 284.037
    // between the rules at 0.263 and 284.3.
    for (const auto* frame : frames)
        EXPECT_NEAR(frame->rect.width(), 284.035, 0.001);
    EXPECT_EQ(layouttest::verticalLinesAt(page, kMargin + 0.263).size(), GetParam().sideRules);
    EXPECT_EQ(layouttest::verticalLinesAt(page, kMargin + 284.3).size(), GetParam().sideRules);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LayoutGtaListingV8,
    ::testing::Values(ModeCase{.listing = R01GtaListing::TodaNumeracao, .framedRows = 3, .sideRules = 0},
                      ModeCase{.listing = R01GtaListing::PorFaixa, .framedRows = 0, .sideRules = 3}),
    [](const auto& testInfo) {
        return testInfo.param.listing == R01GtaListing::TodaNumeracao ? "TodaNumeracao" : "PorFaixa";
    });

// The modes are read without generating a document, so they come from the construction of the
// layout. The two items looked up by name must be absent from version 6, for which findItem
// answers nullptr.
TEST(LayoutGtaListingDefaults, NewLayoutsStartInTheirWindowsDefaultMode)
{
    layouttest::CLocaleScope locale;
    LayoutRun v8(R01Version::V8, {});
    LayoutRun v6(R01Version::V6, {});
    EXPECT_EQ(v8.layout.gtaListing(), R01GtaListing::TodaNumeracao);
    EXPECT_EQ(v6.layout.gtaListing(), R01GtaListing::PorFaixa);
    EXPECT_EQ(v6.layout.ppRelatorio().findItem("ppLineDivideGTA"), nullptr);
    EXPECT_EQ(v6.layout.ppRelatorio().findItem("ppDBText3"), nullptr);
}

} // namespace
