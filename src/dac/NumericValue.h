#pragma once

#include <QVariant>

namespace dac {

// The one answer, for the data-access layer and the drivers under it, to "is this value a
// number": true for bool, every integer kind and floating point. Text that reads as a number
// is not one here (ValueConversion's toNumber reads it).
bool isNumericValue(const QVariant& value);

// True for bool and the integer kinds whose value fits a qint64 (a quint64 above its maximum is
// false): the values a database stores as a whole number without rounding.
bool isIntegerValue(const QVariant& value);

} // namespace dac
