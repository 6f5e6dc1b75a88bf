/*
 * Forwards another pipeline's rows but answers USUARIO with a fixed user, at an index the
 * constructor settles once.
 */
#include "reports/r01/RowsWithUser.h"

namespace r01 {

RowsWithUser::RowsWithUser(report::Pipeline& rows, const QString& user)
    : rows_(rows)
    , user_(user)
    , columns_(rows.columnNames())
    , userColumn_(rows.columnIndex(QStringLiteral("USUARIO")))
{
    if (userColumn_ < 0) {
        columns_.append(QStringLiteral("USUARIO"));
        userColumn_ = static_cast<int>(columns_.size()) - 1;
    }
}

QVariant RowsWithUser::value(int column) const
{
    // An appended USUARIO lies past the wrapped rows' own columns, so its index must not reach
    // them.
    if (rows_.eof() || column < 0 || column >= columns_.size())
        return {};
    return column == userColumn_ ? user_ : rows_.value(column);
}

} // namespace r01
