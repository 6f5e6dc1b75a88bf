/*
 * Splits the host's text into lines once, at construction; each lookup then scans those lines from
 * the top.
 */
#include "data/ConnectionText.h"

namespace data {

namespace {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no line end.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

ConnectionText::ConnectionText(const QString& text) : lines_(splitLines(text))
{}

QString ConnectionText::value(const QString& name) const
{
    for (const QString& line : lines_) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=", blank ones included, are skipped.
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace data
