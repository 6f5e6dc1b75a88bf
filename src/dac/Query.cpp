/*
 * Runs one statement on a connection and holds its result as converted rows behind a cursor.
 * open() and execute() share run(), which drops the previous result, makes sure the connection is
 * open and lets runTranslated() translate, bind and execute; open() then continues into fetch().
 * Parameters live apart from the result, so closing or setting a new text keeps them. A scrollable
 * query holds all its rows in rows_, while a forward-only one holds a short window that starts at
 * the current row and is refilled by readAhead() from reader_.
 */
#include "dac/Query.h"

#include "dac/Connection.h"
#include "dac/DatabaseError.h"
#include "dac/DriverHooks.h"
#include "dac/ParameterScanner.h"
#include "dac/PlainDriverReading.h"
#include "dac/ResultReader.h"
#include "dac/StatementTrace.h"
#include "dac/TypeMap.h"
#include "dac/ValueConversion.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace dac {

namespace {

// Gives the one form in which names are stored and compared: " :id " becomes "ID".
QString normalizedName(const QString& name)
{
    QString normalized = name.trimmed();
    if (normalized.startsWith(u':'))
        normalized.remove(0, 1);
    if (normalized.isEmpty())
        throw DatabaseError({}, QStringLiteral("A parameter name is empty"));
    return normalized.toUpper();
}

// A typed null, so drivers that bind by type (OCI) know what the NULL stands for.
QVariant nullOf(FieldType type)
{
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
        return QVariant(QMetaType::fromType<int>());
    // A null Decimal is bound as a null double; with no value there is no precision to lose.
    case FieldType::Decimal:
    case FieldType::Double:
        return QVariant(QMetaType::fromType<double>());
    case FieldType::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case FieldType::Binary:
        return QVariant(QMetaType::fromType<QByteArray>());
    case FieldType::Text:
        return QVariant(QMetaType::fromType<QString>());
    case FieldType::Unknown:
        break;
    }
    return {};
}

} // namespace

Query::Query(Connection& connection) : connection_(connection)
{}

Query::~Query() = default;

void Query::setSql(const QStringList& lines)
{
    close();
    lines_ = lines;
}

void Query::setSql(const QString& text)
{
    // The pair \r\n stands first in the pattern, so a Windows line end is one break and not two.
    // Empty lines are kept.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    close();
    lines_ = text.isEmpty() ? QStringList() : text.split(lineEnd);
}

QStringList Query::parameterNames() const
{
    return parameterNamesOf(findParameters(text()));
}

// Finds or adds the parameter. A new one is unbound and of Unknown type, so declaring a name does
// not yet let a statement that uses it run.
Query::Param& Query::paramSlot(const QString& name)
{
    const QString upper = normalizedName(name);
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const Param& p) { return p.name == upper; });
    if (it != params_.end())
        return *it;
    params_.push_back(Param{upper, FieldType::Unknown, {}, false});
    return params_.back();
}

const Query::Param* Query::findParam(const QString& upperName) const
{
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const Param& p) { return p.name == upperName; });
    return it == params_.end() ? nullptr : &*it;
}

void Query::declareParam(const QString& name, FieldType type)
{
    Param& slot = paramSlot(name);
    // A value set before its declaration is converted to the new type. The type is stored last, so
    // a conversion that throws leaves the old value and type together.
    if (slot.bound && !slot.value.isNull())
        slot.value = convertParameter(slot.value, type, slot.name);
    slot.type = type;
}

void Query::setParam(const QString& name, const QVariant& value, FieldType type)
{
    const QString upper = normalizedName(name);
    if (type == FieldType::Unknown)
        type = typeOfValue(value);
    // Converted before the slot is looked up, so a value that cannot be converted neither adds a
    // parameter nor changes an existing one.
    QVariant converted = convertParameter(value, type, upper);
    Param& slot = paramSlot(upper);
    // An untyped value, such as a plain null, does not wipe out a type declared earlier.
    if (type != FieldType::Unknown)
        slot.type = type;
    slot.value = std::move(converted);
    slot.bound = true;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const Param* existing = findParam(normalizedName(name));
    // The known type is passed on, so a parameter declared as Decimal stays Decimal whatever kind
    // of value is set later.
    setParam(name, value, existing ? existing->type : FieldType::Unknown);
}

// Names and types survive, so values set afterwards are converted as before. Until then a
// statement using these parameters is refused as having no value.
void Query::clearParams()
{
    for (auto& param : params_) {
        param.value = QVariant();
        param.bound = false;
    }
}

FieldType Query::paramType(const QString& name) const
{
    const Param* param = findParam(normalizedName(name));
    return param ? param->type : FieldType::Unknown;
}

void Query::open()
{
    run(true);
}

void Query::execute()
{
    run(false);
}

void Query::close()
{
    // Letting go of the reader also releases the statement it owns.
    reader_.reset();
    open_ = false;
    eof_ = true;
    cursor_ = 0;
    rows_.clear();
    columnNames_.clear();
    columnTypes_.clear();
}

void Query::run(bool expectRows)
{
    close();
    rowsAffected_ = 0;
    const QString callerText = text();
    if (callerText.trimmed().isEmpty())
        throw DatabaseError(
            {},
            QStringLiteral("The query on connection \"%1\" has no statement text").arg(connection_.connectionName()));
    connection_.ensureOpen();
    // Error texts get the masked line, as the statement itself may hold a secret.
    const QString firstLine = maskedFirstLine(callerText);
    try {
        runTranslated(expectRows, connection_.hooks(), callerText, firstLine);
    } catch (const DatabaseError& error) {
        // Errors that already name their statement pass unchanged; one raised without it, by the
        // hooks for instance, is rebuilt with the first line added.
        if (!error.statementFirstLine().isEmpty())
            throw;
        throw DatabaseError(error.driverCode(), error.driverMessage(), firstLine);
    }
}

void Query::runTranslated(bool expectRows, DriverHooks* hooks, const QString& callerText, const QString& firstLine)
{
    Translation translation;
    if (hooks)
        translation = hooks->translate(callerText);
    else
        translation.sql = callerText;

    // The translated text is scanned, not the caller's, because positions must fit the text that
    // is prepared and the translation may have moved them.
    const auto occurrences = findParameters(translation.sql);
    std::vector<const Param*> bindings;
    bindings.reserve(occurrences.size());
    for (const auto& occurrence : occurrences) {
        const Param* param = findParam(occurrence.name);
        // Checked for all occurrences before anything is prepared, so a forgotten parameter never
        // reaches the server. A parameter set to null is bound and passes.
        if (!param || !param->bound)
            throw DatabaseError({}, QStringLiteral("Parameter :%1 has no value").arg(occurrence.name), firstLine);
        // One entry per occurrence: a name used twice appears twice, matching its two question
        // marks.
        bindings.push_back(param);
    }
    const QStringList secrets = secretValues(callerText);
    const QSqlDatabase db = connection_.database();
    std::optional<PlainDriverReading> plain;
    if (!hooks) {
        plain = plainDriverReading(db.driverName());
        if (!plain)
            throw DatabaseError({},
                                QStringLiteral("The Qt SQL driver %1 of connection \"%2\" needs driver hooks")
                                    .arg(db.driverName(), connection_.connectionName()),
                                firstLine);
    }
    // Traced before the statement is prepared, so one that fails shows up as well.
    trace(callerText, occurrences);

    auto statement = std::make_unique<QSqlQuery>(db);
    QSqlQuery& query = *statement;
    // Has to be set before the statement executes. It suits scrollable queries too, since they
    // move within rows_ and never back in the Qt result.
    query.setForwardOnly(true);
    if (plain)
        query.setNumericalPrecisionPolicy(plain->precisionPolicy);
    if (!query.prepare(toPositional(translation.sql, occurrences)))
        throw statementError(query.lastError(), firstLine, secrets);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Param& param = *bindings[i];
        // Nulls skip the driver conversion and go as a null of the parameter's type.
        QVariant value = nullOf(param.type);
        if (!param.value.isNull())
            value =
                hooks ? hooks->toDriverValue(param.value, param.type) : plain->toDriverValue(param.value, param.type);
        query.bindValue(static_cast<int>(i), value);
    }
    if (!query.exec())
        throw statementError(query.lastError(), firstLine, secrets);

    // execute() ends here, and the statement goes with its local owner.
    if (!expectRows) {
        rowsAffected_ = query.numRowsAffected();
        return;
    }
    if (!query.isSelect())
        throw DatabaseError({},
                            QStringLiteral("The statement returned no rows (it has run; statements "
                                           "without a result are run with execute())"),
                            firstLine);
    // Remembered so that readAhead() can tell a reconnected session from the one that owns the
    // statement.
    session_ = connection_.sessionNumber();
    fetch(std::make_unique<ResultReader>(std::move(statement), hooks, plain, translation, firstLine, secrets));
}

// Reads every row, or forward-only the first row and as many more as the types of columns that
// nobody declared need. A forward-only query keeps the reader until its last row is read.
void Query::fetch(std::unique_ptr<ResultReader> reader)
{
    const int count = reader->columnCount();
    std::vector<FieldType> types;
    int undecided = 0;
    for (int i = 0; i < count; ++i) {
        // Columns left Unknown are counted, so the look-ahead can stop as soon as the last of them
        // is settled.
        types.push_back(declaredFieldType(reader->declaredType(i)));
        if (types.back() == FieldType::Unknown)
            ++undecided;
    }
    // The first non-null value settles a column for good; later rows are converted to that type. A
    // value of no known kind makes the column text.
    auto decideFrom = [&](const std::vector<QVariant>& row) {
        for (std::size_t i = 0; undecided > 0 && i < types.size(); ++i) {
            if (types[i] == FieldType::Unknown && !row[i].isNull()) {
                const FieldType type = typeOfRuntimeValue(row[i]);
                types[i] = type == FieldType::Unknown ? FieldType::Text : type;
                --undecided;
            }
        }
    };
    auto wantsMore = [&] {
        if (!forwardOnly_)
            return true;
        const auto held = static_cast<int>(rows_.size());
        // Forward-only, one row is enough when all types are declared. With an undecided column,
        // reading goes on until a value turns up or kTypingLookAhead rows are held.
        return held == 0 || (undecided > 0 && held < kTypingLookAhead);
    };

    rows_.clear();
    bool more = true;
    while (wantsMore()) {
        std::vector<QVariant> row;
        more = reader->read(row);
        if (!more)
            break;
        decideFrom(row);
        rows_.push_back(std::move(row));
    }
    // A column with no value in what was read is text.
    for (auto& type : types) {
        if (type == FieldType::Unknown)
            type = FieldType::Text;
    }
    // Conversion waits until the types are final, because an early row may have been read before a
    // later one settled its column.
    for (auto& row : rows_)
        reader->convert(row, types);

    for (int i = 0; i < count; ++i)
        columnNames_.push_back(reader->columnName(i));
    columnTypes_ = std::move(types);
    // When the rows have already run out, the reader is not kept and the statement ends with this
    // call.
    if (forwardOnly_ && more)
        reader_ = std::move(reader);
    cursor_ = 0;
    eof_ = rows_.empty();
    // Set last, so an error on the way here does not leave the query marked open.
    open_ = true;
}

// A bare bind variable has the type it is bound with, a declared column its mapped type;
// Unknown when the values must decide.
FieldType Query::declaredFieldType(const QString& declared) const
{
    // A declared type of ":id" names a parameter, not a database type.
    if (declared.startsWith(u':')) {
        const Param* param = findParam(declared.mid(1).trimmed().toUpper());
        if (param && param->type != FieldType::Unknown)
            return param->type;
        return FieldType::Unknown;
    }
    return mapDeclaredType(declared);
}

// Forward-only: reads the next row after those held; false at the end of the rows.
bool Query::readAhead()
{
    if (!reader_)
        return false;
    // A statement belongs to the session that ran it. Comparing the number also catches a
    // connection that was closed and opened again, which isOpen() alone would miss.
    if (!connection_.isOpen() || connection_.sessionNumber() != session_) {
        reader_.reset();
        throw DatabaseError({}, QStringLiteral("The connection was closed while the query's rows were read"),
                            maskedFirstLine(text()));
    }
    std::vector<QVariant> row;
    bool read = false;
    try {
        read = reader_->read(row);
    } catch (...) {
        reader_.reset();
        throw;
    }
    if (!read) {
        reader_.reset(); // lets the statement go at once
        return false;
    }
    // Uses the types fixed by fetch(), so a column keeps one type over the whole result.
    reader_->convert(row, columnTypes_);
    rows_.push_back(std::move(row));
    return true;
}

void Query::trace(const QString& callerText, const std::vector<ParameterOccurrence>& occurrences) const
{
    const TraceHook& hook = connection_.traceHook();
    if (!hook)
        return;
    TraceEvent event;
    event.connectionName = connection_.connectionName();
    event.sql = maskSecrets(callerText);
    for (const auto& name : parameterNamesOf(occurrences)) {
        // Never null: runTranslated() has already refused occurrences without a bound parameter.
        const Param* param = findParam(name);
        const QString shown =
            isSecretParameterName(name) ? QStringLiteral("***") : traceText(param->value, param->type);
        event.params.emplace_back(name, shown);
    }
    hook(event);
}

// Gathers the secrets written in the text and the values of parameters with secret names, for use
// wherever an error message is built.
QStringList Query::secretValues(const QString& callerText) const
{
    QStringList secrets = secretsIn(callerText);
    for (const auto& param : params_) {
        if (param.bound && !param.value.isNull() && isSecretParameterName(param.name))
            secrets << param.value.toString();
    }
    return secrets;
}

void Query::requireOpen(const char* operation) const
{
    if (!open_)
        throw DatabaseError({}, QStringLiteral("%1 needs an open query").arg(QLatin1String(operation)),
                            maskedFirstLine(text()));
}

void Query::requireFieldIndex(int index) const
{
    requireOpen("Reading a field");
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(
            {}, QStringLiteral("Field index %1 is out of range; the query has %2 fields").arg(index).arg(fieldCount()),
            maskedFirstLine(text()));
}

void Query::first()
{
    requireOpen("first()");
    // Forward-only, the rows before the current one are gone: reading them again is running
    // the statement again.
    if (forwardOnly_ && cursor_ > 0) {
        // Runs with the parameters as they are now, so the rows may differ from the first pass.
        open();
        return;
    }
    // Also serves a forward-only query still on its first row, which is held even after next() has
    // reported the end.
    cursor_ = 0;
    eof_ = rows_.empty();
}

void Query::next()
{
    requireOpen("next()");
    if (eof_)
        return;
    if (!forwardOnly_) {
        if (cursor_ + 1 < recordCount())
            ++cursor_;
        else
            eof_ = true;
        return;
    }
    // Two held rows mean the next one is already here. With one held, readAhead() must deliver it
    // first; if it cannot, the last row stays current and just the end flag is set.
    if (rows_.size() < 2 && !readAhead()) {
        eof_ = true;
        return;
    }
    // Dropped only once a successor is held, so the window never becomes empty by moving on.
    rows_.pop_front();
    ++cursor_;
}

bool Query::eof() const
{
    return !open_ || eof_;
}

int Query::recordCount() const
{
    if (!forwardOnly_)
        return static_cast<int>(rows_.size());
    if (open_ && !eof_)
        throw DatabaseError({}, QStringLiteral("The record count of a forward-only query is known after its last row"),
                            maskedFirstLine(text()));
    // The cursor rests on the last row, so after three rows it is 2 and the count 3.
    return rows_.empty() ? 0 : cursor_ + 1;
}

QString Query::fieldName(int index) const
{
    requireFieldIndex(index);
    return columnNames_[static_cast<std::size_t>(index)];
}

FieldType Query::fieldType(int index) const
{
    requireFieldIndex(index);
    return columnTypes_[static_cast<std::size_t>(index)];
}

// Ignores case and returns the first match when columns share a name. After close() there are no
// names, so the result is -1.
int Query::fieldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < columnNames_.size(); ++i) {
        if (columnNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Field Query::field(int index) const
{
    requireFieldIndex(index);
    const auto column = static_cast<std::size_t>(index);
    // An empty result still has its columns, so the field keeps its name and type and reads as
    // null.
    if (rows_.empty())
        return Field(columnNames_[column], columnTypes_[column], QVariant());
    return Field(columnNames_[column], columnTypes_[column], currentRow()[column]);
}

Field Query::fieldByName(const QString& name) const
{
    // Checked first, so a closed query is reported as closed and not as lacking the field.
    requireOpen("Reading a field");
    const int index = fieldIndex(name);
    if (index < 0) {
        const QStringList names(columnNames_.begin(), columnNames_.end());
        throw DatabaseError(
            {},
            QStringLiteral("Field %1 not found; the query has %2")
                .arg(name, names.isEmpty() ? QStringLiteral("no fields") : names.join(QStringLiteral(", "))),
            maskedFirstLine(text()));
    }
    return field(index);
}

} // namespace dac
