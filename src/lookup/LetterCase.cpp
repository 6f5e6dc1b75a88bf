#include "lookup/LetterCase.h"

#include <QList>
#include <QStringView>

namespace lookup {

namespace {

// QString::toUpper would also apply the multi-letter special cases ("ß" to "SS"), which the
// database's Upper does not.
template <typename Map>
QString mapEachLetter(const QString& text, Map map)
{
    QString result;
    result.reserve(text.size());
    for (const uint letter : QStringView(text).toUcs4())
        result.append(QStringView(QChar::fromUcs4(map(static_cast<char32_t>(letter)))));
    return result;
}

} // namespace

QString LetterCase::upper(const QString& text)
{
    return mapEachLetter(text, [](char32_t letter) { return QChar::toUpper(letter); });
}

QString LetterCase::lower(const QString& text)
{
    return mapEachLetter(text, [](char32_t letter) { return QChar::toLower(letter); });
}

} // namespace lookup
