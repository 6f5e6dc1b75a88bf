#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace data {

// The text of a deployment settings file, read as the plant's IT writes it: "[section]" lines,
// "key=value" lines, blank lines and comment lines beginning with ";" or "#". A value is taken as
// written: the blanks around it go, and so does a ";" outside quotes with everything after it (a
// comment); double quotes around any part of it are removed, and inside them ";" is text and \"
// and \\ stand for " and \. Nothing else is interpreted: unlike QSettings, "@ByteArray(...)" or
// "@Invalid()" stay text and a backslash outside quotes is a backslash. Section and key names
// match exactly; a key given twice keeps its last value.
class SettingsFileText {
public:
    struct Value {
        QString text;
        bool unquotedComma = false; // QSettings would have read a list
    };

    static SettingsFileText parse(const QString& text);

    // Why the text cannot be read ("line 3: unterminated quote"); empty when it can.
    const QString& problem() const { return problem_; }
    // Neither a section nor a key.
    bool isEmpty() const { return sections_.isEmpty() && values_.isEmpty(); }
    bool hasSection(const QString& section) const { return sections_.contains(section); }
    std::optional<Value> value(const QString& section, const QString& key) const;

private:
    bool readLine(const QString& line, QString& section);
    bool readValue(const QString& text, Value& value);

    QSet<QString> sections_;
    QHash<QString, Value> values_; // keyed by section + '\n' + key
    QString problem_;
    int line_ = 0;
};

} // namespace data
