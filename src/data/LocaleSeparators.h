#pragma once

#include <QChar>
#include <QLocale>

namespace data {

// The separators a locale writes between the parts of a short date and of a time, read from
// its short formats (Qt has no direct call for them). Blanks do not count: the C locale's
// "d MMM yyyy" names no separator, and then "/" and ":" stand.
class LocaleSeparators {
public:
    static QChar date(const QLocale& locale = QLocale());
    static QChar time(const QLocale& locale = QLocale());
};

} // namespace data
