#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

// What the report prints for one line and day: the head of the receiving rows of either
// version in either mode, the head in the scratch list, and the reason legend's count.
struct Printed {
    double receivingV8Range = 0;
    double receivingV8Every = 0;
    double receivingV6Range = 0;
    double receivingV6Every = 0;
    double scratchList = 0;
    double reasons = 0;
    bool operator==(const Printed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Printed& p)
{
    return out << "{v8 " << p.receivingV8Range << "/" << p.receivingV8Every << ", v6 " << p.receivingV6Range << "/"
               << p.receivingV6Every << ", list " << p.scratchList << ", reasons " << p.reasons << "}";
}

double receivingHead(Fixture& host, R01Version version, const r01::R01RunParameters& run)
{
    r01::R01ReportData data(host.library(), version);
    data.openReceiving(run);
    double head = 0;
    for (const R01Row& row : fetchRows(data.Q_Relatorio)) {
        head += row.value("QUANTIDADE_TOTAL").toDouble();
        EXPECT_EQ(row.value("P_DATA_ABATE").toDateTime(), QDateTime(run.DATA_ABATE, QTime(0, 0)));
    }
    return head;
}

Printed printed(Fixture& host, double line, const QDate& day)
{
    Printed p;
    p.receivingV8Range = receivingHead(host, R01Version::V8, Fixture::run(0, day, line));
    p.receivingV8Every = receivingHead(host, R01Version::V8, Fixture::run(1, day, line));
    p.receivingV6Range = receivingHead(host, R01Version::V6, Fixture::run(0, day, line));
    p.receivingV6Every = receivingHead(host, R01Version::V6, Fixture::run(1, day, line));
    r01::R01ReportData data(host.library(), R01Version::V8);
    data.refillScratchList(Fixture::run(0, day, line));
    for (const auto& [sigla, head] : scratchListTotals(host.library()))
        p.scratchList += head;
    data.openLegends(line, day);
    for (const R01Row& row : fetchRows(data.Q_Legenda))
        p.reasons += row.value("QTDE").toDouble();
    return p;
}

// A lot of a line and day whose permit carries `head` identified animals, `disqualified` of
// them for a reason the corral sees.
void addLot(Fixture& host, double line, const QDate& day, int head, int disqualified)
{
    const int order = host.addOrder(line);
    const int lot = host.addLot(order, 1, Fixture::kDestinoUE, day);
    const int receiving = host.addReceiving(order, QDateTime(day, QTime(6, 0)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, head);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 100 + head));
    for (int i = 0; i < head; ++i) {
        const int animal = host.addAnimal(permit, QStringLiteral("M"), {}, i < disqualified ? 1 : 0,
                                          i < disqualified ? QStringLiteral("LES") : QString());
        if (i < disqualified)
            host.addAnimalHistory(animal, QStringLiteral("LES"));
    }
}

struct SelectionCase {
    const char* name;
    double line;
    int dayOffset; // from the fixture's day
    double head; // in the receiving rows of both versions and modes, and in the scratch list
    double reasons;
};

class R01Selection : public testing::TestWithParam<SelectionCase> {};

// Each statement names the line and the day in several places, in either case; each name is one
// value, so every place filters by the chosen line and day. A receiving of one line linked to
// a lot of the other counts on neither.
TEST_P(R01Selection, EveryStatementReadsTheChosenLineAndDayOnly)
{
    const SelectionCase& c = GetParam();
    Fixture host;
    addLot(host, Fixture::kLine, Fixture::kDay, 3, 1);
    addLot(host, Fixture::kOtherLine, Fixture::kDay, 5, 2);
    addLot(host, Fixture::kLine, Fixture::kDay.addDays(1), 7, 3);

    const int lineOrder = host.addOrder(Fixture::kLine);
    const int lot = host.addLot(lineOrder, 2, Fixture::kDestinoUE);
    const int otherLineOrder = host.addOrder(Fixture::kOtherLine);
    const int crossed = host.addReceiving(otherLineOrder, QDateTime(Fixture::kDay, QTime(8, 0)));
    host.addCorralItem(crossed, lot, Fixture::kMacho, 11);
    host.addPermit(Fixture::Permit(crossed, lot, 900));

    const Printed expected{.receivingV8Range = c.head,
                           .receivingV8Every = c.head,
                           .receivingV6Range = c.head,
                           .receivingV6Every = c.head,
                           .scratchList = c.head,
                           .reasons = c.reasons};
    EXPECT_EQ(printed(host, c.line, Fixture::kDay.addDays(c.dayOffset)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, R01Selection,
    testing::Values(
        SelectionCase{.name = "line_and_day", .line = Fixture::kLine, .dayOffset = 0, .head = 3, .reasons = 1},
        SelectionCase{.name = "other_line", .line = Fixture::kOtherLine, .dayOffset = 0, .head = 5, .reasons = 2},
        SelectionCase{.name = "next_day", .line = Fixture::kLine, .dayOffset = 1, .head = 7, .reasons = 3},
        SelectionCase{
            .name = "other_line_next_day", .line = Fixture::kOtherLine, .dayOffset = 1, .head = 0, .reasons = 0}),
    [](const testing::TestParamInfo<SelectionCase>& param) { return std::string(param.param.name); });

} // namespace
