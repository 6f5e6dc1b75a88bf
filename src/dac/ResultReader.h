#pragma once

#include "dac/FieldType.h"
#include "dac/PlainDriverReading.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace dac {

class DatabaseError;
class DriverHooks;
struct Translation;

// A statement's driver error: the database's own text (else the driver's) with the secrets
// scrubbed, and the statement's masked first line.
DatabaseError statementError(const QSqlError& error, const QString& firstLine, const QStringList& secrets);

// The rows of a statement that has run, read forward one at a time as the driver hands them
// out, and turned into the layer's values once the column types are decided. Holds the
// driver's statement until it is destroyed.
class ResultReader {
public:
    // Reads the result's columns and their declared types before any row: the engine may let
    // go of the declared types at the end.
    ResultReader(std::unique_ptr<QSqlQuery> query, DriverHooks* hooks, std::optional<PlainDriverReading> plain,
                 const Translation& translation, QString firstLine, QStringList secrets);
    ~ResultReader();
    ResultReader(const ResultReader&) = delete;
    ResultReader& operator=(const ResultReader&) = delete;

    int columnCount() const { return static_cast<int>(names_.size()); }
    const QString& columnName(int column) const { return names_[static_cast<std::size_t>(column)]; }
    const QString& declaredType(int column) const { return declared_[static_cast<std::size_t>(column)]; }

    // The next row's values as the driver gives them; false after the last row. Throws
    // DatabaseError when the driver fails on the way.
    bool read(std::vector<QVariant>& row);
    // The driver's values as the types say, in place; a driver's null becomes a plain null.
    void convert(std::vector<QVariant>& row, const std::vector<FieldType>& types) const;

private:
    std::unique_ptr<QSqlQuery> query_;
    DriverHooks* hooks_;
    std::optional<PlainDriverReading> plain_;
    QString firstLine_;
    QStringList secrets_;
    std::vector<QString> names_;
    std::vector<QString> declared_;
};

} // namespace dac
