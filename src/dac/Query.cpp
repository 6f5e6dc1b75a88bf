#include "dac/Query.h"

#include "dac/Connection.h"
#include "dac/DatabaseError.h"
#include "dac/DriverHooks.h"
#include "dac/ParameterScanner.h"
#include "dac/PlainDriverReading.h"
#include "dac/StatementTrace.h"
#include "dac/TypeMap.h"
#include "dac/ValueConversion.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace dac {

namespace {

QString normalizedName(const QString& name)
{
    QString normalized = name.trimmed();
    if (normalized.startsWith(u':'))
        normalized.remove(0, 1);
    if (normalized.isEmpty())
        throw DatabaseError({}, QStringLiteral("A parameter name is empty"));
    return normalized.toUpper();
}

QString sqlErrorMessage(const QSqlError& error)
{
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

DatabaseError statementError(const QSqlError& error, const QString& firstLine, const QStringList& secrets)
{
    return DatabaseError(error.nativeErrorCode(), redact(sqlErrorMessage(error), secrets), firstLine);
}

// A typed null, so drivers that bind by type (OCI) know what the NULL stands for.
QVariant nullOf(FieldType type)
{
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
        return QVariant(QMetaType::fromType<int>());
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

Query::Query(Connection& connection)
    : connection_(connection)
{
}

Query::~Query() = default;

void Query::setSql(const QStringList& lines)
{
    close();
    lines_ = lines;
}

void Query::setSql(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    close();
    lines_ = text.isEmpty() ? QStringList() : text.split(lineEnd);
}

QStringList Query::parameterNames() const
{
    return parameterNamesOf(findParameters(text()));
}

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
    if (slot.bound && !slot.value.isNull())
        slot.value = convertParameter(slot.value, type, slot.name);
    slot.type = type;
}

void Query::setParam(const QString& name, const QVariant& value, FieldType type)
{
    const QString upper = normalizedName(name);
    if (type == FieldType::Unknown)
        type = typeOfValue(value);
    QVariant converted = convertParameter(value, type, upper);
    Param& slot = paramSlot(upper);
    if (type != FieldType::Unknown)
        slot.type = type;
    slot.value = std::move(converted);
    slot.bound = true;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const Param* existing = findParam(normalizedName(name));
    setParam(name, value, existing ? existing->type : FieldType::Unknown);
}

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
    open_ = false;
    eof_ = true;
    cursor_ = 0;
    rows_.clear();
    columns_.clear();
}

void Query::run(bool expectRows)
{
    close();
    rowsAffected_ = 0;
    const QString callerText = text();
    if (callerText.trimmed().isEmpty())
        throw DatabaseError({}, QStringLiteral("The query on connection \"%1\" has no statement text")
                                    .arg(connection_.connectionName()));
    connection_.ensureOpen();
    const QString firstLine = maskedFirstLine(callerText);
    try {
        runTranslated(expectRows, connection_.hooks(), callerText, firstLine);
    } catch (const DatabaseError& error) {
        if (!error.statementFirstLine().isEmpty())
            throw;
        throw DatabaseError(error.driverCode(), error.driverMessage(), firstLine);
    }
}

void Query::runTranslated(bool expectRows, DriverHooks* hooks, const QString& callerText,
                          const QString& firstLine)
{
    Translation translation;
    if (hooks)
        translation = hooks->translate(callerText);
    else
        translation.sql = callerText;

    const auto occurrences = findParameters(translation.sql);
    std::vector<const Param*> bindings;
    bindings.reserve(occurrences.size());
    for (const auto& occurrence : occurrences) {
        const Param* param = findParam(occurrence.name);
        if (!param || !param->bound)
            throw DatabaseError({}, QStringLiteral("Parameter :%1 has no value").arg(occurrence.name), firstLine);
        bindings.push_back(param);
    }
    const QStringList secrets = secretValues(callerText);
    const QSqlDatabase db = connection_.database();
    std::optional<PlainDriverReading> plain;
    if (!hooks) {
        plain = plainDriverReading(db.driverName());
        if (!plain)
            throw DatabaseError({}, QStringLiteral("The Qt SQL driver %1 of connection \"%2\" needs driver hooks")
                                        .arg(db.driverName(), connection_.connectionName()),
                                firstLine);
    }
    trace(callerText, occurrences);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (plain)
        query.setNumericalPrecisionPolicy(plain->precisionPolicy);
    if (!query.prepare(toPositional(translation.sql, occurrences)))
        throw statementError(query.lastError(), firstLine, secrets);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Param& param = *bindings[i];
        QVariant value = nullOf(param.type);
        if (!param.value.isNull())
            value = hooks ? hooks->toDriverValue(param.value, param.type) : plain->toDriverValue(param.value, param.type);
        query.bindValue(static_cast<int>(i), value);
    }
    if (!query.exec())
        throw statementError(query.lastError(), firstLine, secrets);

    if (!expectRows) {
        rowsAffected_ = query.numRowsAffected();
        return;
    }
    if (!query.isSelect())
        throw DatabaseError({}, QStringLiteral("The statement returned no rows (it has run; statements "
                                               "without a result are run with execute())"),
                            firstLine);
    fetch(query, hooks, plain ? &*plain : nullptr, translation, firstLine, secrets);
}

void Query::fetch(QSqlQuery& query, DriverHooks* hooks, const PlainDriverReading* plain,
                  const Translation& translation, const QString& firstLine, const QStringList& secrets)
{
    const QSqlRecord record = query.record();
    const int count = record.count();
    // Declared types are read before fetching: the engine may let go of them at the end.
    QStringList declared;
    for (int i = 0; i < count; ++i)
        declared << (hooks ? hooks->declaredColumnType(query, i, translation) : plain->declaredType(record.field(i)));

    std::vector<std::vector<QVariant>> raw;
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(query.value(i));
        raw.push_back(std::move(row));
    }
    if (query.lastError().type() != QSqlError::NoError)
        throw statementError(query.lastError(), firstLine, secrets);

    std::vector<Column> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns.push_back(Column{record.fieldName(i), columnType(declared.at(i), raw, i)});
    for (auto& row : raw) {
        for (int i = 0; i < count; ++i) {
            QVariant& value = row[static_cast<std::size_t>(i)];
            const FieldType type = columns[static_cast<std::size_t>(i)].type;
            if (value.isNull())
                value = QVariant();
            else
                value = hooks ? hooks->fromDriverValue(value, type) : fromPlainDriverValue(value, type);
        }
    }
    columns_ = std::move(columns);
    rows_ = std::move(raw);
    cursor_ = 0;
    eof_ = rows_.empty();
    open_ = true;
}

// A bare bind variable has the type it is bound with; an expression nobody declared takes the
// type of its first non-null value, and a column with no value at all is text.
FieldType Query::columnType(const QString& declared, const std::vector<std::vector<QVariant>>& raw,
                            int column) const
{
    if (declared.startsWith(u':')) {
        const Param* param = findParam(declared.mid(1).trimmed().toUpper());
        if (param && param->type != FieldType::Unknown)
            return param->type;
    } else {
        const FieldType mapped = mapDeclaredType(declared);
        if (mapped != FieldType::Unknown)
            return mapped;
    }
    for (const auto& row : raw) {
        const QVariant& value = row[static_cast<std::size_t>(column)];
        if (!value.isNull()) {
            const FieldType type = typeOfRuntimeValue(value);
            return type == FieldType::Unknown ? FieldType::Text : type;
        }
    }
    return FieldType::Text;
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
        const Param* param = findParam(name);
        const QString shown = isSecretParameterName(name) ? QStringLiteral("***") : traceText(param->value, param->type);
        event.params.emplace_back(name, shown);
    }
    hook(event);
}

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
        throw DatabaseError({}, QStringLiteral("Field index %1 is out of range; the query has %2 fields")
                                    .arg(index)
                                    .arg(fieldCount()),
                            maskedFirstLine(text()));
}

void Query::first()
{
    requireOpen("first()");
    cursor_ = 0;
    eof_ = rows_.empty();
}

void Query::next()
{
    requireOpen("next()");
    if (eof_)
        return;
    if (cursor_ + 1 < recordCount())
        ++cursor_;
    else
        eof_ = true;
}

bool Query::eof() const
{
    return !open_ || eof_;
}

QString Query::fieldName(int index) const
{
    requireFieldIndex(index);
    return columns_[static_cast<std::size_t>(index)].name;
}

FieldType Query::fieldType(int index) const
{
    requireFieldIndex(index);
    return columns_[static_cast<std::size_t>(index)].type;
}

int Query::fieldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Field Query::field(int index) const
{
    requireFieldIndex(index);
    const Column& column = columns_[static_cast<std::size_t>(index)];
    if (rows_.empty())
        return Field(column.name, column.type, QVariant());
    return Field(column.name, column.type, rows_[static_cast<std::size_t>(cursor_)][static_cast<std::size_t>(index)]);
}

Field Query::fieldByName(const QString& name) const
{
    requireOpen("Reading a field");
    const int index = fieldIndex(name);
    if (index < 0) {
        QStringList names;
        for (const auto& column : columns_)
            names << column.name;
        throw DatabaseError({}, QStringLiteral("Field %1 not found; the query has %2")
                                    .arg(name, names.isEmpty() ? QStringLiteral("no fields") : names.join(QStringLiteral(", "))),
                            maskedFirstLine(text()));
    }
    return field(index);
}

} // namespace dac
