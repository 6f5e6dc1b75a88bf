/*
 * Masks secrets in SQL text and driver messages, and cuts short excerpts in which control
 * characters are escaped. The masking of statements rests on secretSpans(), which locates the
 * token after each IDENTIFIED BY; masked() replaces those tokens, and secretsIn() returns them so
 * that redact() can remove them from a message as well. The functions that quote a line of a
 * statement mask the whole text first and cut afterwards, because a cut made first could part a
 * secret from the words that mark it.
 */
#include "dac/StatementTrace.h"

#include <QRegularExpression>

#include <algorithm>

namespace dac {

namespace {

const QString kMask = QStringLiteral("***");

struct Span {
    qsizetype start;
    qsizetype length;
};

bool endsPlainToken(QChar c)
{
    // The single quote ends a token because the clause may sit inside a string literal: in 'ALTER
    // USER u IDENTIFIED BY abc' the token is abc and the closing quote stays outside.
    return c.isSpace() || c == u';' || c == u',' || c == u')' || c == u'\'';
}

// The token after each IDENTIFIED BY. The scan ignores quoting on purpose: a password inside
// a string literal (an EXECUTE IMMEDIATE text) is as secret as one in the statement itself.
std::vector<Span> secretSpans(const QString& sql)
{
    static const QRegularExpression identifiedBy(QStringLiteral("\\bIDENTIFIED\\s+BY\\s+"),
                                                 QRegularExpression::CaseInsensitiveOption);
    std::vector<Span> spans;
    auto matches = identifiedBy.globalMatch(sql);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // The pattern takes in the white space after BY, so the match ends exactly where the token
        // starts.
        const qsizetype start = match.capturedEnd();
        if (start >= sql.size())
            break;
        qsizetype end = start;
        const QChar first = sql.at(start);
        if (first == u'"' || first == u'\'') {
            const qsizetype close = sql.indexOf(first, start + 1);
            // The span covers both quotes. When the closing quote is missing it runs to the end of
            // the text, masking too much rather than too little.
            end = close < 0 ? sql.size() : close + 1;
        } else {
            while (end < sql.size() && !endsPlainToken(sql.at(end)))
                ++end;
        }
        if (end > start)
            spans.push_back({start, end - start});
    }
    return spans;
}

QString masked(const QString& sql, const std::vector<Span>& spans)
{
    QString result = sql;
    // Working from the last span to the first keeps the earlier start positions valid, as each
    // replacement may change the length of the text behind it.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        result.replace(it->start, it->length, kMask);
    return result;
}

} // namespace

QString maskSecrets(const QString& sql)
{
    return masked(sql, secretSpans(sql));
}

bool isSecretParameterName(const QString& name)
{
    static const QStringList markers{QStringLiteral("PASSWORD"), QStringLiteral("PWD"), QStringLiteral("SENHA"),
                                     QStringLiteral("SECRET")};
    for (const auto& marker : markers) {
        // A marker counts anywhere in the name, so USER_PWD_2 is secret too.
        if (name.contains(marker, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace {

void appendEscaped(QString& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A complete surrogate pair is copied as one character; half a pair falls through to the
        // escape below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == u'\t') {
            out += u' ';
        } else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                   || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
            const bool byte = c.unicode() < 0x100;
            out += (byte ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                + QString::number(c.unicode(), 16).toUpper().rightJustified(byte ? 2 : 4, u'0');
        } else {
            out += c;
        }
    }
}

// Moves a cut off the middle of a surrogate pair.
qsizetype cutAt(const QString& text, qsizetype at)
{
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        return at - 1;
    return at;
}

// Where index `position` of `sql` lands once maskSecrets() has replaced the secrets.
qsizetype maskedPosition(const std::vector<Span>& spans, qsizetype position)
{
    // shift adds up how far the masks before the position have moved it. With an 8-character
    // secret at 20 and a 3-character mask, position 30 becomes 25, while 23, inside the secret,
    // becomes 20, the start of the mask.
    qsizetype shift = 0;
    for (const Span& span : spans) {
        if (position < span.start)
            break;
        if (position < span.start + span.length)
            return span.start + shift;
        shift += kMask.size() - span.length;
    }
    return position + shift;
}

QString trimmedExcerpt(const QString& text, qsizetype begin, qsizetype end, qsizetype position)
{
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    // A negative position, or one in the blanks trimmed at the front, means the start of the line;
    // one in the blanks trimmed at the back is pulled to the end.
    if (position < 0 || position < begin)
        position = begin;
    position = std::min(position, end);
    return excerpt(text.mid(begin, end - begin), position - begin);
}

} // namespace

QString excerpt(const QString& text, qsizetype position, qsizetype length)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    if (to > length) {
        // The window is centred on the position and then pushed back inside the text. For 200
        // characters and a length of 80, position 150 shows 110 to 190 and position 190 shows 120
        // to 200. The length counts characters of the source, so escapes and dots can make the
        // result longer.
        from = position < 0 ? 0 : std::clamp<qsizetype>(position - length / 2, 0, to - length);
        from = cutAt(text, from);
        to = cutAt(text, from + length);
    }
    QString out;
    if (from > 0)
        out += QStringLiteral("...");
    appendEscaped(out, QStringView(text).mid(from, to - from));
    if (to < text.size())
        out += QStringLiteral("...");
    return out;
}

QString maskedFirstLine(const QString& sql)
{
    // Masking comes before the split into lines because a secret may stand on the line after its
    // IDENTIFIED BY.
    const QString text = maskSecrets(sql);
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = begin;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        for (qsizetype i = begin; i < end; ++i) {
            if (!text.at(i).isSpace())
                return trimmedExcerpt(text, begin, end, -1);
        }
        // Between the two characters of a CR LF lies an empty line, which is passed over like a
        // blank one.
        begin = end + 1;
    }
    return {};
}

QString maskedExcerpt(const QString& sql, qsizetype position)
{
    const std::vector<Span> spans = secretSpans(sql);
    const QString text = masked(sql, spans);
    position = std::clamp<qsizetype>(maskedPosition(spans, position), 0, text.size());
    // Position 0 is handled apart because lastIndexOf() takes -1 as the last character. With no
    // earlier line feed it returns -1, which makes begin 0.
    const qsizetype begin = position == 0 ? 0 : text.lastIndexOf(u'\n', position - 1) + 1;
    qsizetype end = text.indexOf(u'\n', position);
    if (end < 0)
        end = text.size();
    return trimmedExcerpt(text, begin, end, position);
}

QStringList secretsIn(const QString& sql)
{
    QStringList secrets;
    for (const auto& span : secretSpans(sql)) {
        QString token = sql.mid(span.start, span.length);
        // Strips the quotes so that the bare value is searched for: "abc" gives abc, and an
        // unclosed "abc gives abc as well, losing just its opening quote.
        if (token.size() > 1 && (token.front() == u'"' || token.front() == u'\''))
            token = token.mid(1, token.size() - (token.back() == token.front() ? 2 : 1));
        if (!token.isEmpty())
            secrets << token;
    }
    return secrets;
}

namespace {

bool isWordCharacter(const QString& text, qsizetype at)
{
    // An index outside the text is no word character, so both ends of a message count as
    // boundaries.
    return at >= 0 && at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'_');
}

// Replaces the occurrences of `secret` that stand as a value of their own: a driver quotes
// what it was given between delimiters, while the same letters inside a word of the message
// ("e" in "connect") are the message's own and say nothing of the secret.
void replaceWholeValues(QString& message, const QString& secret)
{
    qsizetype from = 0;
    while ((from = message.indexOf(secret, from)) >= 0) {
        const qsizetype end = from + secret.size();
        const bool standsAlone = !(isWordCharacter(secret, 0) && isWordCharacter(message, from - 1))
            && !(isWordCharacter(secret, secret.size() - 1) && isWordCharacter(message, end));
        if (standsAlone) {
            message.replace(from, secret.size(), kMask);
            // Continuing behind the mask is what ends the loop for a secret such as *, which would
            // otherwise be found again in its own mask.
            from += kMask.size();
        } else {
            from = end;
        }
    }
}

} // namespace

QString redact(QString message, const QStringList& secrets)
{
    for (const auto& secret : secrets) {
        // An empty secret would match at every position and the replacing would never finish.
        if (!secret.isEmpty())
            replaceWholeValues(message, secret);
    }
    // The message may itself quote a piece of SQL, so tokens after IDENTIFIED BY are masked even
    // when they are not in the list.
    return maskSecrets(message);
}

} // namespace dac
