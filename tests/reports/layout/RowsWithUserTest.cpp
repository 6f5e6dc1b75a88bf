/*
 * Wraps rows in RowsWithUser and checks that each row reads the given user, whether the wrapped
 * rows bring a user column or not. An existing column keeps its place and spelling, a missing one
 * is added at the end as USUARIO, and lookup by name ignores case.
 */
#include "reports/r01/RowsWithUser.h"

#include "report/pipeline/MemoryPipeline.h"

#include <gtest/gtest.h>

namespace {

using r01::RowsWithUser;

TEST(RowsWithUser, EveryRowReadsTheUserWhetherTheRowsHadTheColumnOrNot)
{
    const struct {
        QStringList columns;
        QStringList expectedColumns;
    } cases[] = {
        {{"GTA", "QTDE", "usuario"}, {"GTA", "QTDE", "usuario"}},
        {{"GTA", "QTDE"}, {"GTA", "QTDE", "USUARIO"}},
    };
    for (const auto& c : cases) {
        report::MemoryPipeline rows(QStringLiteral("rows.csv"), c.columns);
        // mid cuts the row to the number of columns, so the second case has no user value at all.
        rows.addRow(QVariantList{QStringLiteral("A 1"), 3.0, QStringLiteral("OPERADOR")}.mid(0, c.columns.size()));
        rows.addRow(QVariantList{QStringLiteral("A 2"), 4.0, QVariant()}.mid(0, c.columns.size()));
        RowsWithUser withUser(rows, QStringLiteral("MARIA"));
        EXPECT_EQ(withUser.name(), QStringLiteral("rows.csv"));
        EXPECT_EQ(withUser.columnNames(), c.expectedColumns);
        QList<QVariantList> read;
        for (withUser.first(); !withUser.eof(); withUser.next())
            read.append({withUser.value(0), withUser.value(1), withUser.value(QStringLiteral("USUARIO"))});
        EXPECT_EQ(read, QList<QVariantList>({{"A 1", 3.0, "MARIA"}, {"A 2", 4.0, "MARIA"}}));
        EXPECT_FALSE(withUser.value(0).isValid()) << "no value after the last row";
        // The index just past the last column yields an invalid value.
        EXPECT_FALSE(withUser.value(static_cast<int>(c.expectedColumns.size())).isValid());
    }
}

} // namespace
