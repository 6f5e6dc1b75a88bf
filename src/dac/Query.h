#pragma once

#include "dac/Field.h"
#include "dac/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QSqlQuery;

namespace dac {

class Connection;
class DriverHooks;
struct ParameterOccurrence;
struct PlainDriverReading;
struct Translation;

// A statement with named parameters on a connection. The text is an ordered list of lines
// that callers may edit line by line. Parameters are written :NAME; names match without
// regard to case and one name is one value wherever it occurs. A :word inside quoted text or
// a comment is no parameter. open() fetches every row, so first()/next() can be repeated.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QStringList& sql() { return lines_; }
    const QStringList& sql() const { return lines_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);  // split at line ends
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    // Parameter names found in the text, upper-cased, in order of first occurrence.
    QStringList parameterNames() const;
    // Declares a parameter's type without a value (a declared type survives rebinding).
    void declareParam(const QString& name, FieldType type);
    // Binds a value; a null QVariant binds NULL. The value must convert to the type, else
    // DatabaseError names the parameter and the previous value stays bound.
    void setParam(const QString& name, const QVariant& value, FieldType type);
    // Keeps the declared type; without one, the type follows the value (int -> Int32,
    // double -> Double, QString -> Text, QDate/QDateTime -> DateTime, QByteArray -> Binary).
    void setParam(const QString& name, const QVariant& value);
    // Unbinds every value; declared types stay.
    void clearParams();
    FieldType paramType(const QString& name) const;  // Unknown when neither declared nor bound

    // Runs a statement that returns rows and positions on the first row; an open query runs
    // again with the values bound now. Running with a parameter that has no value is an error.
    void open();
    // Runs a statement that returns no rows (DML, blocks). Committed on completion.
    void execute();
    void close();
    bool isOpen() const { return open_; }
    int rowsAffected() const { return rowsAffected_; }

    // Cursor over the fetched rows.
    void first();
    void next();
    // True on an empty result and after next() on the last row; the last row stays current.
    bool eof() const;
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int recNo() const { return cursor_; }  // zero-based

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when absent; case-insensitive
    // Of the current row; on an empty result every field reads as null. Throws DatabaseError
    // on a closed query, an index out of range or an unknown name.
    Field field(int index) const;
    Field fieldByName(const QString& name) const;

private:
    struct Column {
        QString name;
        FieldType type;
    };
    struct Param {
        QString name;  // upper-cased
        FieldType type = FieldType::Unknown;
        QVariant value;
        bool bound = false;
    };

    Param& paramSlot(const QString& name);
    const Param* findParam(const QString& upperName) const;
    void run(bool expectRows);
    void runTranslated(bool expectRows, DriverHooks* hooks, const QString& callerText,
                       const QString& firstLine);
    void fetch(QSqlQuery& query, DriverHooks* hooks, const PlainDriverReading* plain,
               const Translation& translation, const QString& firstLine, const QStringList& secrets);
    FieldType columnType(const QString& declared, const std::vector<std::vector<QVariant>>& raw,
                         int column) const;
    void trace(const QString& callerText, const std::vector<ParameterOccurrence>& occurrences) const;
    QStringList secretValues(const QString& callerText) const;
    void requireOpen(const char* operation) const;
    void requireFieldIndex(int index) const;

    Connection& connection_;
    QStringList lines_;
    std::vector<Param> params_;
    std::vector<Column> columns_;
    std::vector<std::vector<QVariant>> rows_;
    int cursor_ = 0;
    int rowsAffected_ = 0;
    bool open_ = false;
    bool eof_ = true;
};

} // namespace dac
