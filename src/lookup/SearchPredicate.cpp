/*
 * Maps an operator from the panel and a typed value to a comparison and its bound value. The three
 * word operators share one LIKE comparison and differ only in where the wildcard goes; the rest
 * are SQL signs copied into the text once the list has confirmed them.
 */
#include "lookup/SearchPredicate.h"

#include "lookup/LookupError.h"

namespace lookup {

const QStringList& SearchPredicate::operators()
{
    static const QStringList list{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return list;
}

QString SearchPredicate::trimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Unlike QString::trimmed, this leaves a no-break space (code 160) in place. In a text of
    // blanks alone, first reaches last and the result is empty.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

SearchPredicate SearchPredicate::build(const QString& operador, const QString& valor)
{
    const QString value = trimmed(valor);
    const QString like = QStringLiteral("LIKE :%1").arg(QLatin1String(kParameterName));
    // " ana " becomes "%ana%"; a blank value becomes "%%", which matches every text that is not
    // null.
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + value + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {like, value + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + value};
    // The comparison is case-sensitive, so "contendo" is refused. The word operators have returned
    // by now, which leaves only the signs to pass.
    if (!operators().contains(operador)) {
        throw LookupError(operador.isEmpty()
                              ? QStringLiteral("Nenhum operador de pesquisa selecionado.")
                              : QStringLiteral("Operador de pesquisa desconhecido: \"%1\" (esperado um de: %2).")
                                    .arg(operador, operators().join(QStringLiteral(", "))));
    }
    return {QStringLiteral("%1 :%2").arg(operador, QLatin1String(kParameterName)), value};
}

} // namespace lookup
