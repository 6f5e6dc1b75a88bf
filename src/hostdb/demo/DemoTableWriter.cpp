#include "hostdb/demo/DemoTableWriter.h"

#include "dac/DatabaseError.h"
#include "hostdb/host/HostAdminConnection.h"

#include <QVariantMap>

namespace hostdb::demo {

DemoTableWriter::DemoTableWriter(HostAdminConnection& admin, QString table, QStringList columns)
    : admin_(admin), table_(std::move(table)), columns_(std::move(columns))
{
}

void DemoTableWriter::insert(std::initializer_list<QVariant> values)
{
    if (static_cast<qsizetype>(values.size()) != columns_.size()) {
        throw dac::DatabaseError(QStringLiteral("HOSTDB-DEMO"),
                                 QStringLiteral("insert into %1: expected %2 values, found %3")
                                     .arg(table_).arg(columns_.size()).arg(values.size()));
    }
    QVariantMap row;
    qsizetype column = 0;
    for (const QVariant& value : values)
        row.insert(columns_[column++], value);
    admin_.insert(table_, row);
    ++rowCount_;
}

} // namespace hostdb::demo
