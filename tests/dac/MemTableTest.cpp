/*
 * Tests MemTable, which copies a query's rows into memory and then works without the query. A test
 * follows the table's life cycle: open() loads the rows, a cursor moves over them, edit() starts a
 * buffer that post() stores and cancel() drops, and close() empties the table. Bulk changes
 * through setValues() bypass cursor and buffer. The remaining tests cover refused calls,
 * bookmarks, and the signals that let a view keep in step.
 */
#include "SqliteFixture.h"

#include "dac/DatabaseError.h"
#include "dac/MemTable.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

class MemTableTest : public test::SqliteFixture {
protected:
    void SetUp() override
    {
        SqliteFixture::SetUp();
        // sel is a text column although it holds 0 and 1, so setting it from an int shows the
        // conversion to the field's type.
        execute(QStringLiteral("CREATE TABLE item (sel VARCHAR2(1), codigo NUMBER(8), descricao VARCHAR2(40), "
                               "abate DATE)"));
        execute(QStringLiteral("INSERT INTO item VALUES ('0', 1, 'Boi', '2024-03-05 00:00:00')"));
        execute(QStringLiteral("INSERT INTO item VALUES ('0', 2, NULL, '2024-03-06 00:00:00')"));
        execute(QStringLiteral("INSERT INTO item VALUES ('1', 3, 'Touro', NULL)"));
        query.setSql(QStringLiteral("SELECT sel, codigo, descricao, abate FROM item ORDER BY codigo"));
    }

    // Returns the error's text so that callers can search it. If nothing is thrown, it records a
    // failure and returns an empty string, in which the search fails as well; other exception
    // types pass through.
    static QString errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const DatabaseError& error) {
            return error.text();
        }
        ADD_FAILURE() << "no DatabaseError";
        return {};
    }

    // Moves the table's own cursor and leaves it at the end, so a caller that needs a certain row
    // must position it again. The upper-case name also relies on lookup ignoring case.
    QList<int> codigos()
    {
        QList<int> result;
        for (table.first(); !table.eof(); table.next())
            result << table.fieldByName(QStringLiteral("CODIGO")).asInt();
        return result;
    }

    Query query{connection};
    MemTable table{&query};
};

TEST_F(MemTableTest, OpenLoadsEveryRowWithFieldsInStatementOrderAndFreesTheQuery)
{
    table.open();
    ASSERT_TRUE(table.active());
    EXPECT_FALSE(query.isOpen()) << "the rows live in the table only";
    ASSERT_EQ(table.fieldCount(), 4);
    EXPECT_EQ(table.fields().at(0).name, QStringLiteral("sel"));
    EXPECT_EQ(table.fields().at(1).type, FieldType::Int32);
    EXPECT_EQ(table.fields().at(3).type, FieldType::DateTime);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(table.recNo(), 2) << "the last row stays current at the end";
    EXPECT_TRUE(table.eof());

    // The loop in codigos() ended on the last row; going back and one step on reaches codigo 2,
    // whose descricao is null.
    table.first();
    table.next();
    EXPECT_TRUE(table.field(2).isNull()) << "nulls stay null";
    EXPECT_EQ(table.fieldByName(QStringLiteral("Descricao")).name(), QStringLiteral("descricao"));
    EXPECT_EQ(table.field(3).asString(), QStringLiteral("06/03/2024"));
}

TEST_F(MemTableTest, EmptyResultHasFieldsNoRowsAndReadsNull)
{
    query.setSql(QStringLiteral("SELECT codigo, descricao FROM item WHERE codigo > 10"));
    table.open();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.eof());
    // With no rows there is no current row, which is reported as -1; fields still exist and read
    // as null, but edit() has nothing to work on.
    EXPECT_EQ(table.recNo(), -1);
    EXPECT_EQ(table.fieldCount(), 2);
    EXPECT_TRUE(table.field(1).isNull());
    EXPECT_NE(errorOf([&] { table.edit(); }).indexOf(QStringLiteral("empty")), -1);
}

TEST_F(MemTableTest, EditSetPostChangesTheRowInMemoryOnly)
{
    table.open();
    QList<int> changed;
    QObject::connect(&table, &MemTable::rowChanged, [&](int row) { changed << row; });
    // Row numbers start at 0, so this is the row with codigo 2, the one the database check at the
    // end looks up.
    table.setRecNo(1);
    table.edit();
    table.setValue(QStringLiteral("SEL"), 1);
    EXPECT_EQ(table.field(0).asString(), QStringLiteral("1")) << "the buffer is what the row reads while editing";
    EXPECT_EQ(table.value(1, 0).toString(), QStringLiteral("0")) << "the stored row waits for post";
    table.post();
    EXPECT_EQ(table.value(1, 0), QVariant(QStringLiteral("1"))) << "converted to the field's text type";
    // One entry, from post(); setValue() on the buffer announced nothing.
    EXPECT_EQ(changed, QList<int>{1});

    // The second edit puts 9 in the buffer and drops it, so the row keeps the 1 posted before.
    table.edit();
    table.setValue(0, QStringLiteral("9"));
    table.cancel();
    EXPECT_EQ(table.value(1, 0).toString(), QStringLiteral("1"));

    // A fresh query reads the column from the database, where it still has the value inserted in
    // SetUp.
    Query check(connection);
    check.setSql(QStringLiteral("SELECT sel FROM item WHERE codigo = 2"));
    check.open();
    EXPECT_EQ(check.field(0).asString(), QStringLiteral("0")) << "the database never sees an edit";
}

TEST_F(MemTableTest, SetValuesChangesOneFieldOfManyRowsInOneGoWithoutMoving)
{
    table.open();
    // Row 1 is left out of the bulk change below, so any movement of the cursor to a changed row
    // would show.
    table.setRecNo(1);
    QList<int> moves;
    QStringList changes;
    QObject::connect(&table, &MemTable::currentRowChanged, [&](int row) { moves << row; });
    QObject::connect(&table, &MemTable::valuesChanged, [&](int field, int first, int last) {
        changes << QStringLiteral("%1 %2-%3").arg(field).arg(first).arg(last);
    });
    const auto invert = [](const QVariant& sel) { return sel.toString() == QLatin1String("1") ? 0 : 1; };
    // Row 2 holds 1 and becomes 0, row 0 holds 0 and becomes 1. The order of the list does not
    // matter for the signal, which gives field 0 and the range 0-2, and that range spans the
    // untouched row 1.
    table.setValues(0, {2, 0}, invert);
    EXPECT_EQ(table.value(0, 0), QVariant(QStringLiteral("1"))) << "converted to the field's text type";
    EXPECT_EQ(table.value(1, 0), QVariant(QStringLiteral("0"))) << "a row left out stays";
    EXPECT_EQ(table.value(2, 0), QVariant(QStringLiteral("0")));
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(changes, QStringList{QStringLiteral("0 0-2")}) << "one signal for the lot";
    table.setValues(0, {}, invert);
    EXPECT_EQ(changes.size(), 1) << "no rows, no change";

    // Turns codigo 2 into 9, which fits the field, and codigo 1 into "abc", which does not.
    const auto codigoOrText = [](const QVariant& codigo) {
        return codigo.toInt() == 1 ? QVariant(QStringLiteral("abc")) : QVariant(9);
    };
    // Row 1 comes first in the list and converts, then row 0 fails. Row 1 must still read 2
    // afterwards, so no new value may be stored until all of them have been converted.
    EXPECT_NE(errorOf([&] { table.setValues(1, {1, 0}, codigoOrText); }).indexOf(QStringLiteral("Field codigo")), -1);
    EXPECT_EQ(table.value(1, 1).toInt(), 2) << "all or nothing: the row before the failing one is kept";
    EXPECT_NE(errorOf([&] { table.setValues(0, {3}, invert); }).indexOf(QStringLiteral("row 3 is out of range")), -1);
    EXPECT_NE(errorOf([&] { table.setValues(4, {0}, invert); }).indexOf(QStringLiteral("the table has 4 fields")), -1);
    // A bulk change is refused during an edit, even for a row other than the one being edited;
    // here the cursor is on row 1 and the list names row 0.
    table.edit();
    EXPECT_NE(errorOf([&] { table.setValues(0, {0}, invert); }).indexOf(QStringLiteral("post or cancel")), -1);
    table.cancel();
    // Still the single entry from the first call: neither the empty list nor the refused calls
    // sent a signal.
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(MemTableTest, RefusesWhatCannotBeDone)
{
    EXPECT_NE(errorOf([&] { table.first(); }).indexOf(QStringLiteral("open in-memory table")), -1);
    table.open();
    EXPECT_NE(errorOf([&] { table.setValue(0, 1); }).indexOf(QStringLiteral("not in edit mode")), -1);
    EXPECT_NE(errorOf([&] { table.field(4); }).indexOf(QStringLiteral("the table has 4 fields")), -1);
    EXPECT_NE(errorOf([&] {
                  table.fieldByName(QStringLiteral("PESO"));
              }).indexOf(QStringLiteral("PESO not found; the table has sel, codigo, descricao, abate")),
              -1);
    // Three rows are numbered 0 to 2, so 3 is the first number out of range.
    EXPECT_NE(errorOf([&] { table.setRecNo(3); }).indexOf(QStringLiteral("row 3 is out of range")), -1);
    table.edit();
    // A value that does not convert leaves the table in edit mode, which is why next() is refused
    // right after it and cancel() is needed.
    EXPECT_NE(errorOf([&] { table.setValue(1, QStringLiteral("abc")); }).indexOf(QStringLiteral("Field codigo")), -1);
    EXPECT_NE(errorOf([&] { table.next(); }).indexOf(QStringLiteral("post or cancel")), -1);
    table.cancel();

    // The table is still open with the old rows here; no column is called nada, so reopening
    // fails, and the old rows and fields must not survive it.
    query.setSql(QStringLiteral("SELECT nada FROM item"));
    EXPECT_FALSE(errorOf([&] { table.open(); }).isEmpty());
    EXPECT_FALSE(table.active()) << "a failed open leaves the table closed";
    EXPECT_EQ(table.fieldCount(), 0);
}

TEST_F(MemTableTest, BookmarksReturnToTheRowAndDieWithTheOpening)
{
    table.open();
    table.setRecNo(2);
    // Bound to this opening of the table. The same row number exists after the reopening below,
    // yet the mark is refused, since the rows may be different ones.
    const MemTable::Bookmark mark = table.bookmark();
    table.first();
    table.gotoBookmark(mark);
    EXPECT_EQ(table.recNo(), 2);

    table.close();
    EXPECT_FALSE(table.active());
    EXPECT_EQ(table.recordCount(), 0);
    table.open();
    EXPECT_NE(errorOf([&] { table.gotoBookmark(mark); }).indexOf(QStringLiteral("earlier opening")), -1);
    EXPECT_EQ(table.recordCount(), 3) << "a reopened table runs the query again";
}

TEST_F(MemTableTest, SignalsFrameEveryResetAndReportTheCurrentRow)
{
    // All four signals write into one list, so their order relative to each other is tested, not
    // just their number.
    QStringList events;
    QObject::connect(&table, &MemTable::aboutToReset, [&] { events << QStringLiteral("reset?"); });
    QObject::connect(&table, &MemTable::resetDone, [&] { events << QStringLiteral("reset"); });
    QObject::connect(&table, &MemTable::afterOpen, [&] { events << QStringLiteral("opened"); });
    QObject::connect(&table, &MemTable::currentRowChanged, [&](int row) { events << QString::number(row); });
    table.open();
    table.setRecNo(1);
    table.close();
    query.setSql(QStringLiteral("SELECT nada FROM item"));
    EXPECT_THROW(table.open(), DatabaseError);
    // In order: open() gives "reset? reset opened 0", setRecNo(1) gives "1", close() gives "reset?
    // reset -1", and the failed open() gives only "reset? reset". A view that starts a reset on
    // the first signal depends on the second one always following.
    EXPECT_EQ(events.join(u' '), QStringLiteral("reset? reset opened 0 1 reset? reset -1 reset? reset"))
        << "paired even when the query fails";
}

} // namespace
} // namespace dac
