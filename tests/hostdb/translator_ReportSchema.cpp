/*
 * Provides an in-memory SQLite database for report statements, built from a schema fixture, that
 * also tells the translator the declared column types. The constructor gives each known host
 * function a NULL answer, and defineHostFunction can later swap in a real body. From there a
 * statement can be compiled alone with prepare, which takes SQLite text and reports its columns
 * and parameters, or translated, bound and stepped with run, which takes Oracle text. The object
 * itself serves as the catalog during that translation, so the types come from the same tables the
 * statement reads.
 */
#include "translator_ReportSchema.h"

#include "hostdb/translator/DialectFunctions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace hostdb::test {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// SQLite refuses a statement at prepare when it names an unknown function, so each name needs a
// registration even in tests that ignore its result.
const char* const kHostFunctions[] = {
    "HOSTDB_USER", "HOSTDB_SYSDATE", "HOSTDB_SET_ROLE", "DUVRA__SET_NLS_PARAMETERS", "DUVRA__PKG_DUVRA__SET_EMPRESA",
    "DUVRA__PKG_DUVRA__GET_EMPRESA", "DUVRA__PERMISSAO_EMPRESA", "DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE",
    "DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA", "DUVRA_PEC__PKG_LOTE_ABATE__CURRAIS",
    "DUVRA_PEC__PKG_REGISTRO_ABATE__GTA_LOTE_ABATE", "DUVRA_PEC__PKG_DIA__MOTIVO_NC_PRE_ABATE",
    "DUVRA_PEC__PKG_HISTORICO_ANOMALIA_DIA__RETORNA_PROXIMA_PROCEDENCIA",
};

void nullResult(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }

void callHostFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // Points to the heap copy made in defineHostFunction, which SQLite holds for as long as the
    // function is registered.
    const auto* body = static_cast<const ReportSchema::HostFunction*>(sqlite3_user_data(context));
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        // SQL NULL arrives as a null QString. It compares equal to an empty one, so a body that
        // cares about the difference has to ask isNull().
        args << (text ? QString::fromUtf8(text) : QString());
    }
    const QVariant result = (*body)(args);
    if (result.isNull()) {
        sqlite3_result_null(context);
    } else if (result.typeId() == QMetaType::Int) {
        // An Int is the one type passed on as a number; a double or a 64-bit integer reaches SQL
        // as text through the branch below.
        sqlite3_result_int(context, result.toInt());
    } else {
        const QByteArray utf8 = result.toString().toUtf8();
        sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
}

void deleteHostFunction(void* body) { delete static_cast<ReportSchema::HostFunction*>(body); }

} // namespace

QString translatorFixture(const char* fileName)
{
    // Resolved from __FILE__ and not from the working directory, so the translator folder has to
    // stay beside this source.
    const QString path = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("translator/"))
                         + QString::fromUtf8(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

ReportSchema::ReportSchema()
{
    sqlite3_open(":memory:", &db_);
    registerDialectFunctions(db_);
    execSqlite(translatorFixture("report_schema.sql"));
    // An argument count of -1 accepts any number of arguments, so one registration covers all
    // calls of a name.
    for (const char* name : kHostFunctions)
        sqlite3_create_function_v2(db_, name, -1, SQLITE_UTF8, nullptr, nullResult, nullptr, nullptr, nullptr);
}

// Closing also makes SQLite delete the bodies given to defineHostFunction.
ReportSchema::~ReportSchema() { sqlite3_close(db_); }

QString ReportSchema::columnType(const QString& table, const QString& column) const
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2", -1, &raw, nullptr);
    const Statement statement(raw, sqlite3_finalize);
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    sqlite3_bind_text(raw, 1, tableName.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, columnName.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return {};
    // The text belongs to the statement, so it is copied into the QString before the guard
    // finalizes it.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

void ReportSchema::execSqlite(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "";
        sqlite3_free(message);
        throw std::runtime_error("exec: " + text);
    }
}

void ReportSchema::defineHostFunction(const char* name, HostFunction body)
{
    // Name, count -1 and encoding equal those of the constructor's registration, so this replaces
    // it. Another count would add an overload beside it. Defining a name a second time frees the
    // earlier body.
    sqlite3_create_function_v2(db_, name, -1, SQLITE_UTF8, new HostFunction(std::move(body)), callHostFunction,
                               nullptr, nullptr, deleteHostFunction);
}

ReportSchema::Prepared ReportSchema::prepare(const QString& sql) const
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &raw, nullptr) != SQLITE_OK) {
        // Records a test failure instead of throwing, so the calling test goes on with an empty
        // Prepared and can report further statements.
        ADD_FAILURE() << "SQLite refuses the translation: " << sqlite3_errmsg(db_) << "\n" << utf8.constData();
        return {};
    }
    const Statement statement(raw, sqlite3_finalize);
    Prepared prepared;
    for (int i = 0; i < sqlite3_column_count(raw); ++i)
        prepared.columns << QString::fromUtf8(sqlite3_column_name(raw, i));
    // These names keep their leading colon, unlike in run, which strips it to compare with the
    // caller's names.
    for (int i = 1; i <= sqlite3_bind_parameter_count(raw); ++i)
        prepared.parameters.insert(QString::fromUtf8(sqlite3_bind_parameter_name(raw, i)));
    return prepared;
}

std::vector<QString> ReportSchema::run(const QString& oracle, const std::vector<std::pair<QString, QVariant>>& params)
{
    const QByteArray sql = translateUncached(oracle, this).sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db_));
    const Statement statement(raw, sqlite3_finalize);
    // A parameter without an entry in params stays unbound, which SQLite reads as NULL. Entries
    // that the statement doesn't use are ignored.
    for (int i = 1; i <= sqlite3_bind_parameter_count(raw); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(raw, i)).mid(1);
        for (const auto& [paramName, value] : params) {
            if (paramName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QByteArray text = value.typeId() == QMetaType::QDate
                                        ? value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8()
                                        : value.toString().toUtf8();
            // Integers are bound as doubles too: 1 still equals a stored 1, but turned into text
            // it reads "1.0".
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                sqlite3_bind_double(raw, i, value.toDouble());
            else
                sqlite3_bind_text(raw, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<QString> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QStringList values;
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            // Each value is read as text whatever its storage class, so a null pointer means SQL
            // NULL, and SQLite itself formats the numbers: an integer 18 gives "18", a real 2.0
            // gives "2.0".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
            values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        rows.push_back(values.join(u'|'));
    }
    // An error midway also ends the loop; throwing here keeps a partial row list from passing as a
    // full result.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(db_));
    return rows;
}

} // namespace hostdb::test
