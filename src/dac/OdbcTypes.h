#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QVariant>

class QSqlField;

namespace dac {

// The ODBC SQL type codes (sql.h, sqlext.h) that Qt's QODBC puts in QSqlField::typeID(). Qt
// runs ODBC 2 unless told otherwise, so a driver manager reports dates and time stamps with
// the ODBC 2 codes (9, 11); the ODBC 3 codes (91, 93) are read the same way.
namespace odbc {
inline constexpr int kChar = 1;
inline constexpr int kNumeric = 2;
inline constexpr int kDecimal = 3;
inline constexpr int kInteger = 4;
inline constexpr int kSmallInt = 5;
inline constexpr int kFloat = 6;
inline constexpr int kReal = 7;
inline constexpr int kDouble = 8;
inline constexpr int kDate = 9;
inline constexpr int kTimestamp = 11;
inline constexpr int kVarChar = 12;
inline constexpr int kTypeDate = 91;
inline constexpr int kTypeTimestamp = 93;
inline constexpr int kLongVarChar = -1;
inline constexpr int kBinary = -2;
inline constexpr int kVarBinary = -3;
inline constexpr int kLongVarBinary = -4;
inline constexpr int kBigInt = -5;
inline constexpr int kTinyInt = -6;
inline constexpr int kBit = -7;
inline constexpr int kWChar = -8;
inline constexpr int kWVarChar = -9;
inline constexpr int kWLongVarChar = -10;
inline constexpr int kGuid = -11;
} // namespace odbc

// The Oracle declared type that a result column described by Qt's QODBC stands for, so the
// connection's type map applies to it. QODBC (Qt 6.4, qMakeFieldInfo over SQLDescribeCol) gives
// the SQL type code in typeID(), the column size in length() and the decimal digits in
// precision(), each 0 written as -1: precision() -1 is a scale of 0.
//   SQL_DECIMAL, SQL_NUMERIC (p,s)  -> NUMBER(p,s); no column size -> NUMBER (left open);
//                                      a negative scale other than -1 -> open scale
//   SQL_BIT, TINYINT, SMALLINT, INTEGER, BIGINT -> NUMBER(1), (3), (5), (10), (19): their
//                                      fixed ODBC precisions, as Oracle's own gateway maps them
//   SQL_FLOAT, SQL_REAL, SQL_DOUBLE -> FLOAT
//   SQL_DATE, SQL_TIMESTAMP (ODBC 2 and 3 codes) -> DATE
//   character types, SQL_GUID       -> VARCHAR2
//   binary types                    -> BLOB
//   anything else (SQL_TIME, intervals) -> "" (the value decides)
// ODBC drivers for Oracle, as their documentation lists, report NUMBER(p,s) as SQL_DECIMAL(p,s)
// (some SQL_NUMERIC), a NUMBER without precision or an expression as SQL_DOUBLE, SQL_FLOAT or a
// decimal without size, and DATE as SQL_TYPE_TIMESTAMP.
QString declaredTypeOfOdbcField(const QSqlField& field);

// A parameter value in a form every ODBC driver binds. QODBC binds a qlonglong as
// SQL_C_SBIGINT, which Oracle's ODBC driver lists as unsupported: a whole Decimal in the 32-bit
// range goes as int, a larger one as its exact decimal text. Everything else goes as it is.
QVariant toOdbcParameterValue(const QVariant& value, FieldType type);

} // namespace dac
