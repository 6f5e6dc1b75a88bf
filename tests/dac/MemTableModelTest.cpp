/*
 * Tests the item model that shows a MemTable in a grid. The fixture chains a query, a table and a
 * model, and writes the model's signals into one list of strings, so a test can compare which
 * signals came, in what order and for which cells. Opening the table resets the model. Edits go
 * the other way: a tick passes through setData() into the table, and the change comes back as
 * dataChanged.
 */
#include "SqliteFixture.h"

#include "dac/MemTable.h"
#include "dac/MemTableModel.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

class MemTableModelTest : public test::SqliteFixture {
protected:
    void SetUp() override
    {
        SqliteFixture::SetUp();
        execute(QStringLiteral("CREATE TABLE item (sel NUMBER(1), codigo NUMBER(8), descricao VARCHAR2(40), "
                               "peso NUMBER(10,2), abate DATE)"));
        execute(QStringLiteral("INSERT INTO item VALUES (0, 1, 'Boi', 450.5, '2024-03-05 00:00:00')"));
        execute(QStringLiteral("INSERT INTO item VALUES (1, 2, NULL, NULL, '2024-03-06 10:30:00')"));
        query.setSql(QStringLiteral("SELECT sel, codigo, descricao, peso, abate FROM item ORDER BY codigo"));
        // Connected before any test opens the table, so the reset caused by open() is recorded
        // too.
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset,
                         [this] { events << QStringLiteral("reset?"); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { events << QStringLiteral("reset"); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             events << QStringLiteral("changed %1,%2-%3,%4")
                                           .arg(from.row())
                                           .arg(from.column())
                                           .arg(to.row())
                                           .arg(to.column());
                         });
    }

    QVariant at(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    // Declaration order matters: the table takes the query's address and the model takes the
    // table, so each must be constructed before its user and destroyed after it.
    Query query{connection};
    MemTable table{&query};
    MemTableModel model{table};
    QStringList events;
};

TEST_F(MemTableModelTest, ShowsTheTablesRowsAsAGridDoes)
{
    EXPECT_EQ(model.rowCount(), 0) << "a closed table shows nothing";
    EXPECT_EQ(model.columnCount(), 0);
    table.open();
    EXPECT_EQ(events, QStringList({QStringLiteral("reset?"), QStringLiteral("reset")}));
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("descricao"));
    EXPECT_EQ(at(0, 2).toString(), QStringLiteral("Boi"));
    EXPECT_EQ(at(1, 2).toString(), QString()) << "null shows empty";
    // Display turns null into empty text; the edit role still tells the two apart.
    EXPECT_TRUE(at(1, 2, Qt::EditRole).isNull());
    // A time of midnight is left out of the display, while 10:30:00 in the next row is shown.
    EXPECT_EQ(at(0, 4).toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(at(1, 4).toString(), QStringLiteral("06/03/2024 10:30:00"));
    // Numbers align right and text aligns left, chosen by column.
    EXPECT_EQ(at(0, 1, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(at(0, 2, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable)) << "read-only grid";

    table.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(MemTableModelTest, TickingTheCheckColumnEditsTheTableRowAndMovesToIt)
{
    model.setCheckColumn(0);
    table.open();
    // Drops the two reset entries from open(), so that the list below holds only what the tick
    // caused.
    events.clear();
    EXPECT_EQ(at(0, 0, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(at(1, 0, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(at(0, 0).isValid()) << "the box alone, no text";
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
    // With the display role empty for the check column, TextRole is the way to get at the text of
    // its value.
    EXPECT_EQ(at(0, 0, MemTableModel::TextRole).toString(), QStringLiteral("0"));
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(at(0, 1, Qt::CheckStateRole).isValid());

    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(table.value(0, 0), QVariant(1));
    // A posted row is announced across all its columns, 0 to 4, though only column 0 was edited.
    EXPECT_EQ(events, QStringList{QStringLiteral("changed 0,0-0,4")});
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(table.value(1, 0), QVariant(0));
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("x"), Qt::EditRole)) << "nothing else is editable";
}

TEST_F(MemTableModelTest, ValuesSetInBulkChangeOneColumnInOneSignal)
{
    table.open();
    events.clear();
    // The rows are given as 1, 0, but the signal carries the sorted range 0-1 and stays within
    // column 0.
    table.setValues(0, {1, 0}, [](const QVariant&) { return 1; });
    EXPECT_EQ(events, QStringList{QStringLiteral("changed 0,0-1,0")});
}

TEST_F(MemTableModelTest, ATickTheFieldCannotHoldIsReportedNotThrown)
{
    // Column 4 is the date abate, and the value of a tick does not convert to a date, which forces
    // the edit to fail.
    model.setCheckColumn(4);
    table.open();
    QStringList failures;
    QObject::connect(&model, &MemTableModel::editFailed, [&](const QString& message) { failures << message; });
    EXPECT_FALSE(model.setData(model.index(0, 4), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(failures.size(), 1);
    // The message names the field, so whoever shows it can say which column refused the tick.
    EXPECT_NE(failures[0].indexOf(QStringLiteral("abate")), -1) << failures[0].toStdString();
    // The failed edit must also be cancelled; a table left in edit mode would refuse to move to
    // another row.
    EXPECT_FALSE(table.editing());
    EXPECT_EQ(at(0, 4, MemTableModel::TextRole).toString(), QStringLiteral("05/03/2024"));
}

} // namespace
} // namespace dac
