/*
 * Checks what the R01 layout decides while a document is generated: whether the emission date is
 * printed, and when the logo is loaded. Both versions run the same tests. The tests mostly
 * generate more than once from the same LayoutRun, because a changed flag has to take effect in
 * the next document while a logo load, good or failed, must not be repeated.
 */
#include "TestPages.h"

#include "report/model/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using layouttest::LayoutRun;
using layouttest::Receiving;
using r01::R01Version;

class LayoutEvents : public ::testing::TestWithParam<R01Version> {
protected:
    layouttest::CLocaleScope locale_;
};

// Two rows for each of 24 lots make 48 rows. The tests that need several pages depend on this
// being enough for more than one.
std::vector<Receiving> threePagesOfLots()
{
    std::vector<Receiving> rows;
    for (int lot = 1; lot <= 24; ++lot) {
        rows.push_back({.lot = lot, .boi = 1, .vaca = 1});
        rows.push_back({.lot = lot, .boi = 2, .vaca = 0});
    }
    return rows;
}

// Counts the pages that show the label with a date after it. A label without its date is reported
// as a failure and not just left out of the count, so it cannot pass for a page with the items
// hidden.
std::size_t pagesWithEmission(const report::Document& document)
{
    std::size_t count = 0;
    for (const report::Page& page : document.pages()) {
        const QStringList footer = layouttest::textsInFont(page, 10, false);
        const bool shown = footer.contains("Emissão:");
        // The date and time stand between "Emissão:" and "Pag.:".
        if (shown && footer.indexOf("Pag.:") == footer.indexOf("Emissão:") + 2
            && !footer[footer.indexOf("Emissão:") + 1].isEmpty())
            ++count;
        else if (shown)
            ADD_FAILURE() << "\"Emissão:\" without its date on page " << page.number;
    }
    return count;
}

// Turns the flag on and off again on one layout, so a value kept from an earlier run would show.
TEST_P(LayoutEvents, EmissionItemsFollowTheFlagOnEveryPage)
{
    LayoutRun run(GetParam(), threePagesOfLots());
    EXPECT_FALSE(run.layout.imprimiDataEmissao());
    auto document = run.generate();
    ASSERT_GE(document->pageCount(), 2);
    EXPECT_EQ(pagesWithEmission(*document), 0u);

    run.layout.setImprimiDataEmissao(true);
    document = run.generate();
    EXPECT_EQ(pagesWithEmission(*document), static_cast<std::size_t>(document->pageCount()));

    run.layout.setImprimiDataEmissao(false);
    document = run.generate();
    EXPECT_EQ(pagesWithEmission(*document), 0u);
    // With the flag off, other text stays: this one is still found as many times as there are
    // pages.
    EXPECT_EQ(layouttest::countOf(*document, "KESTRAVO Software"), document->pageCount());
}

TEST_P(LayoutEvents, LogoIsLoadedOnceAndPrintedOnEveryPage)
{
    LayoutRun run(GetParam(), threePagesOfLots());
    int loads = 0;
    run.layout.setLogoSource([&loads] {
        ++loads;
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        return logo;
    });
    // The first document is dropped. The second must show the picture on each page without a new
    // load.
    run.generate();
    const auto document = run.generate();
    EXPECT_EQ(loads, 1);
    for (const report::Page& page : document->pages()) {
        std::size_t images = 0;
        for (const report::Primitive& primitive : page.primitives) {
            if (const auto* image = std::get_if<report::ImagePrimitive>(&primitive)) {
                ++images;
                // 2:1 picture in a 48.948 x 16.404 box: full height, centred across.
                EXPECT_NEAR(image->rect.height(), 16.404, 0.001);
                EXPECT_NEAR(image->rect.center().x(), layouttest::kMargin + 48.948 / 2, 0.001);
            }
        }
        EXPECT_EQ(images, 1u) << "page " << page.number;
    }
}

TEST_P(LayoutEvents, FailedLogoLoadIsSilentAndNotRetried)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 1, .vaca = 1}});
    int loads = 0;
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void.
    run.layout.setLogoSource([&loads]() -> QImage {
        ++loads;
        throw std::runtime_error("no logo");
    });
    EXPECT_NO_THROW(run.generate());
    const auto document = run.generate();
    EXPECT_EQ(loads, 1);
    // The tag is 1 after the failed load, and the second run has not called the source again.
    EXPECT_EQ(run.layout.ppRelatorio().item<report::Image>("ppImage1").tag(), 1);
    EXPECT_NE(layouttest::findText(document->page(0), "Total Geral"), nullptr);
}

// A hidden image puts the load off and does not use it up: once shown, the next run calls the
// source.
TEST_P(LayoutEvents, HiddenLogoImageIsNotLoaded)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 1, .vaca = 1}});
    int loads = 0;
    run.layout.setLogoSource([&loads] {
        ++loads;
        return QImage();
    });
    auto& image = run.layout.ppRelatorio().item<report::Image>("ppImage1");
    image.setVisible(false);
    run.generate();
    EXPECT_EQ(loads, 0);
    image.setVisible(true);
    run.generate();
    EXPECT_EQ(loads, 1);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutEvents, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
