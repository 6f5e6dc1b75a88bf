#pragma once

#include "dac/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace dac {

// The type a parameter takes when it is bound without a declared type; Unknown for null or
// for values no parameter type can hold.
FieldType typeOfValue(const QVariant& value);

// A parameter value converted to `type`: Int8/Int16/Int32 as int, Decimal as qlonglong when
// whole (else double), Double as double, DateTime as QDateTime, Text as QString, Binary as
// QByteArray. Throws DatabaseError naming the parameter, the type and the value on a value
// that does not convert (text "abc" for a Double, 3.5 for an Int32, 300 for an Int8).
QVariant convertParameter(const QVariant& value, FieldType type, const QString& parameterName);

// A fetched value of a driver without hooks, delivered as `type` (same representation as
// convertParameter). Null stays null. Numbers may arrive as text (QODBC's HighPrecision), with
// "." or, under Oracle's NLS settings, "," as the decimal point.
QVariant fromPlainDriverValue(const QVariant& raw, FieldType type);

// Text to a date-time: "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]", ISO 8601 with 'T', or the module's
// "dd/MM/yyyy[ HH:mm[:ss]]". nullopt when the text is none of these.
std::optional<QDateTime> parseDateTimeText(const QString& text);

// Date-times counted in days since 1899-12-30, the time of day as the fraction (0.125 is three
// hours). An invalid QDateTime for a count too large to be a date.
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime& dateTime);

// A value as the statement trace shows it.
QString traceText(const QVariant& value, FieldType type);

} // namespace dac
