#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using Legend = std::map<int, std::pair<QString, double>>;

Legend reasonLegend(Fixture& host, double line = Fixture::kLine)
{
    r01::R01ReportData data(host.library(), r01::R01Version::V8);
    data.refillScratchList(Fixture::run(1, Fixture::kDay, line));
    data.openLegends(line, Fixture::kDay);
    Legend legend;
    int previous = -1;
    for (const R01Row& row : fetchRows(data.Q_Legenda)) {
        const int motivo = row.value("MOTIVO").toInt();
        EXPECT_GT(motivo, previous) << "ordered by reason, one row per reason";
        previous = motivo;
        legend[motivo] = {row.value("DESCRICAO").toString(), row.value("QTDE").toDouble()};
    }
    return legend;
}

// One lot of the day on the fixture's line, with one receiving linked to it.
class R01ReasonLegend : public testing::Test {
protected:
    int addPermit(Fixture::Permit permit) { return host.addPermit(permit); }

    Fixture host;
    int order = host.addOrder();
    int lot = host.addLot(order, 1, Fixture::kDestinoUE);
    int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)));
    int item = host.addCorralItem(receiving, lot, Fixture::kMacho, 10);
};

TEST_F(R01ReasonLegend, CountsDisqualifiedAnimalsButNotThoseOfAPermitDisqualifiedForTheirOwnReason)
{
    // Permit disqualified for DOC: its animal disqualified for DOC is left out, its animal
    // disqualified for LES counts under the history's reason.
    const int docPermit = addPermit(Fixture::Permit(receiving, lot, 1).disqualified(QStringLiteral("DOC")));
    const int sameReason = host.addAnimal(docPermit, QStringLiteral("M"), {}, 1, QStringLiteral("DOC"));
    host.addAnimalHistory(sameReason, QStringLiteral("DOC"));
    const int otherReason = host.addAnimal(docPermit, QStringLiteral("M"), {}, 1, QStringLiteral("LES"));
    host.addAnimalHistory(otherReason, QStringLiteral("LES"));

    // A permit in good standing: both disqualified animals count; one has two histories.
    const int goodPermit = addPermit(Fixture::Permit(receiving, lot, 2));
    const int twice = host.addAnimal(goodPermit, QStringLiteral("F"), {}, 1, QStringLiteral("DOC"));
    host.addAnimalHistory(twice, QStringLiteral("DOC"));
    host.addAnimalHistory(twice, QStringLiteral("LES"));
    // A reason the corral does not see, and an animal that is not disqualified.
    const int hidden = host.addAnimal(goodPermit, QStringLiteral("F"), {}, 1, QStringLiteral("OCU"));
    host.addAnimalHistory(hidden, QStringLiteral("OCU"));
    const int healthy = host.addAnimal(goodPermit, QStringLiteral("M"));
    host.addAnimalHistory(healthy, QStringLiteral("LES"));

    EXPECT_EQ(reasonLegend(host), (Legend{{20, {"Documentação irregular", 1}}, {30, {"Lesão", 2}}}));
}

TEST_F(R01ReasonLegend, CountsAPermitsUnidentifiedAnimalsUnderSbOnlyWithAtLeastOneRecord)
{
    const int partial = addPermit(Fixture::Permit(receiving, lot, 1).bands(4, 3));
    host.addAnimal(partial, QStringLiteral("M"));
    host.addAnimal(partial, QStringLiteral("F"));
    addPermit(Fixture::Permit(receiving, lot, 2).bands(5, 0)); // no record at all
    const int complete = addPermit(Fixture::Permit(receiving, lot, 3).bands(1, 1));
    host.addAnimal(complete, QStringLiteral("M"));
    host.addAnimal(complete, QStringLiteral("F"));
    // Disqualified permits are the 'GTA' source's.
    const int disqualified =
        addPermit(Fixture::Permit(receiving, lot, 4).bands(9, 0).disqualified(QStringLiteral("OCU")));
    host.addAnimal(disqualified, QStringLiteral("M"));

    const double bandTotal = 4 + 3;
    const double records = 2;
    // 'SB' is listed although the corral does not see it.
    EXPECT_EQ(reasonLegend(host), (Legend{{10, {"Sem brinco", bandTotal - records}}}));
}

TEST_F(R01ReasonLegend, CountsADisqualifiedPermitsBandTotalOncePerRecordedReason)
{
    const int permit = addPermit(Fixture::Permit(receiving, lot, 1).bands(6, 2).disqualified(QStringLiteral("DOC")));
    host.addPermitHistory(permit, QStringLiteral("DOC"));
    host.addPermitHistory(permit, QStringLiteral("OCU"));
    host.addPermitHistory(permit, QStringLiteral("DOC")); // the same reason recorded again
    // A reason with a zero total is left out.
    const int empty = addPermit(Fixture::Permit(receiving, lot, 2).disqualified(QStringLiteral("LES")));
    host.addPermitHistory(empty, QStringLiteral("LES"));

    EXPECT_EQ(reasonLegend(host), (Legend{{20, {"Documentação irregular", 8}}, {40, {"Não visível no curral", 8}}}));
}

TEST_F(R01ReasonLegend, CountsSanitarySlaughtersOfTracedDestinations)
{
    host.addSlaughterRecord(lot, QVariant());
    host.addSanitarySlaughter(lot, 50);
    host.addSanitarySlaughter(lot, 50);
    host.addSanitarySlaughter(lot, 60);

    // The corral staff sent this lot to an untraced destination: not counted.
    const int untracedOrder = host.addOrder();
    const int untraced = host.addLot(untracedOrder, 2, Fixture::kDestinoUE);
    host.addSlaughterRecord(untraced, Fixture::kDestinoSemRastreio);
    host.addSanitarySlaughter(untraced, 60);

    // Another line's lot: not counted on this line.
    const int otherOrder = host.addOrder(Fixture::kOtherLine);
    const int otherLot = host.addLot(otherOrder, 1, Fixture::kDestinoUE);
    host.addSlaughterRecord(otherLot, QVariant());
    host.addSanitarySlaughter(otherLot, 50);

    EXPECT_EQ(reasonLegend(host), (Legend{{50, {"Fratura", 2}}, {60, {"Tuberculose", 1}}}));
    EXPECT_EQ(reasonLegend(host, Fixture::kOtherLine), (Legend{{50, {"Fratura", 1}}}));
}

TEST_F(R01ReasonLegend, IsEmptyWhenNoReasonHasACount)
{
    addPermit(Fixture::Permit(receiving, lot, 1).bands(3, 0));
    EXPECT_TRUE(reasonLegend(host).empty());
}

} // namespace
