/*
 * Checks the text that dates and large sums turn into on the page, and that a wide sum stays
 * inside its column. One test prints the same row under several locales and compares the pages
 * with each other. The other forces five-digit totals and measures the box of the widest one. Both
 * find texts by position, so the geometry constants below must match the layout of the version
 * under test.
 */
#include "TestPages.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using layouttest::Receiving;
using r01::R01Version;

// Horizontal positions and widths in layout millimetres. They differ between the versions, and
// kMargin must be added before comparing them with a page coordinate.
struct VersionGeometry {
    double arrivalX; // ppDBMemo4, centred
    double arrivalWidth;
    double totalBoxX; // ppShape29, box of the grand total
    double totalX; // ppDBCalc10 and ppDBCalc5, right-aligned
};

VersionGeometry geometryOf(R01Version version)
{
    if (version == R01Version::V8)
        return {.arrivalX = 25.407, .arrivalWidth = 25.522, .totalBoxX = 196.586, .totalX = 198.703};
    return {.arrivalX = 21.696, .arrivalWidth = 20.902, .totalBoxX = 173.567, .totalX = 175.684};
}

constexpr double kEmissionX = 225.69; // ppSystemVariable1
constexpr double kTotalWidth = 8.467;

// The first page's texts, the emission date and time (the clock's) apart.
struct FirstPage {
    QStringList texts;
    QString emission;
    QString arrival; // the lines of the one row's arrival memo, joined by a blank
};

// The locale object comes first and lives until the return, so both the building of the layout and
// the printing run under it.
FirstPage firstPageUnder(R01Version version, const char* localeName)
{
    const layouttest::LocaleScope locale{QLocale(QLatin1String(localeName))};
    LayoutRun run(version, {{.lot = 1, .boi = 3, .vaca = 2}});
    run.layout.setImprimiDataEmissao(true);
    const auto document = run.generate();
    const VersionGeometry geometry = geometryOf(version);
    FirstPage page;
    QStringList arrivalLines;
    for (const auto* text : layouttest::texts(document->page(0))) {
        // The emission text is known only by its left edge, 6.35 + 225.69 = 232.04 mm on the page.
        // It is kept out of texts because the clock changes between two runs, which would make
        // equal pages compare as different.
        if (std::fabs(text->box.left() - (kMargin + kEmissionX)) < 0.001) {
            page.emission = text->text;
            continue;
        }
        page.texts.append(text->text);
        // A centred memo keeps its centre whatever its text width: for V8 that is 6.35 + 25.407 +
        // 12.761 = 44.518 mm. Size 7 leaves out the column title above it.
        const double centre = kMargin + geometry.arrivalX + geometry.arrivalWidth / 2;
        if (text->font.pointSize == 7 && std::fabs(text->box.center().x() - centre) < 0.01)
            arrivalLines.append(text->text);
    }
    page.arrival = arrivalLines.join(QLatin1Char(' '));
    return page;
}

class LayoutValueText : public ::testing::TestWithParam<R01Version> {};

TEST_P(LayoutValueText, DatesPrintInTheModulesFormatWhateverTheLocale)
{
    const FirstPage brazil = firstPageUnder(GetParam(), "pt_BR");
    EXPECT_EQ(brazil.arrival, QStringLiteral("13/03/2025 18:30:00"));
    EXPECT_TRUE(brazil.texts.contains(QStringLiteral("14/03/2025")));
    const QRegularExpression emission(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    // These locales disagree on field order and separators: en_US puts the month first, de_DE uses
    // dots. The emission time can only be matched against a pattern, as its value is the clock's.
    for (const char* name : {"C", "en_US", "en_GB", "de_DE", "pt_BR"}) {
        const FirstPage page = firstPageUnder(GetParam(), name);
        EXPECT_EQ(page.texts, brazil.texts) << name;
        EXPECT_TRUE(emission.match(page.emission).hasMatch()) << name << ": " << page.emission.toStdString();
    }
}

// Lot 1 sums to five digits in every column; the grand total of the "Total" column, 23022,
// is wider than its 8.467 mm box in Arial 9 bold.
TEST_P(LayoutValueText, FiveDigitLotAndGrandTotalsPrintWholeInsideTheirColumnBox)
{
    const layouttest::CLocaleScope locale;
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 12000, .vaca = 11000}, {.lot = 2, .boi = 10, .vaca = 12}});
    const auto document = run.generate();
    ASSERT_EQ(document->pageCount(), 1);
    const report::Page& page = document->page(0);
    EXPECT_EQ(layouttest::textsInFont(page, 7, true), QStringList({"12000", "11000", "23000", "10", "12", "22"}));
    const QStringList bold9 = layouttest::textsInFont(page, 9, true);
    EXPECT_EQ(bold9.mid(bold9.size() - 4), QStringList({"Total Geral", "12010", "11012", "23022"}));

    const VersionGeometry geometry = geometryOf(GetParam());
    const auto grand = layouttest::findTexts(page, QStringLiteral("23022"));
    ASSERT_EQ(grand.size(), 1u);
    // A text that fitted its box would make the two checks below prove nothing.
    EXPECT_GT(grand.front()->box.width(), kTotalWidth) << "the case must be wider than its box";
    EXPECT_NEAR(grand.front()->box.right(), kMargin + geometry.totalX + kTotalWidth, 0.001);
    // Right-aligned text grows to the left. In V8 it ends at 213.52 mm and the column's box starts
    // at 202.936 mm, which leaves 10.584 mm for the number.
    EXPECT_GT(grand.front()->box.left(), kMargin + geometry.totalBoxX) << "it stays inside the column's box";
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutValueText, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
