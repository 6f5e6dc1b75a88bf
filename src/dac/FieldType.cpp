/*
 * Turns field types into readable names and tells the numeric ones from the rest.
 */
#include "dac/FieldType.h"

namespace dac {

QString toString(FieldType type)
{
    // There is no default case, so a compiler can warn when an enumerator is added without a name.
    switch (type) {
    case FieldType::Unknown:
        return QStringLiteral("Unknown");
    case FieldType::Int8:
        return QStringLiteral("Int8");
    case FieldType::Int16:
        return QStringLiteral("Int16");
    case FieldType::Int32:
        return QStringLiteral("Int32");
    case FieldType::Decimal:
        return QStringLiteral("Decimal");
    case FieldType::Double:
        return QStringLiteral("Double");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Text:
        return QStringLiteral("Text");
    case FieldType::Binary:
        return QStringLiteral("Binary");
    }
    // Reached only by a number cast to the type that matches no enumerator: 42 gives
    // "FieldType(42)".
    return QStringLiteral("FieldType(%1)").arg(static_cast<int>(type));
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Decimal:
    case FieldType::Double:
        return true;
    // A new type counts as not numeric until it is listed above.
    default:
        return false;
    }
}

} // namespace dac
