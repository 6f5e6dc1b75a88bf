/*
 * Matches text against a LIKE pattern. compile turns the pattern into items, resolving escapes and
 * raising the ORA- errors, so the matching loop in oracleLike deals with three plain kinds. Both
 * sides are compared as UCS-4, so _ takes one whole code point even where QString stores two
 * units.
 */
#include "hostdb/translator/OracleLike.h"

#include "hostdb/translator/OracleError.h"

#include <QList>

#include <vector>

namespace hostdb::oracle {

namespace {

struct PatternItem {
    enum class Kind { Any, One, Literal } kind;
    char32_t character = 0;
};

// Without an escape, each % and _ is a wildcard.
std::vector<PatternItem> compile(const QString& pattern, const std::optional<QString>& escape)
{
    std::optional<char32_t> escapeCharacter;
    if (escape) {
        const QList<uint> characters = escape->toUcs4();
        if (characters.size() != 1)
            throw OracleError(QStringLiteral("ORA-01425: escape character must be character string of length 1"));
        escapeCharacter = characters.front();
    }

    std::vector<PatternItem> items;
    const QList<uint> characters = pattern.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        // Tested before the wildcards, so that the escape character may itself be % or _.
        if (escapeCharacter && c == *escapeCharacter) {
            if (i + 1 >= characters.size()
                || (characters[i + 1] != U'%' && characters[i + 1] != U'_' && characters[i + 1] != *escapeCharacter)) {
                throw OracleError(
                    QStringLiteral("ORA-01424: missing or illegal character following the escape character"));
            }
            items.push_back({PatternItem::Kind::Literal, characters[++i]});
        } else if (c == U'%') {
            // A run of % matches the same as one, so it is stored once.
            if (items.empty() || items.back().kind != PatternItem::Kind::Any)
                items.push_back({PatternItem::Kind::Any, 0});
        } else if (c == U'_') {
            items.push_back({PatternItem::Kind::One, 0});
        } else {
            items.push_back({PatternItem::Kind::Literal, c});
        }
    }
    return items;
}

} // namespace

// Greedy match that backs up to the last %, linear in practice and never exponential.
bool oracleLike(const QString& value, const QString& pattern, const std::optional<QString>& escape)
{
    const std::vector<PatternItem> items = compile(pattern, escape);
    const QList<uint> text = value.toUcs4();
    const std::size_t n = static_cast<std::size_t>(text.size());
    const std::size_t m = items.size();

    std::size_t t = 0;
    std::size_t p = 0;
    // star is the last % met and starText is where the text after its share begins.
    std::optional<std::size_t> star;
    std::size_t starText = 0;
    while (t < n) {
        if (p < m
            && (items[p].kind == PatternItem::Kind::One
                || (items[p].kind == PatternItem::Kind::Literal
                    && items[p].character == text[static_cast<qsizetype>(t)]))) {
            ++t;
            ++p;
        } else if (p < m && items[p].kind == PatternItem::Kind::Any) {
            star = p++;
            starText = t;
        } else if (star) {
            // On a mismatch the last % takes one more character and matching resumes after it. For
            // 'aab' against '%ab', the first try fails at the second a, and the retry from there
            // succeeds.
            p = *star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // A % left at the end matches empty text.
    while (p < m && items[p].kind == PatternItem::Kind::Any)
        ++p;
    return p == m;
}

} // namespace hostdb::oracle
