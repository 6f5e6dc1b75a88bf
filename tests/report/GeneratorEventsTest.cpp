/*
 * Generates a 60-row report and checks when before-print callbacks run and what they can still
 * change. The fixture builds page bands, a detail band and a header item whose text names the
 * current row; the tests hang callbacks on bands or on the report, run a Generator and search the
 * resulting pages. Callbacks are set before generation, and the counting ones write to locals of
 * the test, so all generation has to happen inside the test body.
 */
#include "ReportTestSupport.h"

#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Label.h"

#include <gtest/gtest.h>

namespace report::test {
namespace {

class EventsTest : public ::testing::Test {
protected:
    // addPageBands comes first because the page header and footer fetched below must already
    // exist. At 24 rows to a page, 60 rows give pages of 24, 24 and 12.
    EventsTest() : rows(QStringLiteral("rows"), {QStringLiteral("ID"), QStringLiteral("USER")})
    {
        addPageBands(report);
        report.setPipeline(&rows);
        Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
        auto& id = detail.add<DataText>(QStringLiteral("id"));
        id.setField(QStringLiteral("ID"));
        id.setGeometry(0, 2, 40, 5);
        auto& emission = report.band(BandKind::PageFooter)->add<Label>(QStringLiteral("emission"));
        emission.setText(QStringLiteral("Emission"));
        emission.setGeometry(60, 2, 30, 5);
        auto& user = report.band(BandKind::PageHeader)->add<DataText>(QStringLiteral("user"));
        user.setField(QStringLiteral("USER"));
        user.setGeometry(100, 2, 40, 5);
        for (int i = 1; i <= 60; ++i)
            rows.addRow({QStringLiteral("row %1").arg(i), QStringLiteral("user of row %1").arg(i)});
    }

    CLocaleScope locale;
    // Declared before report, so it is destroyed after the report that was given its address.
    MemoryPipeline rows;
    Report report{QStringLiteral("events")};
};

TEST_F(EventsTest, PageHeaderEventSwitchesFooterItemsForItsOwnPage)
{
    int headerEvents = 0;
    report.band(BandKind::PageHeader)->setBeforePrint([&] {
        ++headerEvents;
        // Counts 1, 2, 3 give visible, hidden, visible: the header's event has to run before the
        // footer of the same page is laid out.
        report.item<Label>(QStringLiteral("emission")).setVisible(headerEvents % 2 == 1);
    });
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(headerEvents, 3);
    EXPECT_NE(findText(document.page(0), QStringLiteral("Emission")), nullptr);
    EXPECT_EQ(findText(document.page(1), QStringLiteral("Emission")), nullptr);
    EXPECT_NE(findText(document.page(2), QStringLiteral("Emission")), nullptr);
}

TEST_F(EventsTest, EventsRunOncePerGenerationRowAndPage)
{
    int reportEvents = 0;
    int detailEvents = 0;
    int footerEvents = 0;
    report.setBeforePrint([&] { ++reportEvents; });
    report.band(BandKind::Detail)->setBeforePrint([&] { ++detailEvents; });
    report.band(BandKind::PageFooter)->setBeforePrint([&] { ++footerEvents; });
    Generator generator(report);
    generator.generateAll();
    EXPECT_EQ(reportEvents, 1);
    EXPECT_EQ(detailEvents, 60);
    EXPECT_EQ(footerEvents, 3);
    generator.start();
    generator.generateAll();
    EXPECT_EQ(reportEvents, 2);
}

TEST_F(EventsTest, BandHiddenByItsEventTakesNoSpace)
{
    report.band(BandKind::Detail)->setBeforePrint([&] {
        // Runs for each row and sets both values, so row 2 switches the band back on after row 1
        // hid it.
        report.band(BandKind::Detail)->setVisible(rows.value(QStringLiteral("id")).toString() != "row 1");
    });
    Generator generator(report);
    generator.generateAll();
    const Page& first = generator.document()->page(0);
    EXPECT_EQ(findText(first, QStringLiteral("row 1")), nullptr);
    ASSERT_NE(findText(first, QStringLiteral("row 2")), nullptr);
    // The body starts at 30 mm and the item sits 2 mm down; had row 1 kept its 10 mm, this would
    // be 42.
    EXPECT_NEAR(findText(first, QStringLiteral("row 2"))->box.top(), 30 + 2, 1e-6);
}

TEST_F(EventsTest, PageHeaderShowsTheFirstRowOfItsPage)
{
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();
    EXPECT_NE(findText(document.page(0), QStringLiteral("user of row 1")), nullptr);
    EXPECT_NE(findText(document.page(1), QStringLiteral("user of row 25")), nullptr);
    EXPECT_NE(findText(document.page(2), QStringLiteral("user of row 49")), nullptr);
}

} // namespace
} // namespace report::test
