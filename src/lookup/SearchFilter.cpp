/*
 * Joins the quoted column, the letter-case option and the operator into one WHERE line plus the
 * value to bind. The case is applied to column and text alike, before the predicate adds its LIKE
 * wildcards.
 */
#include "lookup/SearchFilter.h"

#include "lookup/LetterCase.h"
#include "lookup/LookupError.h"
#include "lookup/LookupStatement.h"

namespace lookup {

SearchFilter SearchFilter::build(const QString& column, SearchCase letterCase, const QString& operador,
                                 const QString& text)
{
    if (column.isEmpty())
        throw LookupError(QStringLiteral("Nenhuma coluna de pesquisa selecionada."));
    QString expression = LookupStatement::quotedName(column);
    QString value = text;
    switch (letterCase) {
    case SearchCase::Maiusculas:
        expression = QStringLiteral("Upper(%1)").arg(expression);
        value = LetterCase::upper(text);
        break;
    case SearchCase::Minusculas:
        expression = QStringLiteral("Lower(%1)").arg(expression);
        value = LetterCase::lower(text);
        break;
    case SearchCase::Identico:
        break;
    }
    const SearchPredicate predicate = SearchPredicate::build(operador, value);
    // Both parts go in through a single arg call, so a "%2" inside a column name is not taken for
    // a placeholder. Column NOME with Identico, "=" and "Ana" gives WHERE "NOME" =
    // :VALOR_PESQUISA, bound to "Ana".
    return {QStringLiteral("WHERE %1 %2").arg(expression, predicate.comparison), predicate.value};
}

} // namespace lookup
