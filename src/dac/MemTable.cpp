/*
 * Copies a query's result into memory, then lets callers walk through it, edit one row or change a
 * column in many rows. open() reads everything and closes the query, so later reads use only the
 * copy. An edit runs edit(), setValue(), post(): values collect in a buffer and reach the stored
 * row at post(), while cancel() drops them. Signals report resets, moves and changes, and a
 * generation number that rises whenever the table is emptied ties bookmarks to one opening.
 */
#include "dac/MemTable.h"

#include "dac/DatabaseError.h"
#include "dac/Query.h"
#include "dac/ValueConversion.h"

#include <algorithm>

namespace dac {

namespace {

// Keeps the model notifications paired when loading fails half-way.
class ResetNotice {
public:
    explicit ResetNotice(MemTable& table) : table_(table) { Q_EMIT table_.aboutToReset(); }
    ~ResetNotice() { Q_EMIT table_.resetDone(); }
    // A copy would emit resetDone a second time for one aboutToReset.
    ResetNotice(const ResetNotice&) = delete;
    ResetNotice& operator=(const ResetNotice&) = delete;

private:
    MemTable& table_;
};

} // namespace

MemTable::MemTable(Query* provider, QObject* parent) : QObject(parent), provider_(provider)
{}

MemTable::~MemTable() = default;

void MemTable::open()
{
    // Checked before the notice, so a table without a provider keeps its contents and sends no
    // signals.
    if (provider_ == nullptr)
        throw DatabaseError({}, QStringLiteral("The in-memory table has no provider query to open"));
    {
        // The inner block ends the notice early, so listeners get resetDone before afterOpen and
        // the row signal.
        ResetNotice notice(*this);
        clearContents();

        provider_->open();
        FieldSet fields;
        for (int i = 0; i < provider_->fieldCount(); ++i)
            fields.append(FieldDef{provider_->fieldName(i), provider_->fieldType(i)});
        std::vector<std::vector<QVariant>> rows;
        if (!provider_->isForwardOnly())
            rows.reserve(static_cast<std::size_t>(provider_->recordCount()));
        for (provider_->first(); !provider_->eof(); provider_->next()) {
            std::vector<QVariant> row;
            row.reserve(static_cast<std::size_t>(fields.count()));
            for (int i = 0; i < fields.count(); ++i)
                row.push_back(provider_->field(i).value());
            rows.push_back(std::move(row));
        }
        // The query's copy is no longer needed once the table holds the rows.
        provider_->close();
        // The members are filled only after the last row was read. If the query throws earlier,
        // the table stays closed and empty, not half loaded.
        fields_ = std::move(fields);
        rows_ = std::move(rows);
        active_ = true;
        eof_ = rows_.empty();
    }
    Q_EMIT afterOpen();
    Q_EMIT currentRowChanged(recNo());
}

void MemTable::close()
{
    // Closing a table that is already closed sends no signals.
    if (!active_ && fields_.count() == 0)
        return;
    {
        ResetNotice notice(*this);
        clearContents();
    }
    Q_EMIT currentRowChanged(-1);
}

// Back to a closed, empty table; bookmarks taken before it no longer resolve.
void MemTable::clearContents()
{
    fields_.clear();
    rows_.clear();
    buffer_.clear();
    editing_ = false;
    active_ = false;
    eof_ = true;
    current_ = 0;
    ++generation_;
}

void MemTable::requireActive(const char* operation) const
{
    if (!active_)
        throw DatabaseError({}, QStringLiteral("%1 needs an open in-memory table").arg(QLatin1String(operation)));
}

void MemTable::requireRow(int row, const char* operation) const
{
    // This comes first so that a closed table is reported as closed and not as a row out of range.
    // Rows count from 0: with 3 rows, 0 to 2 pass.
    requireActive(operation);
    if (row < 0 || row >= recordCount())
        throw DatabaseError({},
                            QStringLiteral("%1: row %2 is out of range; the table has %3 rows")
                                .arg(QLatin1String(operation))
                                .arg(row)
                                .arg(recordCount()));
}

int MemTable::requireFieldIndex(int index) const
{
    requireActive("Reading a field");
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(
            {}, QStringLiteral("Field index %1 is out of range; the table has %2 fields").arg(index).arg(fieldCount()));
    return index;
}

int MemTable::fieldIndexOf(const QString& name) const
{
    requireActive("Reading a field");
    const int index = fields_.indexOf(name);
    if (index < 0) {
        QStringList names;
        for (int i = 0; i < fields_.count(); ++i)
            names << fields_.at(i).name;
        throw DatabaseError(
            {},
            QStringLiteral("Field %1 not found; the table has %2")
                .arg(name, names.isEmpty() ? QStringLiteral("no fields") : names.join(QStringLiteral(", "))));
    }
    return index;
}

void MemTable::moveTo(int row)
{
    // setRecNo(), first() and next() change the row through here, so none of them can leave a row
    // with unposted values. Even a move to the same row is refused while editing. The row is not
    // range-checked, which is up to the caller; first() passes 0 for an empty table too.
    if (editing_)
        throw DatabaseError({}, QStringLiteral("The current row is being edited; post or cancel it before moving"));
    const bool moved = row != current_;
    current_ = row;
    if (moved)
        Q_EMIT currentRowChanged(row);
}

void MemTable::setRecNo(int row)
{
    requireRow(row, "Moving to a row");
    moveTo(row);
    // Landing on an existing row ends the end-of-table state, even on the last row, where next()
    // had raised it.
    eof_ = false;
}

void MemTable::first()
{
    requireActive("first()");
    moveTo(0);
    eof_ = rows_.empty();
}

void MemTable::next()
{
    requireActive("next()");
    if (eof_)
        return;
    // On the last row the cursor stays and only eof_ is raised: with 3 rows, starting at 0, two
    // calls lead to row 2 and the third leaves it there with eof_ true.
    if (current_ + 1 < recordCount())
        moveTo(current_ + 1);
    else
        eof_ = true;
}

Field MemTable::field(int index) const
{
    requireFieldIndex(index);
    const FieldDef& def = fields_.at(index);
    // An empty table still gives the field's name and type, with a null value.
    if (rows_.empty())
        return Field(def.name, def.type, QVariant());
    // During an edit the caller sees its own unposted values.
    const std::vector<QVariant>& row = editing_ ? buffer_ : rows_[static_cast<std::size_t>(current_)];
    return Field(def.name, def.type, row[static_cast<std::size_t>(index)]);
}

Field MemTable::fieldByName(const QString& name) const
{
    return field(fieldIndexOf(name));
}

// Reads the stored row even while it is being edited, so unposted values do not show here. The
// reference points into the table's storage and does not outlive a close, a new opening or a
// post() of that row.
const QVariant& MemTable::value(int row, int column) const
{
    requireRow(row, "Reading a value");
    requireFieldIndex(column);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void MemTable::edit()
{
    requireActive("edit()");
    if (rows_.empty())
        throw DatabaseError({}, QStringLiteral("edit() needs a row; the table is empty"));
    // A second call keeps the buffer, so values set since the first are not lost.
    if (editing_)
        return;
    buffer_ = rows_[static_cast<std::size_t>(current_)];
    editing_ = true;
}

void MemTable::setValue(int index, const QVariant& value)
{
    requireFieldIndex(index);
    if (!editing_)
        throw DatabaseError(
            {}, QStringLiteral("Field %1 cannot be set: the table is not in edit mode").arg(fields_.at(index).name));
    // The conversion runs before the assignment, so a refused value leaves the buffer as it was.
    buffer_[static_cast<std::size_t>(index)] = converted(index, value);
}

QVariant MemTable::converted(int index, const QVariant& value) const
{
    const FieldDef& def = fields_.at(index);
    try {
        return convertParameter(value, def.type, def.name);
    } catch (const DatabaseError& error) {
        // Rethrown to name the field; the original message is kept in the parentheses.
        throw DatabaseError(
            {}, QStringLiteral("Field %1 cannot hold that value (%2)").arg(def.name, error.driverMessage()));
    }
}

void MemTable::setValues(int index, const std::vector<int>& rows,
                         const std::function<QVariant(const QVariant&)>& valueFor)
{
    requireFieldIndex(index);
    if (editing_)
        throw DatabaseError({},
                            QStringLiteral("The current row is being edited; post or cancel it before setting "
                                           "values of other rows"));
    const auto column = static_cast<std::size_t>(index);
    // All new values are computed and converted before the first is stored, so a bad row number or
    // a refused value changes nothing. A row listed twice is computed twice from its old value:
    // adding 1 to a 5 stores 6, not 7.
    std::vector<QVariant> values;
    values.reserve(rows.size());
    for (const int row : rows) {
        requireRow(row, "Setting a value");
        // valueFor receives a reference into the stored rows, so it must not reopen or close the
        // table.
        values.push_back(converted(index, valueFor(rows_[static_cast<std::size_t>(row)][column])));
    }
    // front() below needs at least one row.
    if (rows.empty())
        return;
    int firstRow = rows.front();
    int lastRow = rows.front();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows_[static_cast<std::size_t>(rows[i])][column] = std::move(values[i]);
        firstRow = std::min(firstRow, rows[i]);
        lastRow = std::max(lastRow, rows[i]);
    }
    // One signal covers the span from the lowest to the highest row: rows 7, 2 and 4 report 2 to
    // 7, including rows that did not change.
    Q_EMIT valuesChanged(index, firstRow, lastRow);
}

void MemTable::setValue(const QString& name, const QVariant& value)
{
    setValue(fieldIndexOf(name), value);
}

void MemTable::post()
{
    requireActive("post()");
    if (!editing_)
        return;
    rows_[static_cast<std::size_t>(current_)] = std::move(buffer_);
    buffer_.clear();
    editing_ = false;
    // Sent after the edit has ended, so a listener may move the cursor or begin a new edit.
    Q_EMIT rowChanged(current_);
}

void MemTable::cancel()
{
    // Allowed without an edit and on a closed table; no signal is sent.
    buffer_.clear();
    editing_ = false;
}

MemTable::Bookmark MemTable::bookmark() const
{
    requireActive("bookmark()");
    return Bookmark{recNo(), generation_};
}

void MemTable::gotoBookmark(const Bookmark& bookmark)
{
    requireActive("gotoBookmark()");
    // The generation is compared before the row, because the same row number may exist in the new
    // contents and stand for another record.
    if (bookmark.generation != generation_)
        throw DatabaseError({}, QStringLiteral("The bookmark belongs to an earlier opening of the table"));
    // A negative row is accepted when the table is empty, as there is nowhere to go. Other rows
    // pass through setRecNo(), which checks the range and refuses to move during an edit.
    if (bookmark.row < 0 && rows_.empty())
        return;
    setRecNo(bookmark.row);
}

} // namespace dac
