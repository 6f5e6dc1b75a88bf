/*
 * Checks how permits and trucks are spread over the report's rows and what the GTA column holds.
 * The first fixture receives one lot in three trucks and compares version 8's two modes: a row per
 * plate with one filled row, against a full row per permit. The parameterized test then gives one
 * receiving three consecutive permit numbers and compares the GTA values of both versions in both
 * modes, along with the head count.
 */
#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

// The rows are used after the report data has been destroyed at the end of this function, so they
// have to be fetched before it returns.
std::vector<R01Row> receivingRows(Fixture& host, R01Version version, double mode)
{
    r01::R01ReportData data(host.library(), version);
    data.openReceiving(Fixture::run(mode));
    return fetchRows(data.Q_Relatorio);
}

// One lot of sequence 5 received in three trucks, one permit each, counted from the corral
// quantities: 10 males; 5 and 1 rejected; 2 from a truck without a plate, the day before.
class R01ThreeTrucks : public testing::Test {
protected:
    // The third truck arrives the day before the lot's day and is still expected in that day's
    // report. The permits get no animals, so the heads come from the corral items.
    R01ThreeTrucks()
    {
        const int raiser = host.addEntity(QStringLiteral("Raiser"));
        const int order = host.addOrder();
        const int lot = host.addLot(order, 5, Fixture::kDestinoUE, Fixture::kDay, raiser);
        const struct {
            QDateTime arrival;
            const char* plate;
            const char* state;
            int normal;
            int rejected;
            qint64 numero;
        } trucks[] = {
            {QDateTime(Fixture::kDay, QTime(6, 10, 30)), "ABC1234", "SP", 10, 0, 111},
            {QDateTime(Fixture::kDay, QTime(7, 20)), "DEF5678", "PR", 5, 1, 222},
            {QDateTime(Fixture::kDay.addDays(-1), QTime(22, 5, 59)), "", "MG", 2, 0, 333},
        };
        for (const auto& truck : trucks) {
            const int receiving = host.addReceiving(order, truck.arrival, QString::fromLatin1(truck.plate),
                                                    QString::fromLatin1(truck.state));
            // Rejected animals count as well: the second truck's 5 and 1 must appear as 6.
            host.addCorralItem(receiving, lot, Fixture::kMacho, truck.normal, truck.rejected);
            host.addPermit(Fixture::Permit(receiving, lot, truck.numero));
        }
    }

    Fixture host;
};

// "Por Faixa" in version 8 keeps a row per truck plate; only the middle one of the lot's three
// rows shows the descriptive columns and the lot's permit list.
TEST_F(R01ThreeTrucks, ByRangeKeepsARowPerPlateAndFillsTheMiddleRowOnly)
{
    const std::vector<R01Row> rows = receivingRows(host, R01Version::V8, 0);
    ASSERT_EQ(rows.size(), 3u);

    const R01Row& middle = rows[1];
    EXPECT_EQ(middle.value("INDICE_SEQUENCIA").toInt(), 2);
    EXPECT_EQ(middle.value("SEQUENCIA").toString(), QStringLiteral("5"));
    EXPECT_EQ(middle.value("CURRAL").toString(), QStringLiteral("1"));
    // The middle row stands for one plate but lists the permits of all three trucks.
    EXPECT_EQ(middle.value("GTA").toString(), QStringLiteral("A 111, A 222, A 333"));
    EXPECT_EQ(middle.value("PECUARISTA").toString(), QStringLiteral("Raiser"));
    EXPECT_EQ(middle.value("PROPRIEDADE").toString(), QStringLiteral("Fazenda Boa Vista"));
    EXPECT_EQ(middle.value("CIDADE").toString(), QStringLiteral("Campo Grande-MS"));
    // Only the seconds are checked, which leaves open which truck's arrival the row shows.
    EXPECT_EQ(middle.value("DATA_CHEGADA").toDateTime().time().second(), 0);

    // The rows before and after the middle one: texts become a single space, the permit list and
    // the arrival become null.
    for (const R01Row* other : {&rows[0], &rows[2]}) {
        for (const char* column : {"SEQUENCIA", "CURRAL", "PECUARISTA", "PROPRIEDADE", "CIDADE"})
            EXPECT_EQ(other->value(column).toString(), QStringLiteral(" ")) << column;
        EXPECT_TRUE(other->value("GTA").isNull());
        EXPECT_TRUE(other->value("DATA_CHEGADA").isNull());
    }

    // Keyed by plate because the order of the plates within the lot is not fixed by this test.
    std::map<QString, double> headsByPlate;
    for (const R01Row& row : rows) {
        EXPECT_EQ(row.value("SEQUENCIA_QUEBRA").toInt(), 5);
        EXPECT_EQ(row.value("SIGLA").toString(), QStringLiteral("UE"));
        // The lot has only males, so the total must equal the QUANTIDADE_BOI column.
        EXPECT_EQ(row.value("QUANTIDADE_TOTAL").toDouble(), row.value("QUANTIDADE_BOI").toDouble());
        headsByPlate[row.value("PLACA_CAMINHAO").toString()] = row.value("QUANTIDADE_BOI").toDouble();
    }
    // Plate and state are joined with a hyphen; without a plate the state stands alone, as in
    // "MG".
    EXPECT_EQ(headsByPlate, (std::map<QString, double>{{"ABC1234-SP", 10}, {"DEF5678-PR", 6}, {"MG", 2}}));
}

// "Toda Numeração" gives each permit a full row with its own number, plate and arrival.
TEST_F(R01ThreeTrucks, EveryNumberGivesEachPermitAFullRow)
{
    std::map<QString, QDateTime> arrivalByPermit;
    for (const R01Row& row : receivingRows(host, R01Version::V8, 1)) {
        EXPECT_EQ(row.value("SEQUENCIA").toString(), QStringLiteral("5"));
        EXPECT_EQ(row.value("CURRAL").toString(), QStringLiteral("1"));
        EXPECT_EQ(row.value("PECUARISTA").toString(), QStringLiteral("Raiser"));
        // The key joins number and plate, as in "111 ABC1234-SP", so a permit shown with another
        // truck's plate or arrival fails the comparison.
        arrivalByPermit[row.value("GTA").toString() + u' ' + row.value("PLACA_CAMINHAO").toString()] =
            row.value("DATA_CHEGADA").toDateTime();
    }
    // Seconds are cut off, not rounded: 6:10:30 becomes 6:10 and 22:05:59 becomes 22:05.
    EXPECT_EQ(arrivalByPermit,
              (std::map<QString, QDateTime>{
                  {"111 ABC1234-SP", QDateTime(Fixture::kDay, QTime(6, 10))},
                  {"222 DEF5678-PR", QDateTime(Fixture::kDay, QTime(7, 20))},
                  {"333 MG", QDateTime(Fixture::kDay.addDays(-1), QTime(22, 5))},
              }));
}

// What the permit column holds: the permit's own number in version 8's "Toda Numeração", else
// the lot's permit list as the host writes it for the bound mode (consecutive numbers folded
// in "Por Faixa").
struct PermitListCase {
    const char* name;
    R01Version version;
    double mode;
    // One entry per row, so a list of several permits in a single row is one string with commas in
    // it.
    QStringList permits; // the GTA values of the lot's rows, sorted
};

class R01PermitList : public testing::TestWithParam<PermitListCase> {};

TEST_P(R01PermitList, FollowsTheVersionAndTheListingMode)
{
    const PermitListCase& c = GetParam();
    Fixture host;
    const int order = host.addOrder();
    const int lot = host.addLot(order, 3);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(5, 0)));
    // The corral item holds 4 males but only three animals are identified below, so the expected
    // head count of 3 shows that the animals are counted and not the corral quantity.
    host.addCorralItem(receiving, lot, Fixture::kMacho, 4);
    for (const qint64 numero : {2001, 2002, 2003}) {
        const int permit = host.addPermit(Fixture::Permit(receiving, lot, numero));
        host.addAnimal(permit, QStringLiteral("M"));
    }

    r01::R01ReportData data(host.library(), c.version);
    data.openReceiving(Fixture::run(c.mode));
    QStringList permits;
    double head = 0;
    // Walks the dataset itself, because the check below needs fields by position: version 8 has
    // two GTA columns, at 0 and 16, and a lookup by name gives just one index.
    for (data.Q_Relatorio.first(); !data.Q_Relatorio.eof(); data.Q_Relatorio.next()) {
        const int gta = data.Q_Relatorio.fieldIndex(QStringLiteral("GTA"));
        permits << data.Q_Relatorio.field(gta).asString();
        head += data.Q_Relatorio.fieldByName(QStringLiteral("QUANTIDADE_TOTAL")).asDouble();
        if (c.version == R01Version::V8) {
            EXPECT_EQ(data.Q_Relatorio.field(0).value(), data.Q_Relatorio.field(16).value()) << "both GTA columns";
        }
    }
    // The order of the permits' rows is not under test, so both sides are compared sorted.
    permits.sort();
    EXPECT_EQ(permits, c.permits);
    // The sum must be 3 whether the animals share one row or have one row each, so the listing
    // mode neither loses nor repeats a head.
    EXPECT_EQ(head, 3.0);
}

// Mode 1 gives three rows with bare numbers in version 8 but one row with the whole list in
// version 6. In mode 0 both versions fold 2001, 2002 and 2003 into "A 2001-2003".
INSTANTIATE_TEST_SUITE_P(
    Versions, R01PermitList,
    testing::Values(
        PermitListCase{.name = "V8_PorFaixa", .version = R01Version::V8, .mode = 0, .permits = {"A 2001-2003"}},
        PermitListCase{
            .name = "V8_TodaNumeracao", .version = R01Version::V8, .mode = 1, .permits = {"2001", "2002", "2003"}},
        PermitListCase{.name = "V6_PorFaixa", .version = R01Version::V6, .mode = 0, .permits = {"A 2001-2003"}},
        PermitListCase{
            .name = "V6_TodaNumeracao", .version = R01Version::V6, .mode = 1, .permits = {"A 2001, A 2002, A 2003"}}),
    [](const testing::TestParamInfo<PermitListCase>& param) { return std::string(param.param.name); });

} // namespace
