/*
 * Finds the :NAME variables of a statement in one pass from left to right and rewrites them as
 * question marks. findParameters() records where each one stands, and the other two functions work
 * from that list without scanning again.
 */
#include "dac/ParameterScanner.h"

namespace dac {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// A digit may start a name, so :1 is a parameter, while $ and # count just after the first
// character.
bool isNameStart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past a quoted run that starts at `open`; a doubled quote is an escaped one.
qsizetype skipQuoted(const QString& sql, qsizetype open)
{
    const QChar quote = sql.at(open);
    qsizetype i = open + 1;
    while (i < sql.size()) {
        if (sql.at(i) == quote) {
            // In 'it''s' the pair at 3 and 4 is stepped over, and the quote at 6 ends the run,
            // giving 7.
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype skipLineComment(const QString& sql, qsizetype start)
{
    qsizetype i = start + 2;
    while (i < sql.size() && sql.at(i) != u'\n' && sql.at(i) != u'\r')
        ++i;
    return i;
}

qsizetype skipBlockComment(const QString& sql, qsizetype start)
{
    const qsizetype close = sql.indexOf(QStringLiteral("*/"), start + 2);
    return close < 0 ? sql.size() : close + 2;
}

} // namespace

std::vector<ParameterOccurrence> findParameters(const QString& sql)
{
    std::vector<ParameterOccurrence> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(sql, i);
        } else if (c == u'-' && next == u'-') {
            i = skipLineComment(sql, i);
        } else if (c == u'/' && next == u'*') {
            i = skipBlockComment(sql, i);
        } else if (c == u':' && next == u':') {
            // Both colons are skipped at once; otherwise the second one in a::int would start a
            // parameter INT.
            i += 2;
        } else if (c == u':' && isNameStart(next)) {
            // In "a = :id" this records name ID, position 4 and length 3. An assignment := never
            // gets here, as = starts no name.
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            found.push_back({sql.mid(i + 1, end - i - 1).toUpper(), i, end - i});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

QStringList parameterNamesOf(const std::vector<ParameterOccurrence>& occurrences)
{
    QStringList names;
    for (const auto& occurrence : occurrences) {
        // Names are already upper-cased, so :id and :ID count as one.
        if (!names.contains(occurrence.name))
            names << occurrence.name;
    }
    return names;
}

// Copies the text between occurrences, so they must come from this same text in ascending order.
// "a = :id and b = :x" becomes "a = ? and b = ?".
QString toPositional(const QString& sql, const std::vector<ParameterOccurrence>& occurrences)
{
    QString result;
    result.reserve(sql.size());
    qsizetype copied = 0;
    for (const auto& occurrence : occurrences) {
        result += QStringView(sql).mid(copied, occurrence.position - copied);
        result += u'?';
        copied = occurrence.position + occurrence.length;
    }
    result += QStringView(sql).mid(copied);
    return result;
}

} // namespace dac
