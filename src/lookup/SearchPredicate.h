#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// What follows the column expression in a search's filter line, and the value bound to it.
// The value always travels as a bound text parameter, so nothing typed by a user ever becomes
// statement text.
struct SearchPredicate {
    // The bind variable the comparison names.
    static constexpr auto kParameterName = "VALOR_PESQUISA";

    QString comparison; // "LIKE :VALOR_PESQUISA", "<= :VALOR_PESQUISA", ...
    QString value; // the value or LIKE pattern to bind

    // The operator list of the search panel, in order.
    static const QStringList& operators();

    // The value trimmed of leading and trailing codes 0 to 32; "Contendo", "Iniciado" and
    // "Finalizado" become LIKE patterns (a typed "%" or "_" keeps its meaning), the other
    // operators compare with the value. An operator outside the list raises an error that
    // names it, as it would otherwise become statement text.
    static SearchPredicate build(const QString& operador, const QString& valor);

    // Trims codes 0 to 32 at both ends.
    static QString trimmed(const QString& text);
};

} // namespace lookup
