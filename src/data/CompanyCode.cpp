/*
 * Parses the company code strictly: RejectGroupSeparator makes "1,234" under a US English locale
 * yield 0 instead of 1234.
 */
#include "data/CompanyCode.h"

#include <cmath>

namespace data {

double CompanyCode::fromText(const QString& text, const QLocale& locale)
{
    QLocale strict(locale);
    strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace data
