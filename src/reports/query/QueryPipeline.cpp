/*
 * Forwards calls to a query it refers to but does not own, keeping no row or position itself. The
 * query must outlive the pipeline, and its cursor is shared with other users.
 */
#include "reports/query/QueryPipeline.h"

#include "dac/Query.h"

namespace reports {

QStringList QueryPipeline::columnNames() const
{
    QStringList names;
    if (!query_.isOpen())
        return names;
    for (int i = 0; i < query_.fieldCount(); ++i)
        names.append(query_.fieldName(i));
    return names;
}

void QueryPipeline::first()
{
    if (query_.isOpen())
        query_.first();
}

void QueryPipeline::next()
{
    if (query_.isOpen())
        query_.next();
}

bool QueryPipeline::eof() const
{
    return query_.eof();
}

QVariant QueryPipeline::value(int column) const
{
    return query_.field(column).value();
}

} // namespace reports
