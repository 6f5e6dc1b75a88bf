/*
 * Checks the SQL texts of the R01 report and the columns its queries return. The first tests look
 * at the statements as text: which parameters they name, how often, and certain lines that must
 * stand unchanged. The later ones fill the host fixture or use it as it comes, open the queries
 * through R01ReportData and compare column names and, for the receiving query, field types. The
 * column lists form a contract with the code that reads the results, so a change to a statement
 * has to be matched here.
 */
#include "R01HostFixture.h"

#include "dac/FieldType.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01SharedStatements.h"

#include <gtest/gtest.h>

namespace {

using dac::FieldType;
using r01::R01ReceivingStatements;
using r01::R01SharedStatements;

// Joins the lines and counts plain substrings without regard to case. A longer parameter that
// begins with the same text would be counted too.
int occurrences(const QStringList& lines, const QString& parameter)
{
    return static_cast<int>(lines.join(QLatin1Char('\n')).count(parameter, Qt::CaseInsensitive));
}

struct ParameterCase {
    const char* statement;
    // A pointer to the function that builds the text, so the statement is fetched when the case
    // runs and not when the table is set up.
    QStringList (*lines)();
    QStringList parameters;  // as the query reports them: upper case, order of first use
};

class R01StatementParameters : public testing::TestWithParam<ParameterCase> {};

TEST_P(R01StatementParameters, NamesEachParameterAsTheWindowBindsIt)
{
    dac::Connection connection(QStringLiteral("parameters-only"));
    dac::Query query(connection);
    // The names are read from the text set here; the test opens neither the connection nor the
    // query.
    query.setSql(GetParam().lines());
    QStringList names = query.parameterNames();
    // Both lists are sorted, so the order of first use is not compared. Repeats would still show:
    // a parameter written several times in the text must be reported once.
    names.sort();
    QStringList expected = GetParam().parameters;
    expected.sort();
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, R01StatementParameters,
    testing::Values(
        ParameterCase{"Q_LinhaProducao", &R01SharedStatements::Q_LinhaProducao, {}},
        ParameterCase{"Q_RelatorioV8", &R01ReceivingStatements::versao8,
                      {"ID_LINHA_PRODUCAO", "DATA_ABATE", "P_LISTAR_GTA_SERIE"}},
        ParameterCase{"Q_RelatorioV6", &R01ReceivingStatements::versao6,
                      {"ID_LINHA_PRODUCAO", "DATA_ABATE", "P_LISTAR_GTA_SERIE"}},
        ParameterCase{"Q_InsereLegendas", &R01SharedStatements::Q_InsereLegendas,
                      {"ID_LINHA_PRODUCAO", "DATA_ABATE", "P_LISTAR_GTA_SERIE"}},
        ParameterCase{"qLegendaHabilitacoes", &R01SharedStatements::qLegendaHabilitacoes, {}},
        ParameterCase{"Q_Legenda", &R01SharedStatements::Q_Legenda, {"ID_LINHA_PRODUCAO", "DATA_ABATE"}},
        ParameterCase{"dataEmissaoRelatorio", &R01SharedStatements::dataEmissaoRelatorio, {"CODIGO_EMPRESA"}}),
    [](const testing::TestParamInfo<ParameterCase>& param) { return std::string(param.param.statement); });

// The places each parameter is written, as the host's text has them.
TEST(R01ReceivingText, WritesEachParameterInItsPlaces)
{
    const QStringList v8 = R01ReceivingStatements::versao8();
    EXPECT_EQ(occurrences(v8, QStringLiteral(":ID_LINHA_PRODUCAO")), 4);
    EXPECT_EQ(occurrences(v8, QStringLiteral(":DATA_ABATE")), 5);
    // Version 8 writes this parameter ten times and version 6 once, yet both report it as a single
    // name to bind.
    EXPECT_EQ(occurrences(v8, QStringLiteral(":p_listar_gta_serie")), 10);
    const QStringList v6 = R01ReceivingStatements::versao6();
    EXPECT_EQ(occurrences(v6, QStringLiteral(":ID_LINHA_PRODUCAO")), 4);
    EXPECT_EQ(occurrences(v6, QStringLiteral(":DATA_ABATE")), 5);
    EXPECT_EQ(occurrences(v6, QStringLiteral(":p_listar_gta_serie")), 1);
}

TEST(R01ReceivingText, EndsWithTheOrderOnItsOwnLine)
{
    for (const QStringList& lines : {R01ReceivingStatements::versao8(), R01ReceivingStatements::versao6()}) {
        // The ORDER BY must be the last list entry, whole and on its own, equal to what ordem()
        // returns.
        EXPECT_EQ(lines.last(), R01ReceivingStatements::ordem());
        // The count guards against the order being added twice or also appearing earlier in the
        // statement.
        EXPECT_EQ(lines.join(QLatin1Char('\n')).count(QStringLiteral("ORDER BY Z."), Qt::CaseInsensitive), 1);
    }
}

TEST(R01SharedText, KeepsTheQuotedLinesAsTheyStand)
{
    EXPECT_EQ(R01SharedStatements::dataEmissaoRelatorio(),
              (QStringList{"select data_emissao_relatorio", "  from duvra_pec.parametros",
                           "  where codigo_empresa = :codigo_empresa"}));
    const QStringList insert = R01SharedStatements::Q_InsereLegendas();
    EXPECT_EQ(insert.first(), QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)"));
    EXPECT_EQ(insert.at(1), QStringLiteral("SELECT 4, Z.SIGLA, SUM(Z.QUANTIDADE_TOTAL) QUANTIDADE_TOTAL"));
    EXPECT_EQ(insert.last(), QStringLiteral("GROUP BY Z.SIGLA"));
    // For these two statements the number of lines is checked and not their wording.
    EXPECT_EQ(R01SharedStatements::qLegendaHabilitacoes().size(), 7);
    EXPECT_EQ(R01SharedStatements::Q_LinhaProducao().size(), 13);
}

struct ColumnsCase {
    r01::R01Version version;
    QStringList names;
};

class R01ReceivingColumns : public testing::TestWithParam<ColumnsCase> {};

// One populated row is enough: names and types come from the statement, not from the data.
TEST_P(R01ReceivingColumns, AreNamedAndTypedAsTheLayoutReadsThem)
{
    R01HostFixture host;
    // The order of these calls matters: the lot and the receiving need the order's number, and the
    // corral item and the permit need both the lot and the receiving.
    const int order = host.addOrder();
    const int lot = host.addLot(order, 1);
    const int receiving = host.addReceiving(order, QDateTime(R01HostFixture::kDay, QTime(6, 30)));
    host.addCorralItem(receiving, lot, R01HostFixture::kMacho, 3);
    host.addPermit(R01HostFixture::Permit(receiving, lot, 1001));

    r01::R01ReportData data(host.library(), GetParam().version);
    data.openReceiving(R01HostFixture::run(0));
    // Makes sure that the query ran and joined the rows above into one record before its columns
    // are examined.
    ASSERT_EQ(data.Q_Relatorio.recordCount(), 1);
    QStringList names;
    for (int i = 0; i < data.Q_Relatorio.fieldCount(); ++i)
        names << data.Q_Relatorio.fieldName(i).toUpper();
    // Compares the sequence as well as the names. The version 6 list is the version 8 list without
    // its leading GTA and its closing PLACA_CAMINHAO, so 21 columns against 23, and the same
    // column sits one place earlier.
    EXPECT_EQ(names, GetParam().names);

    // Finds the column by name, which can reach just one of two columns with the same name.
    const auto typeOf = [&](const char* column) {
        return data.Q_Relatorio.fieldType(data.Q_Relatorio.fieldIndex(QString::fromLatin1(column)));
    };
    // The one column checked here as a 32-bit integer; the codes and quantities below come back as
    // Double, even where they hold whole numbers.
    EXPECT_EQ(typeOf("SEQUENCIA_QUEBRA"), FieldType::Int32);
    EXPECT_EQ(typeOf("CODIGO_EMPRESA"), FieldType::Double);
    EXPECT_EQ(typeOf("P_DATA_ABATE"), FieldType::DateTime);
    EXPECT_EQ(typeOf("DATA_CHEGADA"), FieldType::DateTime);
    for (const char* quantity : {"QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL", "INDICE_SEQUENCIA",
                                 "PRIORIDADE"})
        EXPECT_EQ(typeOf(quantity), FieldType::Double) << quantity;
    for (const char* text : {"GTA", "EMPRESA", "LINHA_PRODUCAO", "SEQUENCIA", "CURRAL", "PECUARISTA", "PROPRIEDADE",
                             "CIDADE", "SIGLA", "QTDE_MOTIVO_NC", "USUARIO", "SIF"})
        EXPECT_EQ(typeOf(text), FieldType::Text) << text;
    if (GetParam().version == r01::R01Version::V8) {
        EXPECT_EQ(typeOf("PLACA_CAMINHAO"), FieldType::Text);
        // Version 8 has GTA at index 0 and again at index 16, counting from 0. The second is
        // reached by position because a lookup by name cannot tell them apart, so a column added
        // before it would shift this index.
        EXPECT_EQ(data.Q_Relatorio.fieldType(16), FieldType::Text);  // the second GTA
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, R01ReceivingColumns,
    testing::Values(
        ColumnsCase{r01::R01Version::V8,
                    {"GTA", "EMPRESA", "CODIGO_EMPRESA", "LINHA_PRODUCAO", "P_DATA_ABATE", "SEQUENCIA_QUEBRA",
                     "SEQUENCIA", "CURRAL", "DATA_CHEGADA", "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI",
                     "QUANTIDADE_VACA", "QUANTIDADE_TOTAL", "SIGLA", "GTA", "QTDE_MOTIVO_NC", "USUARIO",
                     "INDICE_SEQUENCIA", "SIF", "PRIORIDADE", "PLACA_CAMINHAO"}},
        ColumnsCase{r01::R01Version::V6,
                    {"EMPRESA", "CODIGO_EMPRESA", "LINHA_PRODUCAO", "P_DATA_ABATE", "SEQUENCIA_QUEBRA", "SEQUENCIA",
                     "CURRAL", "DATA_CHEGADA", "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI",
                     "QUANTIDADE_VACA", "QUANTIDADE_TOTAL", "SIGLA", "GTA", "QTDE_MOTIVO_NC", "USUARIO",
                     "INDICE_SEQUENCIA", "SIF", "PRIORIDADE"}}),
    [](const testing::TestParamInfo<ColumnsCase>& param) {
        // Test names may hold only letters, digits and underscores, so the version is turned into
        // a short word.
        return param.param.version == r01::R01Version::V8 ? std::string("V8") : std::string("V6");
    });

TEST(R01LegendColumns, AreNamedAsTheSummaryReadsThem)
{
    R01HostFixture host;
    r01::R01ReportData data(host.library(), r01::R01Version::V8);
    // The scratch list is filled before the legends are opened; keep the two calls in this order.
    data.refillScratchList(R01HostFixture::run(1));
    data.openLegends(R01HostFixture::kLine, R01HostFixture::kDay);
    QStringList habilitacoes;
    // The test adds no orders or lots of its own: the loop reads column names, which are there
    // without a record to look at.
    for (int i = 0; i < data.qLegendaHabilitacoes.fieldCount(); ++i)
        habilitacoes << data.qLegendaHabilitacoes.fieldName(i).toUpper();
    EXPECT_EQ(habilitacoes, (QStringList{"PRIORIDADE", "SIGLA", "DESCRICAO", "QTDE"}));
    QStringList motivos;
    for (int i = 0; i < data.Q_Legenda.fieldCount(); ++i)
        motivos << data.Q_Legenda.fieldName(i).toUpper();
    // Both legends have DESCRICAO and QTDE, but this one starts with MOTIVO where the other has
    // PRIORIDADE and SIGLA, so the two results cannot be read with the same column positions.
    EXPECT_EQ(motivos, (QStringList{"MOTIVO", "DESCRICAO", "QTDE"}));
}

} // namespace
