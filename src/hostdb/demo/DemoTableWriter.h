#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <vector>

struct sqlite3_stmt;

namespace hostdb {
class HostAdminConnection;
}

namespace hostdb::demo {

// Inserts rows into one host table on the admin connection through one prepared statement,
// values in the order of the columns given here. The columns are checked against the host
// catalog once; each text against its column's declared length (the empty text is null, as
// on the host). Throws dac::DatabaseError naming the table, the column and the row.
class DemoTableWriter {
public:
    DemoTableWriter(HostAdminConnection& admin, QString table, QStringList columns);
    ~DemoTableWriter();
    DemoTableWriter(const DemoTableWriter&) = delete;
    DemoTableWriter& operator=(const DemoTableWriter&) = delete;

    void insert(std::initializer_list<QVariant> values);
    const QString& table() const { return table_; }
    int rowCount() const { return rowCount_; }

private:
    void bind(int position, const QVariant& value);

    QString table_;
    QStringList columns_;
    std::vector<int> textLengths_; // declared VARCHAR2 length per column, 0 when not text
    sqlite3_stmt* statement_ = nullptr;
    int rowCount_ = 0;
};

} // namespace hostdb::demo
