/*
 * Checks that a set of report statements written in Oracle SQL translate to SQL that SQLite will
 * prepare. Each table entry goes through translateUncached, with a ReportSchema as the catalog of
 * declared types, and the result is prepared on that same schema. The prepared column names and
 * parameters are then compared with the entry's lists. A separate test looks at the Oracle types
 * the translation reports for the columns of one large query.
 */
#include "translator_ReportSchema.h"

#include <gtest/gtest.h>

#include <string>

namespace hostdb::test {
namespace {

// One statement and what its prepared form must expose. Exactly one of file and text is set in
// each entry; when file is set, text is not read.
struct ReportStatement {
    const char* name;
    const char* file;   // a fixture file, or
    const char* text;   // the statement itself
    // Compared in order and with duplicates. An empty list means the names are not compared at
    // all.
    std::vector<const char*> columns;
    // Names carry the colon and are in upper case, whatever the statement wrote: ":Chave" is
    // expected back as ":CHAVE". Unlike columns, an empty list is checked, and means the statement
    // must expose no parameters.
    std::vector<const char*> parameters;
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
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
    // GoogleTest builds a new fixture object for each parameter, so no entry sees a schema that
    // another one has used.
    ReportSchema schema_;
};

TEST_P(TranslatorReportStatementTest, TranslatesToSqlThatSqlitePrepares)
{
    const ReportStatement& s = GetParam();
    const QString oracle = s.file ? translatorFixture(s.file) : QString::fromUtf8(s.text);
    const dac::Translation translation = translateUncached(oracle, &schema_);
    const ReportSchema::Prepared prepared = schema_.prepare(translation.sql);

    QStringList columns;
    for (const char* column : s.columns)
        columns << QString::fromUtf8(column);
    // A set, so a parameter that a statement uses several times counts once and its position does
    // not matter.
    QSet<QString> parameters;
    for (const char* parameter : s.parameters)
        parameters.insert(QString::fromUtf8(parameter));
    if (!s.columns.empty()) {
        EXPECT_EQ(prepared.columns, columns);
    }
    EXPECT_EQ(prepared.parameters, parameters);
}

// The entry's name becomes the suffix of the test name, so it has to be unique in the table and
// made of ASCII letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Translator, TranslatorReportStatementTest, ::testing::ValuesIn(statements),
                         [](const ::testing::TestParamInfo<ReportStatement>& param) {
                             return std::string(param.param.name);
                         });

TEST(TranslatorReportTypes, ReceivingQueryColumnsCarryTheirOracleTypes)
{
    const ReportSchema schema;
    const dac::Translation translation = translateUncached(translatorFixture("receiving_v8.sql"), &schema);
    // An assertion that stops the test, because the loop below indexes the list up to column 21.
    ASSERT_EQ(translation.columnTypes.size(), 23);
    // Columns are picked by zero-based position, since the name GTA occurs twice in this query, at
    // 0 and at 16. Column 4 is expected to report the parameter name :DATA_ABATE in place of a
    // declared type.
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
