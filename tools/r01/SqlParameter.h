#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QVariant>

namespace r01tool {

// One --param NAME=VALUE of the command line. A VALUE that reads as a number binds as a double,
// "date:YYYY-MM-DD" or "date:YYYY-MM-DD HH:MM:SS" as a date-time, anything else as text.
struct SqlParameter {
    QString name;
    QVariant value;
    dac::FieldType type = dac::FieldType::Text;

    // Throws UsageError naming the argument when it has no "=", no name, or a malformed date.
    static SqlParameter parse(const QString& argument);
};

} // namespace r01tool
