#include "TestPages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using layouttest::Receiving;
using r01::R01Version;

// Printable height 197.3 less the footer of 4.233.
constexpr double kFooterTop = kMargin + 197.3 - 4.233;

class LayoutPaging : public ::testing::TestWithParam<R01Version> {
protected:
    layouttest::CLocaleScope locale_;
};

std::vector<Receiving> lotsOf(int lots, int rowsPerLot)
{
    std::vector<Receiving> rows;
    for (int lot = 1; lot <= lots; ++lot) {
        for (int row = 1; row <= rowsPerLot; ++row) {
            Receiving receiving{.lot = lot, .boi = 1, .vaca = 2};
            receiving.gta = QStringLiteral("L%1R%2").arg(lot).arg(row);
            rows.push_back(receiving);
        }
    }
    return rows;
}

TEST_P(LayoutPaging, NumbersEveryPageInItsFooter)
{
    LayoutRun run(GetParam(), lotsOf(20, 3));
    const auto document = run.generate();
    ASSERT_GE(document->pageCount(), 3);
    for (int i = 0; i < document->pageCount(); ++i) {
        const report::Page& page = document->page(i);
        EXPECT_EQ(page.number, i + 1);
        // Footer texts in Arial 10: user caption, user, page caption, page number.
        EXPECT_EQ(layouttest::textsInFont(page, 10, false),
                  QStringList({"Usuário:", "OPERADOR", "Pag.:", QString::number(i + 1)}))
            << "page " << i + 1;
        const auto* number = layouttest::findTexts(page, QString::number(i + 1)).back();
        EXPECT_NEAR(number->box.right(), kMargin + 275.696 + 8.202, 0.01); // right-aligned in its box
        EXPECT_NE(layouttest::findText(page, "KESTRAVO Software"), nullptr);
        EXPECT_NE(layouttest::findText(page, "Lote"), nullptr); // the column headings on every page
    }
}

TEST_P(LayoutPaging, ReportWithoutRowsIsOneBlankPage)
{
    LayoutRun run(GetParam(), {}, {{.prioridade = 1, .sigla = "UE", .descricao = "União Europeia", .qtde = 3}},
                  {{.motivo = 5, .descricao = "Contusão", .qtde = 1}});
    const auto document = run.generate();
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_TRUE(document->page(0).primitives.empty());
}

TEST_P(LayoutPaging, LotThatDoesNotFitTheRestOfAPageStartsTheNext)
{
    // Lots of 4 rows (version 8) or 3 rows (version 6) leave more than a row free at the end of
    // the first page without the next lot fitting there.
    const int rowsPerLot = GetParam() == R01Version::V8 ? 4 : 3;
    LayoutRun run(GetParam(), lotsOf(12, rowsPerLot));
    const auto document = run.generate();
    ASSERT_GE(document->pageCount(), 2);

    std::map<int, std::set<int>> pagesOfLot;
    for (int i = 0; i < document->pageCount(); ++i) {
        for (int lot = 1; lot <= 12; ++lot) {
            for (int row = 1; row <= rowsPerLot; ++row) {
                if (layouttest::findText(document->page(i), QStringLiteral("L%1R%2").arg(lot).arg(row)))
                    pagesOfLot[lot].insert(i);
            }
        }
    }
    for (int lot = 1; lot <= 12; ++lot)
        EXPECT_EQ(pagesOfLot[lot].size(), 1u) << "lot " << lot << " is split across pages";

    // The first page ended with room for at least one more row: the next lot moved whole.
    double lowest = 0;
    for (const report::Primitive& primitive : document->page(0).primitives) {
        if (const auto* rect = std::get_if<report::RectPrimitive>(&primitive); rect && rect->rect.bottom() < kFooterTop)
            lowest = std::max(lowest, rect->rect.bottom());
    }
    const auto lotRules = layouttest::verticalLinesAt(document->page(0), kMargin + 7.937);
    ASSERT_FALSE(lotRules.empty());
    const double rowHeight = lotRules.front()->to.y() - lotRules.front()->from.y();
    EXPECT_GT(kFooterTop - lowest, rowHeight);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutPaging, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
