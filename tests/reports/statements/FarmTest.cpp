/*
 * Puts one lot's receiving on a farm whose address data breaks off at a different point in each
 * case, and checks that its animals stay in the report. The fixture's setup writes the farms and
 * two lots into a new host, and the single test then opens the report in both versions and both
 * listing modes. Each pass compares the totals per SIGLA of the fetched rows, then of the refilled
 * scratch list, with the same expected map. Last it checks the farm name and city on the rows of
 * lot 2, where missing data must come out as null.
 */
#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;
using Totals = std::map<QString, double>;

// Farms whose postal code or city the host does not know, beside the fixture's farm 1.
constexpr int kFarmWithoutCep = 2;
constexpr int kFarmWithUnknownCep = 3;
constexpr int kFarmWithCepWithoutCity = 4;
// addFarms writes no row with this id, so a receiving that points at it has no farm name to show,
// let alone a city.
constexpr int kFarmThatDoesNotExist = 99;

// Each farm breaks the path from farm to postal code to city one step later than the one before:
// farm 2 has a null CEP, farm 3 a CEP that is not added to DUVRA_FIN.CEP, and farm 4 a CEP that is
// added but with city code 77, for which no city is written here.
void addFarms(Fixture& host)
{
    host.admin().insert(
        QStringLiteral("DUVRA_PEC.PROPRIEDADE_RURAL"),
        {{"ID_PROPRIEDADE_RURAL", kFarmWithoutCep}, {"DESCRICAO", "Sítio Sem Cep"}, {"CEP", QVariant()}});
    host.admin().insert(
        QStringLiteral("DUVRA_PEC.PROPRIEDADE_RURAL"),
        {{"ID_PROPRIEDADE_RURAL", kFarmWithUnknownCep}, {"DESCRICAO", "Fazenda Cep Novo"}, {"CEP", "79999999"}});
    host.admin().insert(QStringLiteral("DUVRA_FIN.CEP"), {{"CEP", "79100000"}, {"CODIGO_CIDADE", 77}});
    host.admin().insert(QStringLiteral("DUVRA_PEC.PROPRIEDADE_RURAL"),
                        {{"ID_PROPRIEDADE_RURAL", kFarmWithCepWithoutCity},
                         {"DESCRICAO", "Fazenda Cidade Perdida"},
                         {"CEP", "79100000"}});
}

struct FarmCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique in the suite.
    const char* name;
    int farm;
    const char* propriedade; // UTF-8; null: printed empty
    // Null expects a null field, which differs from the single space that the middle-row rule
    // writes.
    const char* cidade;
};

class R01Farm : public testing::TestWithParam<FarmCase> {
protected:
    // Lot 1 from farm 1; lot 2 from the case's farm, one permit counted from its corral items
    // (6 males, 2 females) and one from two identified animals of the China destination.
    void SetUp() override
    {
        addFarms(host);
        const int order = host.addOrder();
        const int lot1 = host.addLot(order, 1, Fixture::kDestinoUE);
        const int known = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(5, 0)));
        host.addCorralItem(known, lot1, Fixture::kMacho, 3);
        // No animals are added to this permit, so its 3 males come from the corral item and go to
        // the lot's destination, UE.
        host.addPermit(Fixture::Permit(known, lot1, 100));

        const int lot2 = host.addLot(order, 2, Fixture::kDestinoUE);
        // The farm comes after the plate and state in the argument list, so both have to be
        // written out to reach it.
        const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)), QStringLiteral("ABC1234"),
                                                QStringLiteral("MS"), GetParam().farm);
        host.addCorralItem(receiving, lot2, Fixture::kMacho, 6);
        host.addCorralItem(receiving, lot2, Fixture::kFemea, 2);
        host.addPermit(Fixture::Permit(receiving, lot2, 200));
        const int identified = host.addPermit(Fixture::Permit(receiving, lot2, 201));
        host.addAnimal(identified, QStringLiteral("M"), Fixture::kDestinoChina);
        host.addAnimal(identified, QStringLiteral("F"), Fixture::kDestinoChina);
    }

    Fixture host;
};

// Adds up the quantity per SIGLA over the rows, so the result does not depend on their order or on
// how many rows a version and mode split a lot into.
Totals totalsBySigla(const std::vector<R01Row>& rows)
{
    Totals totals;
    for (const R01Row& row : rows)
        totals[row.value("SIGLA").toString()] += row.value("QUANTIDADE_TOTAL").toDouble();
    return totals;
}

TEST_P(R01Farm, KeepsItsReceivingsInTheRowsTotalsAndLegendWithAnEmptyCity)
{
    // UE is lot 1's 3 males plus lot 2's 6 males and 2 females, 11 in all; CHN is the two
    // identified animals. If an unknown farm or city dropped the receiving, UE would fall to 3 and
    // CHN would be missing.
    const Totals expected{{"UE", 3 + 8}, {"CHN", 2}};
    for (const R01Version version : {R01Version::V8, R01Version::V6}) {
        for (const double mode : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << (version == R01Version::V8 ? "V8" : "V6") << " mode " << mode);
            r01::R01ReportData data(host.library(), version);
            data.openReceiving(Fixture::run(mode));
            const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
            EXPECT_EQ(totalsBySigla(rows), expected);

            // The list has to be refilled with the same run before its totals are read. All four
            // passes share one host, so rows left from an earlier pass would raise the totals and
            // fail the comparison.
            data.refillScratchList(Fixture::run(mode));
            EXPECT_EQ(scratchListTotals(host.library()), expected) << "the legend's list agrees with the rows";

            for (const R01Row& row : rows) {
                // A null city converts to an empty string, not to a space, so the rows with a
                // missing city are still checked here.
                if (row.value("SEQUENCIA_QUEBRA").toInt() != 2 || row.value("CIDADE").toString() == QStringLiteral(" "))
                    continue; // lot 1, or a row that the middle-row rule blanks
                const QVariant propriedade = row.value("PROPRIEDADE");
                if (GetParam().propriedade == nullptr)
                    EXPECT_TRUE(propriedade.isNull()) << propriedade.toString().toStdString();
                else
                    EXPECT_EQ(propriedade.toString(), QString::fromUtf8(GetParam().propriedade));
                const QVariant cidade = row.value("CIDADE");
                if (GetParam().cidade == nullptr)
                    EXPECT_TRUE(cidade.isNull()) << cidade.toString().toStdString();
                else
                    EXPECT_EQ(cidade.toString(), QString::fromUtf8(GetParam().cidade));
            }
        }
    }
}

// Only the last case expects a null farm name; the three before it keep the name and lose just the
// city.
INSTANTIATE_TEST_SUITE_P(
    Farms, R01Farm,
    testing::Values(FarmCase{"farm_with_city", Fixture::kFarm, "Fazenda Boa Vista", "Campo Grande-MS"},
                    FarmCase{"farm_without_cep", kFarmWithoutCep, "Sítio Sem Cep", nullptr},
                    FarmCase{"cep_not_in_the_postal_codes", kFarmWithUnknownCep, "Fazenda Cep Novo", nullptr},
                    FarmCase{"cep_without_city", kFarmWithCepWithoutCity, "Fazenda Cidade Perdida", nullptr},
                    FarmCase{"farm_that_does_not_exist", kFarmThatDoesNotExist, nullptr, nullptr}),
    [](const testing::TestParamInfo<FarmCase>& param) { return std::string(param.param.name); });

} // namespace
