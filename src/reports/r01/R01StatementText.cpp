#include "reports/r01/R01StatementText.h"

namespace r01 {

using namespace Qt::StringLiterals;

namespace {

// The item's second and later lines moved right by `column`, so that a nested select placed
// at that column keeps its own alignment.
QString movedTo(const QString& item, qsizetype column)
{
    QString moved = item;
    return moved.replace(u'\n', u'\n' + QString(column, u' '));
}

// Items one a line, each after the first starting at `column`.
QString itemList(const QStringList& items, qsizetype column)
{
    QStringList moved;
    moved.reserve(items.size());
    for (const QString& item : items)
        moved << movedTo(item, column);
    return moved.join(u",\n"_s + QString(column, u' '));
}

} // namespace

QStringList statementLines(const char* utf8Text)
{
    return statementLines(QString::fromUtf8(utf8Text));
}

QStringList statementLines(const QString& text)
{
    QString statement = text;
    if (statement.startsWith(u'\n'))
        statement.remove(0, 1);
    if (statement.endsWith(u'\n'))
        statement.chop(1);
    return statement.split(u'\n');
}

QString SelectText::text() const
{
    const bool upper = keywords == Keywords::Upper;
    // "SELECT " and "  FROM " end on the river at column 7, " GROUP BY " at column 10.
    QString text = (upper ? u"SELECT "_s : u"select "_s) + itemList(columns, 7);
    if (!sources.isEmpty())
        text += (upper ? u"\n  FROM "_s : u"\n  from "_s) + itemList(sources, 7);
    for (qsizetype i = 0; i < conditions.size(); ++i) {
        const QString keyword =
            i == 0 ? (upper ? u"\n WHERE "_s : u"\n where "_s) : (upper ? u"\n   AND "_s : u"\n   and "_s);
        text += keyword + movedTo(conditions[i], 7);
    }
    if (!groupBy.isEmpty())
        text += (upper ? u"\n GROUP BY "_s : u"\n group by "_s) + itemList(groupBy, 10);
    return text;
}

QString subquery(const QString& select, const QString& alias)
{
    return u"("_s + movedTo(select, 1) + u") "_s + alias;
}

QString unionAll(const QString& first, const QString& second)
{
    return first + u"\nUNION ALL\n"_s + second;
}

} // namespace r01
