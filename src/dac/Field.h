#pragma once

#include "dac/FieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dac {

// One column of the current row: name as the database names it, type after the type map,
// value (null QVariant for SQL NULL).
class Field {
public:
    Field(QString name, FieldType type, QVariant value) : name_(std::move(name)), type_(type), value_(std::move(value))
    {}

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    bool isNull() const { return value_.isNull(); }
    const QVariant& value() const { return value_; }

    // Conversions read a null as 0, an empty text or an invalid date-time.
    double asDouble() const;
    qint32 asInt() const;
    QString asString() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

private:
    QString name_;
    FieldType type_;
    QVariant value_;
};

} // namespace dac
