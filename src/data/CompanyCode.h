#pragma once

#include <QLocale>
#include <QString>

namespace data {

// The company code the host hands over as text ("DEFAULT COMPANY").
class CompanyCode {
public:
    // Read with the locale's decimal separator and no group separators, blanks around it
    // allowed; 0 when the text is empty, not a number or not finite.
    static double fromText(const QString& text, const QLocale& locale = QLocale());
};

} // namespace data
