#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QVariant>
#include <QtSql/qtsqlglobal.h>

#include <optional>

class QSqlField;

namespace dac {

// How dac runs statements on a Qt driver used without hooks, where the text goes to the
// server as written: the precision policy of its queries, the declared Oracle type of a result
// column as that driver describes it, and a parameter value in the form it binds.
struct PlainDriverReading {
    QSql::NumericalPrecisionPolicy precisionPolicy;
    QString (*declaredType)(const QSqlField& field);
    QVariant (*toDriverValue)(const QVariant& value, FieldType type);
};

// QOCI: LowPrecisionDouble, the only policy under which OCI tells numbers from text (decimals
// beyond 15 significant digits arrive rounded). QODBC: HighPrecision, so every SQL_DECIMAL,
// SQL_NUMERIC and floating column arrives as the driver's decimal text and is converted by the
// type map's type, exact up to what that type holds. nullopt for any other Qt driver: dac does
// not know how it describes columns, so it needs DriverHooks.
std::optional<PlainDriverReading> plainDriverReading(const QString& qtDriver);

} // namespace dac
