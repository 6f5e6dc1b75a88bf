/*
 * Sorts QVariants by their stored type into whole numbers, other numbers and the rest, looking at
 * the value just for the wide unsigned types.
 */
#include "dac/NumericValue.h"

#include <limits>

namespace dac {

namespace {

bool isUnsignedWide(int typeId)
{
    return typeId == QMetaType::ULongLong || typeId == QMetaType::ULong;
}

} // namespace

bool isIntegerValue(const QVariant& value)
{
    const int typeId = value.metaType().id();
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        break;
    }
    // The width of ULong depends on the platform, so the value decides: 9223372036854775807
    // passes, 9223372036854775808 does not.
    return isUnsignedWide(typeId) && value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max());
}

bool isNumericValue(const QVariant& value)
{
    const int typeId = value.metaType().id();
    // Brings back the wide unsigned values that isIntegerValue() turns down for their size.
    return isIntegerValue(value) || isUnsignedWide(typeId) || typeId == QMetaType::Double || typeId == QMetaType::Float;
}

} // namespace dac
