#include "hostdb/translator/DialectFunctions.h"
#include "hostdb/translator/Translator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>

namespace hostdb::test {
namespace {

QString fixture(const char* fileName)
{
    const QString path = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("translator/"))
                         + QString::fromUtf8(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void nullResult(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }

// The host's tables as the report statements read them, with every host function the
// statements call standing in as a function that returns NULL: enough for SQLite to prepare
// each translated statement, which checks every table, column and function name.
class ReportSchema : public Catalog {
public:
    ReportSchema()
    {
        sqlite3_open(":memory:", &db_);
        registerDialectFunctions(db_);
        exec(fixture("report_schema.sql"));
        for (const char* name : {"HOSTDB_USER", "HOSTDB_SYSDATE", "HOSTDB_SET_ROLE", "DUVRA__SET_NLS_PARAMETERS",
                                 "DUVRA__PKG_DUVRA__SET_EMPRESA", "DUVRA__PKG_DUVRA__GET_EMPRESA",
                                 "DUVRA__PERMISSAO_EMPRESA", "DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE",
                                 "DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA", "DUVRA_PEC__PKG_LOTE_ABATE__CURRAIS",
                                 "DUVRA_PEC__PKG_REGISTRO_ABATE__GTA_LOTE_ABATE",
                                 "DUVRA_PEC__PKG_DIA__MOTIVO_NC_PRE_ABATE",
                                 "DUVRA_PEC__PKG_HISTORICO_ANOMALIA_DIA__RETORNA_PROXIMA_PROCEDENCIA"}) {
            sqlite3_create_function_v2(db_, name, -1, SQLITE_UTF8, nullptr, nullResult, nullptr, nullptr, nullptr);
        }
    }
    ~ReportSchema() override { sqlite3_close(db_); }
    ReportSchema(const ReportSchema&) = delete;
    ReportSchema& operator=(const ReportSchema&) = delete;

    QString columnType(const QString& table, const QString& column) const override
    {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2", -1, &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        const QByteArray tableName = table.toUtf8();
        const QByteArray columnName = column.toUtf8();
        sqlite3_bind_text(raw, 1, tableName.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 2, columnName.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(raw) != SQLITE_ROW)
            return {};
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }

    struct Prepared {
        QStringList columns;
        QSet<QString> parameters;
    };

    // Prepares the translated text; fails the test with SQLite's message when SQLite refuses it.
    Prepared prepare(const QString& sql) const
    {
        sqlite3_stmt* raw = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &raw, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "SQLite refuses the translation: " << sqlite3_errmsg(db_) << "\n" << utf8.constData();
            return {};
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        Prepared prepared;
        for (int i = 0; i < sqlite3_column_count(raw); ++i)
            prepared.columns << QString::fromUtf8(sqlite3_column_name(raw, i));
        for (int i = 1; i <= sqlite3_bind_parameter_count(raw); ++i)
            prepared.parameters.insert(QString::fromUtf8(sqlite3_bind_parameter_name(raw, i)));
        return prepared;
    }

private:
    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "";
            sqlite3_free(message);
            throw std::runtime_error("schema: " + text);
        }
    }

    sqlite3* db_ = nullptr;
};

struct ReportStatement {
    const char* name;
    const char* file;   // a fixture file, or
    const char* text;   // the statement itself
    std::vector<const char*> columns;
    std::vector<const char*> parameters;
};

void PrintTo(const ReportStatement& s, std::ostream* out) { *out << s.name; }

const ReportStatement statements[] = {
    {"session_role", nullptr, "SET ROLE DUVRA_USER IDENTIFIED BY TESTONLYROLEPASSWORD", {}, {}},
    {"session_nls", nullptr, "BEGIN DUVRA.SET_NLS_PARAMETERS; END;", {}, {}},
    {"session_company", nullptr, "BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;", {}, {":EMPRESA"}},
    {"logo", nullptr, "SELECT LOGOTIPO FROM DUVRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = DUVRA.PKG_DUVRA.GET_EMPRESA",
     {"LOGOTIPO"}, {}},
    {"server_clock", nullptr, "SELECT SYSDATE \"Data\" FROM DUAL", {"Data"}, {}},
    {"scratch_list_delete", nullptr, "DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave", {}, {":CHAVE"}},
    {"emission_date", "emission_date.sql", nullptr, {"DATA_EMISSAO_RELATORIO"}, {":CODIGO_EMPRESA"}},
    {"line_list", "line_list.sql", nullptr, {"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"}, {}},
    {"receiving_v8",
     "receiving_v8.sql",
     nullptr,
     {"GTA", "EMPRESA", "CODIGO_EMPRESA", "LINHA_PRODUCAO", "P_DATA_ABATE", "SEQUENCIA_QUEBRA", "SEQUENCIA", "CURRAL",
      "DATA_CHEGADA", "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL",
      "SIGLA", "GTA", "QTDE_MOTIVO_NC", "USUARIO", "INDICE_SEQUENCIA", "SIF", "PRIORIDADE", "PLACA_CAMINHAO"},
     {":DATA_ABATE", ":ID_LINHA_PRODUCAO", ":P_LISTAR_GTA_SERIE"}},
    {"receiving_v6",
     "receiving_v6.sql",
     nullptr,
     {"EMPRESA", "CODIGO_EMPRESA", "LINHA_PRODUCAO", "P_DATA_ABATE", "SEQUENCIA_QUEBRA", "SEQUENCIA", "CURRAL",
      "DATA_CHEGADA", "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL",
      "SIGLA", "GTA", "QTDE_MOTIVO_NC", "USUARIO", "INDICE_SEQUENCIA", "SIF", "PRIORIDADE"},
     {":DATA_ABATE", ":ID_LINHA_PRODUCAO", ":P_LISTAR_GTA_SERIE"}},
    {"insert_legends", "insert_legends.sql", nullptr, {}, {":DATA_ABATE", ":ID_LINHA_PRODUCAO", ":P_LISTAR_GTA_SERIE"}},
    {"habilitation_legend", "habilitation_legend.sql", nullptr, {"PRIORIDADE", "SIGLA", "DESCRICAO", "QTDE"}, {}},
    {"reason_legend", "reason_legend.sql", nullptr, {"MOTIVO", "DESCRICAO", "QTDE"}, {":DATA_ABATE", ":ID_LINHA_PRODUCAO"}},
};

class TranslatorReportStatementTest : public ::testing::TestWithParam<ReportStatement> {
protected:
    ReportSchema schema_;
};

TEST_P(TranslatorReportStatementTest, TranslatesToSqlThatSqlitePrepares)
{
    const ReportStatement& s = GetParam();
    const QString oracle = s.file ? fixture(s.file) : QString::fromUtf8(s.text);
    const dac::Translation translation = translateUncached(oracle, &schema_);
    const ReportSchema::Prepared prepared = schema_.prepare(translation.sql);

    QStringList columns;
    for (const char* column : s.columns)
        columns << QString::fromUtf8(column);
    QSet<QString> parameters;
    for (const char* parameter : s.parameters)
        parameters.insert(QString::fromUtf8(parameter));
    if (!s.columns.empty()) {
        EXPECT_EQ(prepared.columns, columns);
    }
    EXPECT_EQ(prepared.parameters, parameters);
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorReportStatementTest, ::testing::ValuesIn(statements),
                         [](const ::testing::TestParamInfo<ReportStatement>& param) {
                             return std::string(param.param.name);
                         });

TEST(TranslatorReportTypes, ReceivingQueryColumnsCarryTheirOracleTypes)
{
    const ReportSchema schema;
    const dac::Translation translation = translateUncached(fixture("receiving_v8.sql"), &schema);
    ASSERT_EQ(translation.columnTypes.size(), 23);
    const struct {
        int column;
        const char* type;
    } expected[] = {
        {0, "VARCHAR2"},      // GTA
        {2, "NUMBER(4)"},     // CODIGO_EMPRESA
        {4, ":DATA_ABATE"},   // P_DATA_ABATE
        {5, "NUMBER(4)"},     // SEQUENCIA_QUEBRA
        {6, "VARCHAR2"},      // SEQUENCIA
        {8, "DATE"},          // DATA_CHEGADA
        {10, "VARCHAR2(100)"},  // PROPRIEDADE
        {12, "NUMBER"},       // QUANTIDADE_BOI
        {14, "NUMBER"},       // QUANTIDADE_TOTAL
        {15, "VARCHAR2(10)"}, // SIGLA
        {19, "NUMBER"},       // INDICE_SEQUENCIA
        {21, "NUMBER(4)"},    // PRIORIDADE
    };
    for (const auto& e : expected)
        EXPECT_EQ(translation.columnTypes[e.column], QString::fromUtf8(e.type)) << "column " << e.column;
}

} // namespace
} // namespace hostdb::test
