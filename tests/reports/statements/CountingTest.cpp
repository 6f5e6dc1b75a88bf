/*
 * Checks what the report's queries count, order and leave out, against a host database that each
 * test fills for itself. The fixture adds orders, lots, receivings, corral quantities, permits and
 * animals; R01ReportData then opens a query on the same library and the tests compare the fetched
 * rows. Records must be added from the top down, because each one takes the id returned for the
 * one before it. Further tests cover the raiser's name, the list of production lines and the
 * emission date setting.
 */
#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

// Heads of one destination. The default member values make a new map entry start at zero, and the
// defaulted comparison lets whole maps be compared in one check. Exact equality of doubles is fine
// here because the counts are small whole numbers.
struct Counts {
    double boi = 0;
    double vaca = 0;
    bool operator==(const Counts&) const = default;
};

// Rows of the version 8 receiving query in mode 1, by destination code.
std::map<QString, Counts> countsBySigla(Fixture& host, double mode = 1)
{
    // A new data object for each call, so nothing carries over from an earlier query except what
    // the host database holds.
    r01::R01ReportData data(host.library(), R01Version::V8);
    data.openReceiving(Fixture::run(mode));
    std::map<QString, Counts> counts;
    for (const R01Row& row : fetchRows(data.Q_Relatorio)) {
        // Several rows can share a code, so they are added up. A code enters the map only when the
        // query returns a row for it, so even a row with zero animals would show up as an extra
        // entry and fail the comparison.
        Counts& c = counts[row.value("SIGLA").toString()];
        c.boi += row.value("QUANTIDADE_BOI").toDouble();
        c.vaca += row.value("QUANTIDADE_VACA").toDouble();
        // Checked row by row, since the sums per code would hide a total that is wrong in a single
        // row.
        EXPECT_EQ(row.value("QUANTIDADE_TOTAL").toDouble(),
                  row.value("QUANTIDADE_BOI").toDouble() + row.value("QUANTIDADE_VACA").toDouble());
    }
    return counts;
}

// The members are initialised in the order they are declared, and each needs the ones above: the
// lot needs the order, and so does the receiving. Moving one up would pass an id not yet set. Each
// test starts with one order, one lot for the UE destination and one receiving at 7:00, but no
// animals and no permit.
class R01Counting : public testing::Test {
protected:
    Fixture host;
    int order = host.addOrder();
    int lot = host.addLot(order, 1, Fixture::kDestinoUE);
    int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(7, 0)));
};

TEST_F(R01Counting, PermitWithIdentifiedAnimalsCountsThemAlone)
{
    // The corral quantities (10 males) differ from the two records: the records count.
    host.addCorralItem(receiving, lot, Fixture::kMacho, 10);
    // The first argument ties the permit to its receiving, the second to its lot. The animals
    // added below hang on the id returned here.
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 1));
    host.addAnimal(permit, QStringLiteral("M"));
    host.addAnimal(permit, QStringLiteral("F"));
    // "M" counts as boi and "F" as vaca, giving 1 and 1. Adding the corral quantity as well would
    // give 11 boi.
    EXPECT_EQ(countsBySigla(host), (std::map<QString, Counts>{{"UE", {1, 1}}}));
}

// Known limitation, kept on purpose: a permit without identified animals counts the corral
// quantities of its whole receiving, so a receiving of 5 head with two such permits counts 10,
// in the rows and in the scratch list alike. The host does not record which permit carried
// which of the receiving's animals.
TEST_F(R01Counting, CountsTheCorralHeadOfAReceivingOncePerPermitWithoutIdentifiedAnimals)
{
    host.addCorralItem(receiving, lot, Fixture::kMacho, 5);
    host.addPermit(Fixture::Permit(receiving, lot, 1));
    host.addPermit(Fixture::Permit(receiving, lot, 2));
    // The database stays the same between the two passes. The second pass expects 10 again in the
    // scratch list, not 20, so a refill must not add to what the first pass left there.
    for (const double mode : {0.0, 1.0}) {
        EXPECT_EQ(countsBySigla(host, mode), (std::map<QString, Counts>{{"UE", {10, 0}}})) << "mode " << mode;
        r01::R01ReportData data(host.library(), R01Version::V8);
        data.refillScratchList(Fixture::run(mode));
        EXPECT_EQ(scratchListTotals(host.library()), (std::map<QString, double>{{"UE", 10}})) << "mode " << mode;
    }
}

TEST_F(R01Counting, PermitWithoutAnimalsCountsTheCorralQuantitiesBySpeciesSex)
{
    struct Item {
        int species;
        // All four quantities count as head, the rejected, emergency and dead animals included.
        int normal, rejected, emergency, dead;
    };
    const Item items[] = {{Fixture::kMacho, 3, 1, 1, 1}, {Fixture::kFemea, 2, 0, 0, 1}, {Fixture::kMacho, 4, 0, 0, 0}};
    Counts expected;
    for (const Item& item : items) {
        host.addCorralItem(receiving, lot, item.species, item.normal, item.rejected, item.emergency, item.dead);
        // The items give 3 + 1 + 1 + 1 = 6 and 4 males, and 2 + 1 = 3 females, so 10 boi and 3
        // vaca are expected.
        const int head = item.normal + item.rejected + item.emergency + item.dead;
        (item.species == Fixture::kMacho ? expected.boi : expected.vaca) += head;
    }
    // An unconfirmed link counts nothing.
    host.addCorralItem(receiving, lot, Fixture::kFemea, 50, 0, 0, 0, QStringLiteral("P"));
    // A single permit, because the corral quantities count once for each permit without animals.
    host.addPermit(Fixture::Permit(receiving, lot, 1));
    EXPECT_EQ(countsBySigla(host), (std::map<QString, Counts>{{"UE", expected}}));
}

TEST_F(R01Counting, LeavesOutDestinationsWithoutTraceabilityAndRowsWithoutAnimals)
{
    // These 5 males must not show in the result: the permit below has identified animals, and they
    // replace the corral quantity even though one of them is itself left out.
    host.addCorralItem(receiving, lot, Fixture::kMacho, 5);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 1));
    host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoSemRastreio);
    host.addAnimal(permit, QStringLiteral("F"), Fixture::kDestinoChina);

    // A permit counted from its corral quantities, all zero: a row with no animals.
    const int emptyOrder = host.addOrder();
    // This lot has the UE destination, which is reported in other tests, so only the zero quantity
    // can keep it out.
    const int emptyLot = host.addLot(emptyOrder, 2, Fixture::kDestinoUE);
    const int emptyReceiving = host.addReceiving(emptyOrder, QDateTime(Fixture::kDay, QTime(7, 0)));
    host.addCorralItem(emptyReceiving, emptyLot, Fixture::kMacho, 0);
    host.addPermit(Fixture::Permit(emptyReceiving, emptyLot, 2));

    // A whole lot bought for a destination without traceability classification.
    const int untracedOrder = host.addOrder();
    const int untracedLot = host.addLot(untracedOrder, 3, Fixture::kDestinoSemRastreio);
    const int untracedReceiving = host.addReceiving(untracedOrder, QDateTime(Fixture::kDay, QTime(7, 0)));
    host.addCorralItem(untracedReceiving, untracedLot, Fixture::kMacho, 8);
    host.addPermit(Fixture::Permit(untracedReceiving, untracedLot, 3));

    // Of the three receivings only the female for China remains. An entry for UE with zero counts
    // would fail here too.
    EXPECT_EQ(countsBySigla(host), (std::map<QString, Counts>{{"CHN", {0, 1}}}));
}

// Three animals of one permit with three destinations give three rows. They are added in the
// reverse of the expected order, so the result cannot come from the order of insertion.
TEST_F(R01Counting, OrdersADestinationWithoutPriorityAs99)
{
    host.addCorralItem(receiving, lot, Fixture::kMacho, 3);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 1));
    host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoSemPrioridade);
    host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoMercadoInterno);
    host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoUE);

    r01::R01ReportData data(host.library(), R01Version::V8);
    data.openReceiving(Fixture::run(1));
    const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value("SIGLA").toString(), QStringLiteral("UE"));
    EXPECT_EQ(rows[1].value("SIGLA").toString(), QStringLiteral("MI"));
    EXPECT_EQ(rows[2].value("SIGLA").toString(), QStringLiteral("SP"));
    // A destination with no priority of its own is given 99, which sorts it behind the others; its
    // row is still numbered in sequence, as the third.
    EXPECT_EQ(rows[2].value("PRIORIDADE").toDouble(), 99.0);
    EXPECT_EQ(rows[2].value("INDICE_SEQUENCIA").toDouble(), 3.0);
}

TEST_F(R01Counting, ShowsTheLatestArrivalToTheMinute)
{
    // Version 6 merges the permits of a lot, so its row stands for both receivings.
    host.addCorralItem(receiving, lot, Fixture::kMacho, 2);
    host.addPermit(Fixture::Permit(receiving, lot, 1));
    // Same order and lot as the fixture's receiving, but a later arrival on another truck. The 59
    // seconds show whether the time is cut or rounded.
    const int later = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(9, 41, 59)), QStringLiteral("XYZ9876"));
    host.addCorralItem(later, lot, Fixture::kMacho, 3);
    host.addPermit(Fixture::Permit(later, lot, 2));

    r01::R01ReportData data(host.library(), R01Version::V6);
    data.openReceiving(Fixture::run(0));
    const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
    ASSERT_EQ(rows.size(), 1u);
    // The later of 7:00 and 9:41:59 wins, and its seconds are cut: 9:41, not 9:42.
    EXPECT_EQ(rows[0].value("DATA_CHEGADA").toDateTime(), QDateTime(Fixture::kDay, QTime(9, 41)));
    // The merged row adds up both receivings, 2 + 3.
    EXPECT_EQ(rows[0].value("QUANTIDADE_BOI").toDouble(), 5.0);
}

TEST_F(R01Counting, WritesThePlateStateAloneWhenThePlateIsMissing)
{
    host.addCorralItem(receiving, lot, Fixture::kMacho, 2);
    host.addPermit(Fixture::Permit(receiving, lot, 1));
    // This receiving has a state but no plate. The fixture's own receiving has both, so the two
    // forms can be compared in one query.
    const int withoutPlate =
        host.addReceiving(order, QDateTime(Fixture::kDay, QTime(8, 0)), QString(), QStringLiteral("GO"));
    host.addCorralItem(withoutPlate, lot, Fixture::kMacho, 3);
    host.addPermit(Fixture::Permit(withoutPlate, lot, 2));

    r01::R01ReportData data(host.library(), R01Version::V8);
    data.openReceiving(Fixture::run(0));
    QStringList plates;
    for (const R01Row& row : fetchRows(data.Q_Relatorio))
        plates << row.value("PLACA_CAMINHAO").toString();
    // The order of the rows is not what is tested here, so the plates are sorted before comparing.
    plates.sort();
    // Without a plate the separating dash goes too: "GO", not "-GO".
    EXPECT_EQ(plates, (QStringList{"ABC1234-MS", "GO"}));
}

// One combination of the people who may be recorded. The first flag puts a raiser on the lot; the
// other two put an owner and an assessor on the order.
struct RaiserCase {
    const char* name;
    bool lotRaiser;
    bool owner;
    bool assessor;
    const char* expected; // null when no name is found
};

class R01RaiserName : public testing::TestWithParam<RaiserCase> {};

// The cases fix the precedence: the lot's raiser wins over both others, the owner wins over the
// assessor, and the assessor is used only when there is no owner.
TEST_P(R01RaiserName, FallsBackFromTheLotToTheAssessorOnlyWithoutOwnerThenToTheOrder)
{
    const RaiserCase& c = GetParam();
    Fixture host;
    // An entity is created only when its flag is set; otherwise a null QVariant leaves the
    // reference empty.
    const QVariant lotRaiser =
        c.lotRaiser ? QVariant(host.addEntity(QStringLiteral("Pecuarista do Lote"))) : QVariant();
    const QVariant owner = c.owner ? QVariant(host.addEntity(QStringLiteral("Proprietário"))) : QVariant();
    const QVariant assessor = c.assessor ? QVariant(host.addEntity(QStringLiteral("Assessor"))) : QVariant();
    const int order = host.addOrder(Fixture::kLine, owner, assessor);
    const int lot = host.addLot(order, 1, Fixture::kDestinoUE, Fixture::kDay, lotRaiser);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(7, 0)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, 1);
    host.addPermit(Fixture::Permit(receiving, lot, 1));

    r01::R01ReportData data(host.library(), R01Version::V8);
    data.openReceiving(Fixture::run(1));
    const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
    // A missing name must not drop the row, so one row is expected even in the case where nobody
    // is recorded.
    ASSERT_EQ(rows.size(), 1u);
    // The case without a name asks for a null field. Comparing strings would not do, because
    // toString() turns a null into an empty string and the two would look the same.
    if (c.expected)
        EXPECT_EQ(rows[0].value("PECUARISTA").toString(), QString::fromUtf8(c.expected));
    else
        EXPECT_TRUE(rows[0].value("PECUARISTA").isNull());
}

// The name field becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, R01RaiserName,
    testing::Values(
        RaiserCase{
            .name = "lot_first", .lotRaiser = true, .owner = true, .assessor = true, .expected = "Pecuarista do Lote"},
        RaiserCase{.name = "assessor_without_owner",
                   .lotRaiser = false,
                   .owner = false,
                   .assessor = true,
                   .expected = "Assessor"},
        RaiserCase{.name = "owner_before_assessor",
                   .lotRaiser = false,
                   .owner = true,
                   .assessor = true,
                   .expected = "Proprietário"},
        RaiserCase{
            .name = "owner_alone", .lotRaiser = false, .owner = true, .assessor = false, .expected = "Proprietário"},
        RaiserCase{.name = "none", .lotRaiser = false, .owner = false, .assessor = false, .expected = nullptr}),
    [](const testing::TestParamInfo<RaiserCase>& param) { return std::string(param.param.name); });

// The line list as the selector offers it.
QList<double> lineIds(r01::R01ReportData& data)
{
    // Opens the list again on each call, so a change of company or permission between two calls
    // shows in the next result.
    data.openLineList();
    QList<double> ids;
    for (const R01Row& row : fetchRows(data.Q_LinhaProducao))
        ids << row.value("ID_LINHA_PRODUCAO").toDouble();
    return ids;
}

// Adds three lines to the current company, of which only 13 may appear: 11 is not active and 12
// has process type "D" instead of "M".
TEST(R01LineList, PutsTheCurrentCompanysLinesFirstAndKeepsActiveSlaughterLinesOnly)
{
    Fixture host;
    host.admin().insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
                        {{"ID_LINHA_PRODUCAO", 11},
                         {"CODIGO_EMPRESA", Fixture::kCompany},
                         {"DESCRICAO", "Anterior"},
                         {"ATIVA", 0},
                         {"TIPO_PROCESSO", "M"}});
    host.admin().insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
                        {{"ID_LINHA_PRODUCAO", 12},
                         {"CODIGO_EMPRESA", Fixture::kCompany},
                         {"DESCRICAO", "Desossa"},
                         {"ATIVA", 1},
                         {"TIPO_PROCESSO", "D"}});
    host.admin().insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
                        {{"ID_LINHA_PRODUCAO", 13},
                         {"CODIGO_EMPRESA", Fixture::kCompany},
                         {"DESCRICAO", "Novilhos"},
                         {"ATIVA", 1},
                         {"TIPO_PROCESSO", "M"}});

    r01::R01ReportData data(host.library(), R01Version::V8);
    const auto lines = [&] { return lineIds(data); };
    // Company 1 is current: its "Bovinos" and "Novilhos" come before company 2's "Abate".
    EXPECT_EQ(lines(), (QList<double>{Fixture::kLine, 13, Fixture::kOtherLine}));
    // Only the current company changes, and its line moves to the front. The lines of the other
    // company keep their order among themselves.
    host.library().SetEmpresa(Fixture::kOtherCompany);
    EXPECT_EQ(lines(), (QList<double>{Fixture::kOtherLine, Fixture::kLine, 13}));
    // Puts the cursor on the top row before its company is read.
    data.Q_LinhaProducao.first();
    EXPECT_EQ(data.Q_LinhaProducao.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDouble(), Fixture::kOtherCompany);
}

// Permission decides which lines appear, and the current company only their order.
TEST(R01LineList, LeavesOutTheLinesOfCompaniesTheUserMayNotSee)
{
    Fixture host;
    // Turns off access to all companies first; the single grants then decide what the user sees.
    host.admin().setAllCompanies(Fixture::userName(), false);
    host.admin().grantCompany(Fixture::userName(), Fixture::kCompany);
    r01::R01ReportData data(host.library(), R01Version::V8);
    const auto lines = [&] { return lineIds(data); };
    EXPECT_EQ(lines(), (QList<double>{Fixture::kLine}));
    host.library().SetEmpresa(Fixture::kOtherCompany);
    EXPECT_EQ(lines(), (QList<double>{Fixture::kLine})) << "being the current company gives no permission";
    host.admin().grantCompany(Fixture::userName(), Fixture::kOtherCompany);
    // After the second grant both lines appear, the current company's first. The same data object
    // is used throughout, so the grant takes effect when the list is next opened.
    EXPECT_EQ(lines(), (QList<double>{Fixture::kOtherLine, Fixture::kLine}));
}

// Covers the four states of the setting: 1 prints the date, while 0, a null value and a company
// with no settings row do not.
TEST(R01EmissionDate, IsPrintedOnlyWhenTheCompanysSettingIs1)
{
    Fixture host;
    host.setEmissionDate(Fixture::kCompany, 1);
    host.setEmissionDate(Fixture::kOtherCompany, 0);
    host.setEmissionDate(3, QVariant());
    r01::R01ReportData data(host.library(), R01Version::V8);
    EXPECT_TRUE(data.readEmissionDateFlag(Fixture::kCompany));
    EXPECT_FALSE(data.readEmissionDateFlag(Fixture::kOtherCompany));
    EXPECT_FALSE(data.readEmissionDateFlag(3));
    EXPECT_FALSE(data.readEmissionDateFlag(4)); // no row
}

} // namespace
