#pragma once

#include "dac/Field.h"
#include "dac/FieldSet.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace dac {

class Query;

// An in-memory client table over a provider query: open() runs the query once and keeps every
// row, with the fields in the statement's order, a current row and edits that stay in memory
// (nothing is ever written back to the database). It is the one place the rows live; item
// models and grids read them from here.
class MemTable : public QObject {
    Q_OBJECT

public:
    // A remembered row; valid until the table is closed or opened again.
    struct Bookmark {
        int row = -1;
        quint64 generation = 0;
    };

    explicit MemTable(Query* provider = nullptr, QObject* parent = nullptr);
    ~MemTable() override;

    void setProvider(Query* provider) { provider_ = provider; }
    Query* provider() const { return provider_; }

    // Closes, runs the provider query, copies its fields and rows, closes the query and
    // positions on the first row. A failing query leaves the table closed and raises.
    void open();
    // Drops every row and field; pending edits are discarded.
    void close();
    bool active() const { return active_; }

    const FieldSet& fields() const { return fields_; }
    int fieldCount() const { return fields_.count(); }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }

    // Zero-based current row; -1 on a closed or empty table.
    int recNo() const { return active_ && !rows_.empty() ? current_ : -1; }
    // Throws on a closed table or a row out of range. Posts nothing: an open edit is refused.
    void setRecNo(int row);
    void first();
    void next();
    // True on an empty or closed table and after next() on the last row (which stays current).
    bool eof() const { return !active_ || eof_; }

    // The current row's field; every field reads as null on an empty table (the edit buffer
    // while editing). Throws on a closed table, an index out of range or an unknown name.
    Field field(int index) const;
    Field fieldByName(const QString& name) const;
    // A stored value, for item models; throws outside the table.
    const QVariant& value(int row, int column) const;

    // Editing the current row: edit() starts, setValue() changes the buffer, post() stores it,
    // cancel() drops it. Values are converted to the field's type.
    void edit();
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);
    void post();
    void cancel();
    bool editing() const { return editing_; }

    // Sets field `index` of each of `rows` to what `valueFor` makes of its stored value, without
    // moving the current row, and signals the change once: a whole column changes in one go.
    // All or nothing: a value the field cannot hold changes no row. Refused while editing.
    void setValues(int index, const std::vector<int>& rows, const std::function<QVariant(const QVariant&)>& valueFor);

    Bookmark bookmark() const;
    // Throws when the bookmark belongs to an earlier opening or lies outside the table.
    void gotoBookmark(const Bookmark& bookmark);

Q_SIGNALS:
    // Around every change of the row set (open, close), for models.
    void aboutToReset();
    void resetDone();
    // After open() has loaded the rows, the after-open event.
    void afterOpen();
    // A posted row.
    void rowChanged(int row);
    // Field `index` of some rows from `firstRow` to `lastRow` set by setValues().
    void valuesChanged(int index, int firstRow, int lastRow);
    void currentRowChanged(int row);

private:
    void clearContents();
    void requireActive(const char* operation) const;
    void requireRow(int row, const char* operation) const;
    int requireFieldIndex(int index) const;
    int fieldIndexOf(const QString& name) const;
    void moveTo(int row);
    // `value` converted to the type of field `index`; raises naming the field.
    QVariant converted(int index, const QVariant& value) const;

    Query* provider_ = nullptr;
    FieldSet fields_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QVariant> buffer_;
    int current_ = 0;
    bool active_ = false;
    bool eof_ = true;
    bool editing_ = false;
    quint64 generation_ = 0;
};

} // namespace dac
