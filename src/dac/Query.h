#pragma once

#include "dac/Field.h"
#include "dac/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace dac {

class Connection;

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
    // Binds a value; a null QVariant binds NULL. The value must convert to the type.
    void setParam(const QString& name, const QVariant& value, FieldType type);
    void setParam(const QString& name, const QVariant& value);  // keeps the declared type
    void clearParams();

    // Runs a statement that returns rows and positions on the first row.
    void open();
    // Runs a statement that returns no rows (DML, blocks). Committed on completion.
    void execute();
    void close();
    bool isOpen() const { return open_; }
    int rowsAffected() const { return rowsAffected_; }

    // Cursor over the fetched rows.
    void first();
    void next();
    bool eof() const;
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int recNo() const { return cursor_; }

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when absent; case-insensitive
    Field field(int index) const;               // of the current row
    Field fieldByName(const QString& name) const;  // throws DatabaseError when absent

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
    void run(bool expectRows);

    Connection& connection_;
    QStringList lines_;
    std::vector<Param> params_;
    std::vector<Column> columns_;
    std::vector<std::vector<QVariant>> rows_;
    int cursor_ = 0;
    int rowsAffected_ = 0;
    bool open_ = false;
};

} // namespace dac
