/*
 * Parses settings text line by line into a set of section names and a hash of values, stopping at
 * the first line it cannot read. The current section is carried from line to line, and each value
 * is stored under section and key together. A failed parse still returns what it had read before
 * the bad line, so problem() has to be checked before the values are used.
 */
#include "data/SettingsFileText.h"

namespace data {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Lines are split at '\n', so no parsed name contains one and the joined key is unambiguous: "a"
// with "bc" differs from "ab" with "c".
QString valueKey(const QString& section, const QString& key)
{
    return section + u'\n' + key;
}

} // namespace

SettingsFileText SettingsFileText::parse(const QString& text)
{
    SettingsFileText file;
    QString content = text;
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    // CR LF must shrink to one line end before lone CRs are converted, or each such line would
    // count twice in the problem messages.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(u'\r', u'\n');
    QString section;
    for (const QString& line : content.split(u'\n')) {
        ++file.line_;
        if (!file.readLine(line, section))
            return file;
    }
    return file;
}

std::optional<SettingsFileText::Value> SettingsFileText::value(const QString& section, const QString& key) const
{
    const auto found = values_.constFind(valueKey(section, key));
    if (found == values_.constEnd())
        return std::nullopt;
    return *found;
}

bool SettingsFileText::readLine(const QString& line, QString& section)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return true;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close < 0) {
            problem_ = QStringLiteral("line %1: a section name without its closing ]").arg(line_);
            return false;
        }
        // Text after the "]" is ignored. Keys that come before the first section line are stored
        // under an empty section name.
        section = trimmed.mid(1, close - 1).trimmed();
        sections_.insert(section);
        return true;
    }
    // The first "=" divides the line, so a value may itself contain "=".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        problem_ = QStringLiteral("line %1: neither a [section] nor a key=value line").arg(line_);
        return false;
    }
    const QString key = line.left(equals).trimmed();
    if (key.isEmpty()) {
        problem_ = QStringLiteral("line %1: a value without a key").arg(line_);
        return false;
    }
    Value value;
    if (!readValue(line.mid(equals + 1), value))
        return false;
    values_.insert(valueKey(section, key), value);
    return true;
}

// Returns false, with problem_ set, only for an unclosed quote. For example, abc ; note gives
// "abc", while "a;b " in quotes keeps both its semicolon and its final blank.
bool SettingsFileText::readValue(const QString& text, Value& value)
{
    QString& out = value.text;
    qsizetype kept = 0; // blanks after the last character written or quoted are dropped
    bool quoted = false;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'"' || text.at(i + 1) == u'\\')) {
                out += text.at(++i);
            } else {
                out += c;
            }
            kept = out.size();
            continue;
        }
        if (c == u'"') {
            quoted = true;
            kept = out.size();
            continue;
        }
        if (c == u';')
            break;
        if (c == u',')
            value.unquotedComma = true;
        out += c;
        if (!isBlank(c))
            kept = out.size();
    }
    if (quoted) {
        problem_ = QStringLiteral("line %1: unterminated quote (a value's closing \" must be on its line)").arg(line_);
        return false;
    }
    // Blanks are added as they come, because only a later character shows whether they lie inside
    // the value; those after the last kept position go here.
    out.truncate(kept);
    return true;
}

} // namespace data
