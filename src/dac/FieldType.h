#pragma once

#include <QString>

namespace dac {

// The types a result column or a parameter is delivered as.
enum class FieldType {
    Unknown,
    Int8, // NUMBER(1..2)
    Int16, // NUMBER(3..4)
    Int32, // NUMBER(5..8), also the declared type of integer parameters
    Decimal, // an exact decimal the type map leaves as it is (NUMBER(12), NUMBER(10,2))
    Double, // double-precision float
    DateTime, // DATE: year..second as a QDateTime
    Text,
    Binary,
};

QString toString(FieldType type);
// Int8, Int16, Int32, Decimal and Double.
bool isNumeric(FieldType type);

} // namespace dac
