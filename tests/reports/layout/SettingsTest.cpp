/*
 * Checks the page setup and output settings that the layout gives the main report and its two
 * legend sub-reports, in both versions. The settings are read before anything is generated,
 * because the document name is still the plain title then. One generation at the end confirms that
 * the paper size reaches the page.
 */
#include "TestPages.h"

#include "data/ShortDateFormat.h"
#include "data/TimeOfDayFormat.h"
#include "report/model/SubReport.h"

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutRun;
using r01::R01Version;

class LayoutSettings : public ::testing::TestWithParam<R01Version> {
protected:
    layouttest::CLocaleScope locale_;
};

// Shared by the main report and the sub-reports. The printable area follows from paper and
// margins: 297 - 2 * 6.35 = 284.3 wide and 210 - 2 * 6.35 = 197.3 high, the figures the other
// layout tests measure with.
void expectA4Landscape(const report::Report& report)
{
    const report::ReportSettings& settings = report.settings();
    // Adds the report's name to a failure message, which otherwise would not tell which of the
    // three reports failed.
    SCOPED_TRACE(report.name().toStdString());
    EXPECT_EQ(settings.paper.id(), QPageSize::A4);
    EXPECT_EQ(settings.orientation, QPageLayout::Landscape);
    EXPECT_NEAR(settings.pageSize().width(), 297, 0.01);
    EXPECT_NEAR(settings.pageSize().height(), 210, 0.01);
    EXPECT_EQ(settings.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    EXPECT_NEAR(settings.printableRect().width(), 284.3, 0.01);
    EXPECT_NEAR(settings.printableRect().height(), 197.3, 0.01);
    // Compared with the shared formats instead of literals, so the test holds whatever pattern
    // they give.
    EXPECT_EQ(settings.dateTimeText.datePattern, data::ShortDateFormat::pattern());
    EXPECT_EQ(settings.dateTimeText.timePattern, data::TimeOfDayFormat::pattern());
}

TEST_P(LayoutSettings, MainAndChildReportsAreA4LandscapeWithTheirOutputSettings)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}});
    const report::Report& main = run.layout.ppRelatorio();
    expectA4Landscape(main);
    const report::ReportSettings& settings = main.settings();
    // The report's own title until a run adds its line and day.
    EXPECT_EQ(settings.documentName,
              GetParam() == r01::R01Version::V8
                  ? QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral")
                  : QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"));
    EXPECT_EQ(settings.identity.pdfCreator, QStringLiteral("R01 " R01_VERSION));
    // Without rows the main report still gives one blank page, whereas the sub-reports below give
    // no pages, so an empty legend adds nothing to the summary.
    EXPECT_EQ(settings.noData, report::NoDataBehavior::BlankPage);
    EXPECT_TRUE(settings.showPrintDialog);
    EXPECT_TRUE(settings.allowPrintToFile);
    EXPECT_EQ(settings.printFileType, QStringLiteral("PDF"));
    // Just the end of the path is compared, leaving the folder open.
    EXPECT_TRUE(settings.printFileName.endsWith(QStringLiteral("/Report.pdf"))) << settings.printFileName.toStdString();
    EXPECT_TRUE(settings.allowPrintToArchive);
    EXPECT_TRUE(settings.archiveFileName.endsWith(QStringLiteral("/ReportArchive.raf")));

    for (const char* subReport : {"ppSubReport2", "ppSubReport1"}) {
        const report::Report& child = main.item<report::SubReport>(QLatin1String(subReport)).report();
        expectA4Landscape(child);
        EXPECT_EQ(child.settings().noData, report::NoDataBehavior::NoPages) << subReport;
    }
    EXPECT_EQ(main.item<report::SubReport>(QStringLiteral("ppSubReport2")).report().name(),
              QStringLiteral("ppChildReport2"));
    EXPECT_EQ(main.item<report::SubReport>(QStringLiteral("ppSubReport1")).report().name(),
              QStringLiteral("ppChildReport1"));

    const auto document = run.generate();
    EXPECT_EQ(document->page(0).size, QSizeF(297, 210));
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutSettings, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
