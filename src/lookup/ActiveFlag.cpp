/*
 * Chooses the column that marks active rows and writes the SQL line that filters on it.
 */
#include "lookup/ActiveFlag.h"

#include "lookup/LetterCase.h"
#include "lookup/LookupStatement.h"

namespace lookup {

QString ActiveFlag::columnFor(const QString& nomeCampoAtivo, const QString& sql)
{
    if (nomeCampoAtivo.isEmpty() && sql.toUpper().contains(QLatin1String(kGuessedName)))
        return QLatin1String(kGuessedName);
    return nomeCampoAtivo;
}

QString ActiveFlag::line(const QString& column, bool ativos, bool inativos)
{
    // Both ticked means rows of either kind are wanted, so no condition is needed.
    if (ativos == inativos)
        return {};
    return QStringLiteral("AND %1 = %2")
        .arg(LookupStatement::quotedName(LetterCase::upper(column)),
             ativos ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace lookup
