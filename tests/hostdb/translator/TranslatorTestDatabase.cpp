#include "TranslatorTestDatabase.h"

#include "hostdb/translator/DialectFunctions.h"
#include "hostdb/translator/Translator.h"

#include <QDate>

#include <sqlite3.h>

#include <stdexcept>

namespace hostdb::test {

namespace {

// The dot is inside the quotes, so "DUVRA_PEC.LOTE_ABATE" is one table name and not a table in an
// attached database. NUMBER and DATE columns get NUMERIC affinity: PESO 1.0 is stored as the
// integer 1 and prints as "1", while the dates stay text and compare as text.
const char* const kSchema = R"sql(
CREATE TABLE "DUVRA_PEC.LOTE_ABATE" (ID_LOTE_ABATE NUMBER(10), SEQUENCIA NUMBER(4), DATA DATE,
                                     ID_ORDEM_COMPRA_GADO NUMBER(10), PESO NUMBER(10,2));
INSERT INTO "DUVRA_PEC.LOTE_ABATE" VALUES
  (1, 10, '2024-03-05 00:00:00', 100, 2.5),
  (2, 11, '2024-03-05 00:00:00', 101, 1.0),
  (3, 12, '2024-03-06 08:30:00', NULL, NULL);
CREATE TABLE "DUVRA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO NUMBER(10), ID_ENTIDADE_ACESSOR NUMBER(10),
                                            CODIGO_EMPRESA NUMBER(4));
INSERT INTO "DUVRA_PEC.ORDEM_COMPRA_GADO" VALUES (100, 7, 1), (101, NULL, 2), (102, 8, 1);
CREATE TABLE "DUVRA_VEN.ENTIDADE" (ID_ENTIDADE NUMBER(10), NOME VARCHAR2(60), TIPO VARCHAR2(1));
INSERT INTO "DUVRA_VEN.ENTIDADE" VALUES (7, 'Ana', 'F'), (8, 'Bruno', 'J');
CREATE TABLE "DUVRA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE NUMBER(4), SIGLA VARCHAR2(10), DESCRICAO VARCHAR2(60),
                                        PRIORIDADE NUMBER(4));
INSERT INTO "DUVRA_PEC.DESTINO_ABATE" VALUES
  (1, 'UE', 'União Europeia', 2), (2, 'CHN', 'China', 1), (3, 'MI', 'Mercado interno', NULL), (4, 'ue', 'minúsculas', 3);
CREATE TABLE "DUVRA.CLAUSULA_IN" (CHAVE NUMBER(8), CARACTER VARCHAR2(60), NUMERO NUMBER(15,2));
INSERT INTO "DUVRA.CLAUSULA_IN" VALUES (4, 'UE', 3), (4, 'CHN', 2), (5, 'UE', 9);
)sql";

// Accepts the success codes of open, bind, prepare and step alike. sqlite3_errmsg describes the
// latest call on the connection, so check has to follow the call it judges directly.
void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The storage class of the value picks the format, not the declared column type. Fifteen
// significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
QString display(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QStringLiteral("<null>");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(statement, column), 'g', 15);
    case SQLITE_BLOB:
        return QStringLiteral("<blob>");
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }
}

// A stand-in for a host function: records the call and returns the value it was registered with.
struct StandIn {
    TranslatorTestDatabase* database;
    QString name;
    QVariant result;
};

void standInCall(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* standIn = static_cast<const StandIn*>(sqlite3_user_data(context));
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        // sqlite3_value_text gives a null pointer for SQL NULL, so the record tells NULL from an
        // empty string: two arguments X and NULL are recorded as (X,<null>).
        args << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
    }
    standIn->database->recordHostCall(standIn->name + u'(' + args.join(u',') + u')');
    if (standIn->result.isNull()) {
        sqlite3_result_null(context);
    } else if (standIn->result.typeId() == QMetaType::Int) {
        sqlite3_result_int(context, standIn->result.toInt());
    } else {
        const QByteArray utf8 = standIn->result.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // at the end of this block.
        sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
}

// SQLite calls this when the function is replaced, when the connection closes and also when the
// registration itself fails.
void deleteStandIn(void* standIn)
{
    delete static_cast<StandIn*>(standIn);
}

void bind(sqlite3* db, sqlite3_stmt* statement, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Null comes first because a null variant can still carry a type and would otherwise be bound
    // as 0 or as empty text.
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        rc = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        rc = sqlite3_bind_double(statement, index, value.toDouble());
    } else if (value.typeId() == QMetaType::QDate) {
        // Dates become midnight text in the form the tables hold, so QDate(2024, 3, 5) equals
        // '2024-03-05 00:00:00' in a plain text comparison.
        const QByteArray text = value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    check(db, rc, "bind");
}

} // namespace

TranslatorTestDatabase::TranslatorTestDatabase()
{
    check(db_, sqlite3_open(":memory:", &db_), "open");
    registerDialectFunctions(db_);
    execSqlite(QString::fromUtf8(kSchema));

    // SQLite matches a function by name and argument count, so a call with another count is
    // refused at prepare. The user name keeps two trailing blanks, which show up in a result
    // unless the statement trims them.
    const struct {
        const char* name;
        int args;
        QVariant result;
    } standIns[] = {
        {"HOSTDB_USER", 0, QStringLiteral("TESTER  ")},
        {"HOSTDB_SYSDATE", 0, QStringLiteral("2024-03-05 14:07:09")},
        {"HOSTDB_SET_ROLE", 2, QVariant()},
        {"DUVRA__SET_NLS_PARAMETERS", 0, QVariant()},
        {"DUVRA__PKG_DUVRA__SET_EMPRESA", 1, QVariant()},
        {"DUVRA__PKG_DUVRA__GET_EMPRESA", 0, 1},
        {"DUVRA__PERMISSAO_EMPRESA", 1, 1},
    };
    for (const auto& standIn : standIns) {
        // Ownership passes to SQLite with the call below, even if it fails, so there is no delete
        // here.
        auto* data = new StandIn{this, QString::fromLatin1(standIn.name), standIn.result};
        check(db_,
              sqlite3_create_function_v2(db_, standIn.name, standIn.args, SQLITE_UTF8, data, standInCall, nullptr,
                                         nullptr, deleteStandIn),
              "register stand-in");
    }
}

TranslatorTestDatabase::~TranslatorTestDatabase()
{
    // Closing would be refused while a statement is still open; run finalizes its own before it
    // returns or throws.
    sqlite3_close(db_);
}

void TranslatorTestDatabase::execSqlite(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free, since the exception text is built from it afterwards.
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("exec: " + text);
    }
}

TranslatorTestDatabase::Result TranslatorTestDatabase::run(const QString& oracleText, const Params& params)
{
    const QByteArray sql = translate(oracleText).sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    check(db_, sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &raw, nullptr), "prepare");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);

    // Parameters count from 1, and a name used twice has a single index. mid(1) drops the leading
    // colon before the comparison.
    for (int index = 1; index <= sqlite3_bind_parameter_count(raw); ++index) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(raw, index)).mid(1);
        bool bound = false;
        for (const auto& [paramName, value] : params) {
            if (paramName.compare(name, Qt::CaseInsensitive) == 0) {
                bind(db_, raw, index, value);
                bound = true;
            }
        }
        // SQLite would read an unbound parameter as NULL and quietly return other rows, so a
        // missing value stops the run.
        if (!bound)
            throw std::runtime_error("no value for :" + name.toStdString());
    }

    Result result;
    // Read before the first step, so the column names are there even when no row comes back.
    for (int column = 0; column < sqlite3_column_count(raw); ++column)
        result.columns << QString::fromUtf8(sqlite3_column_name(raw, column));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QStringList values;
        for (int column = 0; column < sqlite3_column_count(raw); ++column)
            values << display(raw, column);
        result.rows.push_back(values.join(u'|'));
    }
    // The loop ends on any code but SQLITE_ROW; this separates a normal end from an error raised
    // midway.
    check(db_, rc, "step");
    return result;
}

} // namespace hostdb::test
