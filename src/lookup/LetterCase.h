#pragma once

#include <QString>

namespace lookup {

// The database's Upper and Lower letter rules: each letter maps to its one upper- or lower-case
// letter (accented letters included: "ação" and "AÇÃO"), and the text keeps its length, so
// letters without a single-letter counterpart ("ß") stay as they are.
class LetterCase {
public:
    static QString upper(const QString& text);
    static QString lower(const QString& text);
};

} // namespace lookup
