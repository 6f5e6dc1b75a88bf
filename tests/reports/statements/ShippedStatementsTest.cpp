/*
 * Runs the R01 statements listed in kStatements on a filled fixture database and compares their
 * parameter names, columns and column types with the table. Each StatementCase supplies the
 * function that returns the SQL, the group of parameters to bind and the columns to expect;
 * parametersOf and bind turn the group into names and values. Entries without columns are executed
 * and judged by their affected rows, the others are opened and checked field by field. A separate
 * test at the end looks at the rows that the scratch list insert writes.
 */
#include "R01HostFixture.h"

#include "dac/FieldType.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01SharedStatements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using dac::FieldType;
using Fixture = R01HostFixture;
using r01::R01ReceivingStatements;
using r01::R01SharedStatements;

// What a column is as the report reads it. Where only "a number" is given for a column, any
// numeric type of the connection's type map will do.
enum class Expected { Text, Double, Int32, DateTime, Number };

// An Int16 field passes as Number but fails as Int32, because the four other kinds ask for exactly
// one field type.
bool matches(FieldType type, Expected expected)
{
    switch (expected) {
    case Expected::Text:
        return type == FieldType::Text;
    case Expected::Double:
        return type == FieldType::Double;
    case Expected::Int32:
        return type == FieldType::Int32;
    case Expected::DateTime:
        return type == FieldType::DateTime;
    case Expected::Number:
        return type == FieldType::Int8 || type == FieldType::Int16 || type == FieldType::Int32
            || type == FieldType::Decimal || type == FieldType::Double;
    }
    // Reached only for a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators will point here when one is added.
    return false;
}

// The test upper-cases the field name it gets from the query but not this one, so names have to be
// written in capitals here.
struct Column {
    const char* name;
    Expected type;
};

// The values the window binds, by the statement's needs.
enum class Binds {
    Nothing,
    Run, // ID_LINHA_PRODUCAO, DATA_ABATE, P_LISTAR_GTA_SERIE
    LineAndDay, // ID_LINHA_PRODUCAO, DATA_ABATE
    Company, // CODIGO_EMPRESA
};

struct StatementCase {
    const char* name;
    // Holds the function and not its text, so the SQL is built when the test runs and not while
    // the static table is set up.
    QStringList (*statement)();
    Binds binds;
    double mode = 0; // P_LISTAR_GTA_SERIE, for Binds::Run
    std::vector<Column> columns = {}; // empty: a statement without rows
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const StatementCase& c, std::ostream* out)
{
    *out << c.name;
}

// Has to agree with bind for each value of Binds: the test compares these names with the
// statement's own and then lets bind set them.
QStringList parametersOf(Binds binds)
{
    switch (binds) {
    case Binds::Nothing:
        return {};
    case Binds::Run:
        return {"ID_LINHA_PRODUCAO", "DATA_ABATE", "P_LISTAR_GTA_SERIE"};
    case Binds::LineAndDay:
        return {"ID_LINHA_PRODUCAO", "DATA_ABATE"};
    case Binds::Company:
        return {"CODIGO_EMPRESA"};
    }
    return {};
}

// Run and LineAndDay share the two parameters at the end, and Run adds the mode. A new Binds value
// without a branch of its own would fall through and be given the line and day.
void bind(dac::Query& query, const StatementCase& c)
{
    if (c.binds == Binds::Company) {
        query.setParam(QStringLiteral("CODIGO_EMPRESA"), Fixture::kCompany, FieldType::Double);
        return;
    }
    if (c.binds == Binds::Nothing)
        return;
    query.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), Fixture::kLine, FieldType::Double);
    query.setParam(QStringLiteral("DATA_ABATE"), QDateTime(Fixture::kDay, QTime(0, 0)), FieldType::DateTime);
    if (c.binds == Binds::Run)
        query.setParam(QStringLiteral("P_LISTAR_GTA_SERIE"), c.mode, FieldType::Double);
}

// GTA occurs twice, first and again after SIGLA, so a lookup by name could not tell the two apart.
// The test goes by position, which makes the order of this list part of what is checked.
const std::vector<Column> kReceivingV8{
    {"GTA", Expected::Text},
    {"EMPRESA", Expected::Text},
    {"CODIGO_EMPRESA", Expected::Double},
    {"LINHA_PRODUCAO", Expected::Text},
    {"P_DATA_ABATE", Expected::DateTime},
    {"SEQUENCIA_QUEBRA", Expected::Int32},
    {"SEQUENCIA", Expected::Text},
    {"CURRAL", Expected::Text},
    {"DATA_CHEGADA", Expected::DateTime},
    {"PECUARISTA", Expected::Text},
    {"PROPRIEDADE", Expected::Text},
    {"CIDADE", Expected::Text},
    {"QUANTIDADE_BOI", Expected::Double},
    {"QUANTIDADE_VACA", Expected::Double},
    {"QUANTIDADE_TOTAL", Expected::Double},
    {"SIGLA", Expected::Text},
    {"GTA", Expected::Text},
    {"QTDE_MOTIVO_NC", Expected::Text},
    {"USUARIO", Expected::Text},
    {"INDICE_SEQUENCIA", Expected::Double},
    {"SIF", Expected::Text},
    {"PRIORIDADE", Expected::Double},
    {"PLACA_CAMINHAO", Expected::Text},
};

// Version 6: no leading GTA and no plate; the rest as in version 8.
std::vector<Column> receivingV6()
{
    // Cuts one entry off each end, 23 columns down to 21, and keeps the second GTA. This holds
    // only while GTA is first and PLACA_CAMINHAO last in kReceivingV8, so a column shared by both
    // versions has to be added between them.
    std::vector<Column> columns(kReceivingV8.begin() + 1, kReceivingV8.end() - 1);
    return columns;
}

// Copies kReceivingV8 during static initialisation and so has to stay below it, since objects in
// one source file are initialised in the order of their definitions. The receiving and insert
// statements are listed once per listing mode: the function is the same and only the bound value
// changes between 0 and 1.
const StatementCase kStatements[] = {
    {.name = "Q_LinhaProducao",
     .statement = &R01SharedStatements::Q_LinhaProducao,
     .binds = Binds::Nothing,
     .columns = {{"ID_LINHA_PRODUCAO", Expected::Number},
                 {"CODIGO_EMPRESA", Expected::Number},
                 {"DESCRICAO", Expected::Text},
                 {"CAMPO_ORDEM", Expected::Number}}},
    {.name = "Q_Relatorio_V8_PorFaixa",
     .statement = &R01ReceivingStatements::versao8,
     .binds = Binds::Run,
     .mode = 0,
     .columns = kReceivingV8},
    {.name = "Q_Relatorio_V8_TodaNumeracao",
     .statement = &R01ReceivingStatements::versao8,
     .binds = Binds::Run,
     .mode = 1,
     .columns = kReceivingV8},
    {.name = "Q_Relatorio_V6_PorFaixa",
     .statement = &R01ReceivingStatements::versao6,
     .binds = Binds::Run,
     .mode = 0,
     .columns = receivingV6()},
    {.name = "Q_Relatorio_V6_TodaNumeracao",
     .statement = &R01ReceivingStatements::versao6,
     .binds = Binds::Run,
     .mode = 1,
     .columns = receivingV6()},
    {.name = "Q_InsereLegendas_PorFaixa",
     .statement = &R01SharedStatements::Q_InsereLegendas,
     .binds = Binds::Run,
     .mode = 0},
    {.name = "Q_InsereLegendas_TodaNumeracao",
     .statement = &R01SharedStatements::Q_InsereLegendas,
     .binds = Binds::Run,
     .mode = 1},
    {.name = "qLegendaHabilitacoes",
     .statement = &R01SharedStatements::qLegendaHabilitacoes,
     .binds = Binds::Nothing,
     .columns = {{"PRIORIDADE", Expected::Number},
                 {"SIGLA", Expected::Text},
                 {"DESCRICAO", Expected::Text},
                 {"QTDE", Expected::Number}}},
    {.name = "Q_Legenda",
     .statement = &R01SharedStatements::Q_Legenda,
     .binds = Binds::LineAndDay,
     .columns = {{"MOTIVO", Expected::Number}, {"DESCRICAO", Expected::Text}, {"QTDE", Expected::Number}}},
    {.name = "dataEmissaoRelatorio",
     .statement = &R01SharedStatements::dataEmissaoRelatorio,
     .binds = Binds::Company,
     .columns = {{"DATA_EMISSAO_RELATORIO", Expected::Number}}},
};

// One lot of the day with a permit of two identified animals, one disqualified for a reason
// the corral sees, the company's emission-date setting, and the scratch list filled: every
// statement that returns rows returns at least one, so no column's type is left to a guess.
class R01ShippedStatement : public testing::TestWithParam<StatementCase> {
protected:
    R01ShippedStatement()
    {
        // Each call needs ids returned by earlier ones, which sets the order: order, lot,
        // receiving, permit, then animals and their history.
        const int order = host.addOrder();
        const int lot = host.addLot(order, 1, Fixture::kDestinoChina);
        const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 30)));
        host.addCorralItem(receiving, lot, Fixture::kMacho, 2);
        const int permit = host.addPermit(Fixture::Permit(receiving, lot, 1001));
        host.addAnimal(permit, QStringLiteral("M"));
        const int disqualified = host.addAnimal(permit, QStringLiteral("M"), {}, 1, QStringLiteral("LES"));
        host.addAnimalHistory(disqualified, QStringLiteral("LES"));
        host.setEmissionDate(Fixture::kCompany, 1);
        // The temporary data object is gone after this line, but the rows it wrote stay with the
        // session. Without them qLegendaHabilitacoes would return nothing and fail the record
        // count check.
        r01::R01ReportData(host.library(), r01::R01Version::V8).refillScratchList(Fixture::run(0));
    }

    // GoogleTest constructs the class anew for each case, so rows added by the insert cases do not
    // reach the others.
    Fixture host;
};

// The statement as shipped, on the host database through the data module's connection: it
// translates and prepares, takes exactly the parameters the window binds, and yields the
// columns, in order, with the types the report reads.
TEST_P(R01ShippedStatement, RunsOnTheHostDatabaseWithTheColumnsTheReportReads)
{
    const StatementCase& c = GetParam();
    dac::Query query(host.library().DBXConnection);
    query.setSql(c.statement());
    const QStringList parameters = query.parameterNames();
    // Compared as sets, so order and repetition of names do not matter, while a missing or an
    // extra name still fails.
    const std::set<QString> names(parameters.begin(), parameters.end());
    const QStringList expectedNames = parametersOf(c.binds);
    EXPECT_EQ(names, std::set<QString>(expectedNames.begin(), expectedNames.end()));
    bind(query, c);

    // The insert runs here by itself, without refillScratchList, on top of the rows the
    // constructor left. For that reason only a positive count is asked for and not an exact one.
    if (c.columns.empty()) {
        query.execute();
        EXPECT_GT(query.rowsAffected(), 0);
        return;
    }
    query.open();
    ASSERT_GT(query.recordCount(), 0);
    // Has to be an ASSERT: the loop below runs over the query's fields and indexes c.columns with
    // the same number, so a surplus field would read past the end of the vector.
    ASSERT_EQ(query.fieldCount(), static_cast<int>(c.columns.size()));
    for (int i = 0; i < query.fieldCount(); ++i) {
        const Column& column = c.columns[static_cast<std::size_t>(i)];
        SCOPED_TRACE(column.name);
        EXPECT_EQ(query.fieldName(i).toUpper(), QString::fromLatin1(column.name));
        EXPECT_TRUE(matches(query.fieldType(i), column.type))
            << "found " << qPrintable(dac::toString(query.fieldType(i)));
    }
}

INSTANTIATE_TEST_SUITE_P(R01, R01ShippedStatement, testing::ValuesIn(kStatements),
                         [](const testing::TestParamInfo<StatementCase>& param) {
                             // The case name ends up in the test name, so it has to be unique in
                             // the table and made of letters, digits and underscores only.
                             return std::string(param.param.name);
                         });

// The insert writes one key 4 row per destination code of the report's rows, whatever the
// listing mode, however many rows of the receiving query share the code.
TEST(R01ScratchListInsert, WritesOneRowPerDestinationCode)
{
    Fixture host;
    const int order = host.addOrder();
    // Each lot gets one UE and one CHN animal, so both codes come up once per lot and have to be
    // folded into one row of 2. The number also sets the arrival minute and the permit, 101 and
    // 102.
    for (const int sequencia : {1, 2}) {
        const int lot = host.addLot(order, sequencia, Fixture::kDestinoUE);
        const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, sequencia)));
        host.addCorralItem(receiving, lot, Fixture::kMacho, 3);
        const int permit = host.addPermit(Fixture::Permit(receiving, lot, 100 + sequencia));
        host.addAnimal(permit, QStringLiteral("M"), Fixture::kDestinoUE);
        host.addAnimal(permit, QStringLiteral("F"), Fixture::kDestinoChina);
    }
    r01::R01ReportData data(host.library(), r01::R01Version::V8);
    for (const double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        data.refillScratchList(Fixture::run(mode));
        // Two lots with two destinations would give 4 rows if the codes were not grouped. The
        // count stays 2 in the second pass as well, where the list already held rows.
        EXPECT_EQ(data.Q_InsereLegendas.rowsAffected(), 2);
        dac::Query list(host.library().DBXConnection);
        // Read through the connection that filled the list, because another session would not see
        // it. There is no filter on CHAVE, so a stray row under another key would fail the size
        // check, and the ordering puts CHN before UE for the checks by index.
        list.setSql(QStringLiteral("SELECT CHAVE, CARACTER, NUMERO FROM DUVRA.CLAUSULA_IN ORDER BY CARACTER"));
        list.open();
        const std::vector<R01Row> rows = fetchRows(list);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].value("CHAVE").toInt(), 4);
        EXPECT_EQ(rows[0].value("CARACTER").toString(), QStringLiteral("CHN"));
        EXPECT_EQ(rows[0].value("NUMERO").toDouble(), 2.0);
        EXPECT_EQ(rows[1].value("CHAVE").toInt(), 4);
        EXPECT_EQ(rows[1].value("CARACTER").toString(), QStringLiteral("UE"));
        EXPECT_EQ(rows[1].value("NUMERO").toDouble(), 2.0);
    }
}

} // namespace
