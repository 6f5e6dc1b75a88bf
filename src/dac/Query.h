#pragma once

#include "dac/Field.h"
#include "dac/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

namespace dac {

class Connection;
class DriverHooks;
class ResultReader;
struct ParameterOccurrence;
struct Translation;

// A statement with named parameters on a connection. The text is an ordered list of lines
// that callers may edit line by line. Parameters are written :NAME; names match without
// regard to case and one name is one value wherever it occurs. A :word inside quoted text or
// a comment is no parameter. open() fetches every row, so first()/next() can be repeated;
// a forward-only query instead reads its rows from the database as next() asks for them,
// holding the current row only, so its memory does not grow with the rows.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QStringList& sql() { return lines_; }
    const QStringList& sql() const { return lines_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text); // split at line ends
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
    FieldType paramType(const QString& name) const; // Unknown when neither declared nor bound

    // Takes effect at the next open(). A forward-only query keeps the statement running while
    // it is open and reads ahead only as far as the column types need: a column that nobody
    // declared takes the type of its first value, looked for in at most kTypingLookAhead rows
    // (text when there is none). first() after next() runs the statement again, with the values
    // bound then; recordCount() is known once the last row has been read.
    void setForwardOnly(bool forwardOnly) { forwardOnly_ = forwardOnly; }
    bool isForwardOnly() const { return forwardOnly_; }
    static constexpr int kTypingLookAhead = 1000;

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
    // Forward-only: throws DatabaseError before the last row has been read.
    int recordCount() const;
    int recNo() const { return cursor_; } // zero-based
    // Rows in memory now: every row, or for a forward-only query the current one and those
    // read ahead to type the columns.
    int rowsHeld() const { return static_cast<int>(rows_.size()); }

    int fieldCount() const { return static_cast<int>(columnNames_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    // Of the current row; on an empty result every field reads as null. Throws DatabaseError
    // on a closed query, an index out of range or an unknown name.
    Field field(int index) const;
    Field fieldByName(const QString& name) const;

private:
    struct Param {
        QString name; // upper-cased
        FieldType type = FieldType::Unknown;
        QVariant value;
        bool bound = false;
    };

    Param& paramSlot(const QString& name);
    const Param* findParam(const QString& upperName) const;
    void run(bool expectRows);
    void runTranslated(bool expectRows, DriverHooks* hooks, const QString& callerText, const QString& firstLine);
    void fetch(std::unique_ptr<ResultReader> reader);
    FieldType declaredFieldType(const QString& declared) const;
    bool readAhead();
    const std::vector<QVariant>& currentRow() const
    {
        return rows_[forwardOnly_ ? 0 : static_cast<std::size_t>(cursor_)];
    }
    void trace(const QString& callerText, const std::vector<ParameterOccurrence>& occurrences) const;
    QStringList secretValues(const QString& callerText) const;
    void requireOpen(const char* operation) const;
    void requireFieldIndex(int index) const;

    Connection& connection_;
    QStringList lines_;
    std::vector<Param> params_;
    std::vector<QString> columnNames_;
    std::vector<FieldType> columnTypes_;
    // Every row; forward-only, the current row first and the rows read ahead after it.
    std::deque<std::vector<QVariant>> rows_;
    // Forward-only: the running statement, until its last row has been read.
    std::unique_ptr<ResultReader> reader_;
    int session_ = 0; // the connection's session the reader belongs to
    int cursor_ = 0;
    int rowsAffected_ = 0;
    bool forwardOnly_ = false;
    bool open_ = false;
    bool eof_ = true;
};

} // namespace dac
