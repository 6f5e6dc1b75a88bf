// With a forward-only receiving query (as `r01 report` runs it) the report run reads the rows
// from the database as it makes the pages, and a second generation reads them again.

#include "R01HostFixture.h"

#include "report/document/PageSink.h"
#include "report/generation/Generator.h"
#include "reports/r01/R01ReportRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fixture = R01HostFixture;

// Notes where the receiving query stands each time a page is finished.
class QueryAtEachPage : public report::PageSink {
public:
    explicit QueryAtEachPage(dac::Query& rows) : rows_(rows) {}
    void addPage(report::Page /*page*/) override
    {
        rowNumbers.push_back(rows_.recNo());
        rowsHeld.push_back(rows_.rowsHeld());
    }

    std::vector<int> rowNumbers;
    std::vector<int> rowsHeld;

private:
    dac::Query& rows_;
};

class ReportRunStreamingTest : public testing::Test {
protected:
    static constexpr int kLots = 60;

    // One truck, one permit and one receiving row a lot: several pages of rows.
    ReportRunStreamingTest()
    {
        const int order = host.addOrder();
        for (int sequencia = 1; sequencia <= kLots; ++sequencia) {
            const int lot = host.addLot(order, sequencia);
            const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)));
            host.addCorralItem(receiving, lot, Fixture::kMacho, 10);
            host.addPermit(Fixture::Permit(receiving, lot, 1000 + sequencia));
        }
    }

    Fixture host;
};

TEST_F(ReportRunStreamingTest, PagesAreFinishedWhileTheReceivingRowsAreStillBeingRead)
{
    r01::R01ReportRun run(host.library(), r01::R01Version::V8);
    run.data().Q_Relatorio.setForwardOnly(true);
    run.prepare(Fixture::run(1), Fixture::kCompany);
    dac::Query& rows = run.data().Q_Relatorio;

    QueryAtEachPage sink(rows);
    report::Generator generator(run.ppRelatorio());
    generator.setPageSink(&sink);
    generator.generateAll();

    ASSERT_GE(sink.rowNumbers.size(), 2u);
    EXPECT_LT(sink.rowNumbers.front(), kLots - 1) << "the first page came before the last row was read";
    for (const int held : sink.rowsHeld)
        EXPECT_EQ(held, 1) << "only the row being printed is in memory";
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.recordCount(), kLots);
}

TEST_F(ReportRunStreamingTest, SecondGenerationReadsTheRowsAgain)
{
    r01::R01ReportRun run(host.library(), r01::R01Version::V8);
    run.data().Q_Relatorio.setForwardOnly(true);
    run.prepare(Fixture::run(1), Fixture::kCompany);

    report::Generator first(run.ppRelatorio());
    first.generateAll();
    report::Generator second(run.ppRelatorio());
    second.generateAll();

    ASSERT_GE(first.pageCount(), 2);
    ASSERT_EQ(second.pageCount(), first.pageCount());
    for (int i = 0; i < first.pageCount(); ++i) {
        ASSERT_EQ(second.document()->page(i).primitives.size(), first.document()->page(i).primitives.size())
            << "page " << i + 1;
    }
}

} // namespace
