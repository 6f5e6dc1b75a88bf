#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace hostdb {
class HostAdminConnection;
}

namespace hostdb::demo {

// Inserts rows into one host table through the admin connection, whose insert keeps one
// prepared statement per table and checks each value against the column's declared type.
// Values come in the order of the columns given here.
class DemoTableWriter {
public:
    DemoTableWriter(HostAdminConnection& admin, QString table, QStringList columns);

    void insert(std::initializer_list<QVariant> values);
    const QString& table() const { return table_; }
    int rowCount() const { return rowCount_; }

private:
    HostAdminConnection& admin_;
    QString table_;
    QStringList columns_;
    int rowCount_ = 0;
};

} // namespace hostdb::demo
