/*
 * Scans a connection string for attributes whose names mark them as secret, and either masks their
 * values or lists them. Both public functions use the same scanner, which returns start and end
 * offsets that hold only for the exact text it was given. Masking works on a copy of that text,
 * while listing cuts each value out and removes its braces.
 */
#include "dac/ConnectionStringSecrets.h"

#include "dac/StatementTrace.h"

#include <vector>

namespace dac {

namespace {

struct Span {
    qsizetype start;
    qsizetype end;
};

// Where each secret attribute's value stands, braces included. An unclosed brace runs to the
// end of the text, so a cut-off value is still masked whole.
std::vector<Span> secretValueSpans(const QString& text)
{
    std::vector<Span> spans;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype nameStart = i;
        while (i < size && text.at(i) != u'=' && text.at(i) != u';')
            ++i;
        // A piece without "=" is skipped up to its ";", so it gives neither a name nor a span.
        if (i >= size || text.at(i) == u';') {
            ++i;
            continue;
        }
        const QString name = text.mid(nameStart, i - nameStart).trimmed();
        const qsizetype valueStart = ++i;
        while (i < size && text.at(i).isSpace())
            ++i;
        if (i < size && text.at(i) == u'{') {
            // Inside braces ";" is plain text and "}}" does not close the value: in
            // PWD={a;b}}c};UID=x the span runs from offset 4 to 12, the ";" before UID.
            for (++i; i < size; ++i) {
                if (text.at(i) != u'}')
                    continue;
                if (i + 1 < size && text.at(i + 1) == u'}') {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
        }
        // Text between the closing brace and the next ";" still counts as part of the value and is
        // masked with it.
        while (i < size && text.at(i) != u';')
            ++i;
        if (isSecretParameterName(name) && i > valueStart)
            spans.push_back({valueStart, i});
        ++i;
    }
    return spans;
}

QString clearValue(const QString& raw)
{
    QString value = raw.trimmed();
    if (value.startsWith(u'{')) {
        value.remove(0, 1);
        if (value.endsWith(u'}'))
            value.chop(1);
        // The outer braces are gone by now, so only doubled ones inside are halved: {a}}b} becomes
        // a}b.
        value.replace(QStringLiteral("}}"), QStringLiteral("}"));
    }
    return value;
}

} // namespace

QString maskConnectionSecrets(const QString& text)
{
    QString masked = text;
    const std::vector<Span> spans = secretValueSpans(text);
    // Back to front, because *** may differ in length from the value it replaces and would shift
    // the offsets of later spans.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        masked.replace(it->start, it->end - it->start, QStringLiteral("***"));
    return masked;
}

QStringList connectionSecrets(const QString& text)
{
    QStringList secrets;
    for (const Span& span : secretValueSpans(text)) {
        const QString raw = text.mid(span.start, span.end - span.start).trimmed();
        const QString clear = clearValue(raw);
        // The braced form first: once its clear value is replaced, "}}" inside it would no
        // longer match.
        if (raw != clear)
            secrets << raw;
        if (!clear.isEmpty())
            secrets << clear;
    }
    return secrets;
}

} // namespace dac
