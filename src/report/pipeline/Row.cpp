/*
 * Copies a row's values in the order of a shared RowSchema, whose two hashes later turn a name
 * into a position.
 */
#include "report/pipeline/Row.h"

#include "report/pipeline/Pipeline.h"

namespace report {

RowSchema::RowSchema(const QStringList& columns) : columns_(columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        // insert() replaces an equal key, so the last duplicate wins. "Id" and "ID" keep separate
        // entries here but share one in folded_, where "id" finds the later.
        exact_.insert(columns.at(i), i);
        folded_.insert(columns.at(i).toUpper(), i);
    }
}

int RowSchema::indexOf(const QString& column) const
{
    auto it = exact_.constFind(column);
    if (it != exact_.constEnd())
        return *it;
    return folded_.value(column.toUpper(), -1);
}

std::shared_ptr<const Row> Row::capture(const Pipeline& pipeline, const std::shared_ptr<const RowSchema>& schema)
{
    auto row = std::make_shared<Row>();
    row->schema_ = schema;
    const int count = static_cast<int>(schema->columns().size());
    row->values_.reserve(count);
    for (int i = 0; i < count; ++i)
        row->values_.append(pipeline.value(i));
    return row;
}

QVariant Row::value(const QString& column) const
{
    if (!schema_)
        return {};
    const int index = schema_->indexOf(column);
    return index >= 0 && index < values_.size() ? values_.at(index) : QVariant();
}

} // namespace report
