/*
 * Checks which row of a lot carries the descriptive columns, and the order in which the rows
 * arrive. The parameterized test builds one lot with a chosen number of rows, then walks them by
 * index and expects either the full texts or their blanked form, depending on version, mode and
 * position. The second test writes three lots out of order and expects the rows sorted by sequence
 * and row index in both versions and modes.
 */
#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

// The test also expects this number as the text "7" in SEQUENCIA, so the two have to change
// together.
constexpr int kSequencia = 7;

// One lot of sequence 7 whose n identified animals go to n destinations of increasing
// priority, so the lot has n rows, in that order. The first animal is disqualified for a
// reason seen in the corral, so the lot has a non-conformity text.
void addSequenceOf(Fixture& host, int rows)
{
    const int raiser = host.addEntity(QStringLiteral("João Pereira"));
    const int order = host.addOrder();
    const int lot = host.addLot(order, kSequencia, Fixture::kDestinoMercadoInterno, Fixture::kDay, raiser);
    // The 45 seconds are there to be dropped: the test expects DATA_CHEGADA to be 6:30 exactly.
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 30, 45)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, rows);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 1001));
    // The test's list of siglas follows this same order. There are five entries, so rows may not
    // exceed 5 or the loop would read past the end.
    const int destinations[] = {Fixture::kDestinoUE, Fixture::kDestinoChina, Fixture::kDestinoEua,
                                Fixture::kDestinoMercadoInterno, Fixture::kDestinoHilton};
    // One animal per destination makes each row's quantity 1, whatever the number of rows.
    for (int i = 0; i < rows; ++i) {
        if (i == 0)
            host.addAnimal(permit, QStringLiteral("M"), destinations[i], 1, QStringLiteral("LES"));
        else
            host.addAnimal(permit, QStringLiteral("M"), destinations[i]);
    }
}

struct MiddleRowCase {
    R01Version version;
    double mode;
    int rows;
    // Counted from 1. It is (rows + 1) / 2 in whole numbers, so 3 rows give 2, 5 give 3, and an
    // even count takes the earlier of the two middle rows: 4 give 2.
    int middle; // the row that keeps the descriptive columns; 0 when every row keeps them
};

// Builds names such as V8_mode0_of3. The middle row is not part of the name, so two cases that
// differ only in it would clash, and GoogleTest requires unique names.
std::string nameOf(const testing::TestParamInfo<MiddleRowCase>& param)
{
    return std::string(param.param.version == R01Version::V8 ? "V8" : "V6") + "_mode"
        + std::to_string(static_cast<int>(param.param.mode)) + "_of" + std::to_string(param.param.rows);
}

class R01MiddleRow : public testing::TestWithParam<MiddleRowCase> {};

TEST_P(R01MiddleRow, KeepsTheDescriptiveColumnsOnTheMiddleRowOnly)
{
    const MiddleRowCase& c = GetParam();
    Fixture host;
    addSequenceOf(host, c.rows);
    r01::R01ReportData data(host.library(), c.version);
    data.openReceiving(Fixture::run(c.mode));
    const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
    // Has to hold before the loop, which indexes the rows by c.rows and not by their actual count.
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);

    const QStringList siglas{"UE", "CHN", "EUA", "MI", "HIL"};
    // These columns are blanked with a single space, while GTA and DATA_CHEGADA become null, so
    // the two groups are checked differently below.
    const QStringList blankedTexts{"SEQUENCIA", "CURRAL", "PECUARISTA", "PROPRIEDADE", "CIDADE", "QTDE_MOTIVO_NC"};
    for (int i = 0; i < c.rows; ++i) {
        const R01Row& row = rows[static_cast<std::size_t>(i)];
        const int index = i + 1;
        SCOPED_TRACE(index);
        EXPECT_EQ(row.value("INDICE_SEQUENCIA").toInt(), index);
        // SEQUENCIA_QUEBRA keeps the lot's number on every row, even where SEQUENCIA is blanked,
        // so a row can still be matched to its lot.
        EXPECT_EQ(row.value("SEQUENCIA_QUEBRA").toInt(), kSequencia);
        EXPECT_EQ(row.value("SIGLA").toString(), siglas.at(i));
        EXPECT_EQ(row.value("QUANTIDADE_TOTAL").toDouble(), 1.0);
        EXPECT_FALSE(row.value("EMPRESA").isNull());
        EXPECT_FALSE(row.value("USUARIO").isNull());

        // With 4 rows and middle 2, rows 1, 3 and 4 take this branch. A middle of 0 sends every
        // row to the other one.
        if (c.middle != 0 && index != c.middle) {
            for (const QString& column : blankedTexts) {
                EXPECT_FALSE(row.value(column).isNull()) << qPrintable(column);
                EXPECT_EQ(row.value(column).toString(), QStringLiteral(" ")) << qPrintable(column);
            }
            EXPECT_TRUE(row.value("GTA").isNull());
            EXPECT_TRUE(row.value("DATA_CHEGADA").isNull());
        } else {
            EXPECT_EQ(row.value("SEQUENCIA").toString(), QStringLiteral("7"));
            EXPECT_EQ(row.value("CURRAL").toString(), QStringLiteral("1"));
            EXPECT_EQ(row.value("PECUARISTA").toString(), QStringLiteral("João Pereira"));
            EXPECT_EQ(row.value("PROPRIEDADE").toString(), QStringLiteral("Fazenda Boa Vista"));
            EXPECT_EQ(row.value("CIDADE").toString(), QStringLiteral("Campo Grande-MS"));
            // Trimmed first, so that the single space of a blanked row would not pass as a text.
            EXPECT_FALSE(row.value("QTDE_MOTIVO_NC").toString().trimmed().isEmpty());
            EXPECT_FALSE(row.value("GTA").toString().isEmpty());
            EXPECT_EQ(row.value("DATA_CHEGADA").toDateTime(), QDateTime(Fixture::kDay, QTime(6, 30)));
        }
    }
}

// The mode matters only in version 8, where mode 1 fills every row. Version 6 keeps the middle-row
// rule in both modes, so its expected rows match those of mode 0.
INSTANTIATE_TEST_SUITE_P(Sequences, R01MiddleRow,
                         testing::Values(MiddleRowCase{.version = R01Version::V8, .mode = 0, .rows = 1, .middle = 1},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 0, .rows = 2, .middle = 1},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 0, .rows = 3, .middle = 2},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 0, .rows = 4, .middle = 2},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 0, .rows = 5, .middle = 3},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 1, .rows = 3, .middle = 0},
                                         MiddleRowCase{.version = R01Version::V8, .mode = 1, .rows = 5, .middle = 0},
                                         MiddleRowCase{.version = R01Version::V6, .mode = 0, .rows = 3, .middle = 2},
                                         MiddleRowCase{.version = R01Version::V6, .mode = 1, .rows = 3, .middle = 2},
                                         MiddleRowCase{.version = R01Version::V6, .mode = 1, .rows = 4, .middle = 2},
                                         MiddleRowCase{.version = R01Version::V6, .mode = 1, .rows = 5, .middle = 3}),
                         nameOf);

// The statement leaves the order to the database; the rows come grouped by lot sequence and,
// within one, in row-index order, whatever order the lots were written in.
TEST(R01RowOrder, GroupsEachSequenceInRowIndexOrder)
{
    Fixture host;
    // Written as 3, 1, 2, so rows returned in insertion order would fail.
    for (const int sequencia : {3, 1, 2}) {
        const int order = host.addOrder();
        const int lot = host.addLot(order, sequencia);
        const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, sequencia)));
        host.addCorralItem(receiving, lot, Fixture::kMacho, 2);
        const int permit = host.addPermit(Fixture::Permit(receiving, lot, 100 + sequencia));
        // Two destinations give each lot two rows, six in all. China is added before UE, against
        // the priority order, so the row index cannot simply follow the order of insertion.
        host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoChina);
        host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoUE);
    }
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
    for (const R01Version version : {R01Version::V8, R01Version::V6}) {
        for (const double mode : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "version " << static_cast<int>(version) << " mode " << mode);
            r01::R01ReportData data(host.library(), version);
            data.openReceiving(Fixture::run(mode));
            // Holds the pairs as they are read, without sorting, since the order itself is under
            // test.
            std::vector<std::pair<int, int>> order;
            for (const R01Row& row : fetchRows(data.Q_Relatorio))
                order.emplace_back(row.value("SEQUENCIA_QUEBRA").toInt(), row.value("INDICE_SEQUENCIA").toInt());
            EXPECT_EQ(order, expected);
        }
    }
}

} // namespace
