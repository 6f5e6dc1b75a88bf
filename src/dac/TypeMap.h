#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QVariant>

#include <optional>

class QSqlField;

namespace dac {

// Precision and scale of an Oracle NUMBER as the server reports them; nullopt when left open.
struct NumberSpec {
    std::optional<int> precision;
    std::optional<int> scale;
};

enum class NumberCategory { ShortDecimal, LongDecimal };

// Short when precision <= 18 and scale <= 4 are both declared; everything else is long.
NumberCategory numberCategory(const NumberSpec& spec);

// The connection's map rules for NUMBER columns, first fit wins:
//   1 long decimal,  precision 0..38, scale 1..38 -> Double
//   2 short decimal, precision 0..2,  scale 0     -> Int8
//   3 short decimal, precision 3..4,  scale 0     -> Int16
//   4 short decimal, precision 5..8,  scale 0     -> Int32
// An open precision passes every precision range, an open scale every scale range; no fit
// keeps Decimal. A computed NUMBER (precision and scale both open, as Oracle describes an
// expression) is a long decimal whose open scale passes rule 1, so it becomes Double.
FieldType mapNumber(const NumberSpec& spec);

// Oracle declared type ("NUMBER(10,2)", "NUMBER(*,0)", "NUMBER", "DATE", "VARCHAR2(40)",
// "BLOB", ...) to the delivered type. Unknown for "" and for names Oracle does not have, so
// the caller can fall back to the value itself.
FieldType mapDeclaredType(const QString& declaredType);

// The type of an expression nobody declared, judged by a fetched value: a number -> Double,
// text -> Text, bytes -> Binary, a date -> DateTime; Unknown for null.
FieldType typeOfRuntimeValue(const QVariant& raw);

// The Oracle declared type that Qt's OCI driver describes for a result column: numbers carry
// the precision in length() (38 when open) and the scale in precision() (-127 when open).
// Meant for fields of a query run with the LowPrecisionDouble policy, which keeps numbers
// apart from text.
QString declaredTypeOfOciField(const QSqlField& field);

} // namespace dac
