/*
 * Turns the text of case files into DialectCase records. parseDialectCases wraps the text in a
 * CaseText cursor, skips what lies between records and hands the cursor to parseRecord, which
 * takes lines strictly in file order: header, bind values, Oracle text, the check query of a
 * statement, expected lines. The helpers advance that same cursor and report errors through its
 * fail(), which throws MalformedCaseFile. readDialectCaseFolder catches this for each file, so a
 * malformed one becomes a problem entry and reading goes on.
 */
#include "DialectCaseFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace hostdb::test {

namespace {

// Compared with the whole line: a line with a fifth dash or a trailing blank is ordinary text, not
// a separator.
constexpr QStringView kSeparator = u"----";

struct KindWord {
    const char* word;
    DialectCase::Kind kind;
};

// Read in both directions, by kindOf and wordOf. A new kind needs a row here, and its word in the
// message of parseRecord, which lists the words by hand.
const KindWord kKinds[] = {
    {"translate", DialectCase::Kind::Translate}, {"query", DialectCase::Kind::Query},
    {"statement", DialectCase::Kind::Statement}, {"columns", DialectCase::Kind::Columns},
    {"types", DialectCase::Kind::Types},         {"refused", DialectCase::Kind::Refused},
    {"fails", DialectCase::Kind::Fails},
};

std::optional<DialectCase::Kind> kindOf(const QString& word)
{
    for (const KindWord& k : kKinds) {
        if (word == QLatin1String(k.word))
            return k.kind;
    }
    return std::nullopt;
}

QString wordOf(DialectCase::Kind kind)
{
    for (const KindWord& k : kKinds) {
        if (k.kind == kind)
            return QString::fromLatin1(k.word);
    }
    return {};
}

// A line that would start a record: met inside one, a blank line is missing before it.
bool startsRecord(const QString& line)
{
    // The shape alone is not enough: "delete t" has it too, and passes as text because delete is
    // no kind. An Oracle or expected line such as "query x" cannot be written in a record, as it
    // counts as a header.
    static const QRegularExpression header(QStringLiteral("^(\\w+) \\w+$"));
    const QRegularExpressionMatch match = header.match(line);
    return match.hasMatch() && kindOf(match.captured(1)).has_value();
}

bool takesBinds(DialectCase::Kind kind)
{
    return kind == DialectCase::Kind::Query || kind == DialectCase::Kind::Statement
        || kind == DialectCase::Kind::Columns;
}

// The lines of one file, each with its number, read one record at a time.
class CaseText {
public:
    // Text without lines splits into one empty string, which is removed below, so atEnd() holds at
    // once. The carriage returns go first, so that separators, headers and values compare without
    // them.
    CaseText(const QString& fileName, const QString& text) : fileName_(fileName), lines_(text.split(u'\n'))
    {
        for (QString& line : lines_) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        // A final newline ends the last line; it starts no empty one.
        if (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.removeLast();
    }

    bool atEnd() const { return next_ >= lines_.size(); }
    // The number, from 1, of the line that peek() shows; callers read it before take() moves on.
    int lineNumber() const { return static_cast<int>(next_) + 1; }
    const QString& peek() const { return lines_[next_]; }
    // Like peek(), must not be called at the end. The reference stays valid, since lines_ no
    // longer changes after the constructor.
    const QString& take() { return lines_[next_++]; }
    // A blank line, blanks only too, ends a record.
    bool atRecordEnd() const { return atEnd() || peek().trimmed().isEmpty(); }

    // The line is passed in because many errors belong to a record's header, long since taken.
    // [[noreturn]] lets parseBind end in a call to this without returning a value.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw MalformedCaseFile(QStringLiteral("%1:%2: %3").arg(fileName_).arg(line).arg(what).toStdString());
    }

private:
    QString fileName_;
    QStringList lines_;
    qsizetype next_ = 0;
};

// ":NAME = value": an integer, 'text' ('' for a quote), DATE 'yyyy-mm-dd' or NULL.
std::pair<QString, QVariant> parseBind(const CaseText& text, int lineNumber, const QString& line)
{
    static const QRegularExpression bind(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*) = (.+)$"));
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression quoted(QStringLiteral("^'((?:[^']|'')*)'$"));
    static const QRegularExpression date(QStringLiteral("^DATE '([0-9]{4}-[0-9]{2}-[0-9]{2})'$"));

    const QRegularExpressionMatch match = bind.match(line);
    if (!match.hasMatch())
        text.fail(lineNumber, QStringLiteral("expected a bind value, :NAME = value"));
    const QString name = match.captured(1);
    const QString value = match.captured(2);
    if (value == u"NULL")
        return {name, QVariant()};
    // An integer beyond 64 bits, such as 9223372036854775808, matches but does not convert; it
    // fits no later form either and ends in the error at the bottom.
    if (integer.match(value).hasMatch()) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok)
            return {name, number};
    }
    // The pattern allows quotes inside only in pairs: 'it''s' gives it's, while 'a'b' is refused.
    if (const QRegularExpressionMatch m = quoted.match(value); m.hasMatch())
        return {name, m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))};
    if (const QRegularExpressionMatch m = date.match(value); m.hasMatch()) {
        // The pattern checks digits alone, so 2024-02-30 gets this far and is caught as an invalid
        // date.
        const QDate day = QDate::fromString(m.captured(1), Qt::ISODate);
        if (!day.isValid())
            text.fail(lineNumber, QStringLiteral("%1 is no date").arg(m.captured(1)));
        return {name, day};
    }
    text.fail(lineNumber,
              QStringLiteral("the value of :%1 must be an integer, 'text', DATE 'yyyy-mm-dd' or NULL").arg(name));
}

// Lines up to the next "----" or the end of the record.
QStringList takeSection(CaseText& text)
{
    // Leaves the "----" unread for the caller, and may return no lines; whether that is an error
    // depends on the section.
    QStringList lines;
    while (!text.atRecordEnd() && text.peek() != kSeparator) {
        if (startsRecord(text.peek())) {
            text.fail(text.lineNumber(),
                      QStringLiteral("a record starts inside the one above (a blank line ends each record)"));
        }
        lines << text.take();
    }
    return lines;
}

// Takes "----" or fails naming what it follows.
void takeSeparator(CaseText& text, int headerLine, const char* after)
{
    if (text.atRecordEnd())
        text.fail(headerLine, QStringLiteral("the record has no '----' after %1").arg(QLatin1String(after)));
    // No need to look at the line: called right after takeSection, which stops at the record's end
    // or at "----", and the end was ruled out above.
    text.take();
}

void checkExpected(const CaseText& text, const DialectCase& c)
{
    const auto lines = c.expected.size();
    // Query, statement and types records pass with any number of lines, none included, since a
    // query may give no rows.
    switch (c.kind) {
    case DialectCase::Kind::Translate:
    case DialectCase::Kind::Refused:
    case DialectCase::Kind::Fails:
        if (lines != 1 || c.expected.front().isEmpty())
            text.fail(
                c.line,
                QStringLiteral("a %1 record expects one line after '----', found %2").arg(wordOf(c.kind)).arg(lines));
        break;
    case DialectCase::Kind::Columns:
        if (lines == 0)
            text.fail(c.line, QStringLiteral("a columns record expects one column name a line after '----'"));
        break;
    default:
        break;
    }
}

DialectCase parseRecord(CaseText& text, const QString& fileName)
{
    DialectCase c;
    c.file = fileName;
    c.line = text.lineNumber();
    const QString header = text.take();
    // Without a blank, indexOf gives -1 and left(-1) the whole line: "query" yields the word query
    // and an empty name, refused below. "query two words" yields the name "two words", refused for
    // its blank.
    const qsizetype blank = header.indexOf(u' ');
    const QString word = header.left(blank);
    const std::optional<DialectCase::Kind> kind = kindOf(word);
    if (!kind) {
        text.fail(c.line,
                  QStringLiteral("'%1' starts no record (translate, query, statement, columns, types, refused "
                                 "or fails)")
                      .arg(word));
    }
    c.kind = *kind;
    c.name = blank < 0 ? QString() : header.mid(blank + 1);
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!validName.match(c.name).hasMatch())
        text.fail(c.line, QStringLiteral("expected a case name of letters, digits and '_' after '%1'").arg(word));

    // Bind values stand directly under the header; after the first other line, a line starting
    // with ':' is part of the Oracle text.
    while (!text.atRecordEnd() && text.peek().startsWith(u':')) {
        const int line = text.lineNumber();
        if (!takesBinds(c.kind))
            text.fail(line, QStringLiteral("bind values belong to query, statement and columns records"));
        c.params.push_back(parseBind(text, line, text.take()));
    }

    const QStringList oracle = takeSection(text);
    if (oracle.isEmpty())
        text.fail(c.line, QStringLiteral("the record has no Oracle text"));
    c.oracle = oracle.join(u'\n');
    takeSeparator(text, c.line, "the Oracle text");

    if (c.kind == DialectCase::Kind::Statement) {
        const QStringList check = takeSection(text);
        if (check.isEmpty())
            text.fail(c.line, QStringLiteral("a statement record has a check query after its first '----'"));
        c.check = check.join(u'\n');
        takeSeparator(text, c.line, "the check query");
    }

    c.expected = takeSection(text);
    // takeSection stopped before the record's end, so the next line is a further "----".
    if (!text.atRecordEnd())
        text.fail(text.lineNumber(), QStringLiteral("one '----' too many in the record"));
    if (c.kind == DialectCase::Kind::Types) {
        for (QString& type : c.expected) {
            if (type == u"<none>")
                type.clear();
        }
    }
    checkExpected(text, c);
    return c;
}

} // namespace

std::vector<DialectCase> parseDialectCases(const QString& fileName, const QString& text)
{
    CaseText lines(fileName, text);
    std::vector<DialectCase> cases;
    QHash<QString, int> lineOfName;
    while (!lines.atEnd()) {
        // '#' starts a comment between records only; inside one, such a line is text.
        if (lines.atRecordEnd() || lines.peek().startsWith(u'#')) {
            lines.take();
            continue;
        }
        DialectCase c = parseRecord(lines, fileName);
        // Names must be unique within one file; lineOfName starts empty for each call.
        if (const auto seen = lineOfName.constFind(c.name); seen != lineOfName.cend())
            lines.fail(c.line, QStringLiteral("case %1 is already named at line %2").arg(c.name).arg(*seen));
        lineOfName.insert(c.name, c.line);
        cases.push_back(std::move(c));
    }
    if (cases.empty())
        lines.fail(1, QStringLiteral("the file holds no case"));
    return cases;
}

DialectCaseFolder readDialectCaseFolder(const QString& folder)
{
    DialectCaseFolder result;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.test")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        result.problems << QStringLiteral("%1: no case files (*.test) in the folder").arg(folder);
        return result;
    }
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.problems << QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
            continue;
        }
        // Cases are added after the whole file has parsed, so a malformed file adds none, not even
        // the records above its error.
        try {
            std::vector<DialectCase> cases = parseDialectCases(path, QString::fromUtf8(file.readAll()));
            std::move(cases.begin(), cases.end(), std::back_inserter(result.cases));
        } catch (const MalformedCaseFile& error) {
            result.problems << QString::fromStdString(error.what());
        }
    }
    return result;
}

} // namespace hostdb::test
