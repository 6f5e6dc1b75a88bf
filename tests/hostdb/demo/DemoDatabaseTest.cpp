/*
 * Checks that the generated demo database holds the data situations the reports have to cope with,
 * and that generation is repeatable. Most checks are SQL that boils down to one number, read
 * through scalar() and compared with a minimum for the busy day or an exact count for the fixed
 * tables. Those tests read one shared database. The determinism tests generate databases of their
 * own in a temporary folder and compare them as text dumps, varying only seed and scale. The last
 * test covers what the generator refuses.
 */
#include "GeneratedDemoDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace hostdb::demo::test {
namespace {

// Lots of the busiest line on its busy day.
const char* const kBusyLots = R"(
    WITH busy AS (SELECT l.* FROM "DUVRA_PEC.LOTE_ABATE" l
                    JOIN "DUVRA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
                   WHERE o.ID_LINHA_PRODUCAO = 1 AND l.DATA = '2025-05-30 00:00:00'),
         permits AS (SELECT g.*, (SELECT COUNT(*) FROM "DUVRA_PEC.DIA" d WHERE d.ID_GTA = g.ID_GTA) RECORDS,
                            IFNULL(FAIXA1_M,0)+IFNULL(FAIXA2_M,0)+IFNULL(FAIXA3_M,0)+IFNULL(FAIXA4_M,0)+IFNULL(FAIXA5_M,0)
                          + IFNULL(FAIXA1_F,0)+IFNULL(FAIXA2_F,0)+IFNULL(FAIXA3_F,0)+IFNULL(FAIXA4_F,0)+IFNULL(FAIXA5_F,0) BANDS
                       FROM "DUVRA_PEC.GTA" g JOIN busy b ON b.ID_LOTE_ABATE = g.ID_LOTE_ABATE)
)";

// Runs a query and returns the first column of its first row. A failure is reported here together
// with the SQL, and -1 is returned, which meets none of the expectations in this file because they
// all ask for at least 1. A null result reads as 0.
qint64 scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << query.lastError().text().toStdString() << "\n" << sql.toStdString();
        return -1;
    }
    return query.value(0).toLongLong();
}

struct BranchCase {
    const char* what;
    const char* sql; // after kBusyLots: a count that must reach `least`
    qint64 least;
};

// Lets GoogleTest show the description of the case instead of the struct's bytes.
void PrintTo(const BranchCase& c, std::ostream* os)
{
    *os << c.what;
}

class DemoBusyDayTest : public testing::TestWithParam<BranchCase> {};

// Compares with "at least", so the generator may produce more of a situation without breaking the
// test, but never lose it.
TEST_P(DemoBusyDayTest, CarriesTheCase)
{
    QSqlDatabase db = openReadOnly(sharedDemoDatabase());
    EXPECT_GE(scalar(db, QLatin1String(kBusyLots) + QLatin1String(GetParam().sql)), GetParam().least)
        << GetParam().what;
}

// Conditions come back from SQLite as 1 or 0, so a minimum of 1 means "true". The two-argument MIN
// demands both situations: counts of 4 and 0 give 0 and fail. The sequence check needs all three
// parts: 1, 2, 2, 4 has minimum 1 and maximum 4 for four rows, but only three distinct values.
// Numbers 10, 11, 12 count as two consecutive pairs. Tests are named by index because the
// descriptions contain spaces and punctuation, which test names don't allow.
INSTANTIATE_TEST_SUITE_P(
    Branches, DemoBusyDayTest,
    testing::Values(
        BranchCase{"tens of lots", "SELECT COUNT(*) FROM busy", 30},
        BranchCase{"a permit with identified animals", "SELECT COUNT(*) FROM permits WHERE RECORDS > 0", 1},
        BranchCase{"a permit without identified animals, counted from confirmed corral links",
                   R"(SELECT COUNT(*) FROM permits p
                        JOIN "DUVRA_PEC.ITEM_RECEBIMENTO_GADO" ir ON ir.ID_RECEBIMENTO_GADO = p.ID_RECEBIMENTO_GADO
                        JOIN "DUVRA_PEC.LOTE_ABATE_CURRAL" lc ON lc.ID_ITEM_RECEBIMENTO_GADO = ir.ID_ITEM_RECEBIMENTO_GADO
                       WHERE p.RECORDS = 0 AND lc.SITUACAO = 'C')",
                   1},
        BranchCase{"identified animals of both sexes",
                   R"(SELECT COUNT(DISTINCT d.SEXO) FROM permits p JOIN "DUVRA_PEC.DIA" d ON d.ID_GTA = p.ID_GTA)", 2},
        BranchCase{"received species of both sexes",
                   R"(SELECT COUNT(DISTINCT e.SEXO) FROM permits p
                        JOIN "DUVRA_PEC.ITEM_RECEBIMENTO_GADO" ir ON ir.ID_RECEBIMENTO_GADO = p.ID_RECEBIMENTO_GADO
                        JOIN "DUVRA_PEC.ESPECIE_GADO" e ON e.ID_ESPECIE_GADO = ir.ID_ESPECIE_GADO)",
                   2},
        BranchCase{
            "a lot for a classified destination without priority",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.DESTINO_ABATE" da ON da.ID_DESTINO_ABATE = b.ID_DESTINO_ABATE
                       WHERE da.PRIORIDADE IS NULL AND da.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL)",
            1},
        BranchCase{
            "a lot for a destination without traceability classification",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.DESTINO_ABATE" da ON da.ID_DESTINO_ABATE = b.ID_DESTINO_ABATE
                       WHERE da.CLASSIFICACAO_RASTREABILIDADE IS NULL)",
            1},
        BranchCase{"a disqualified permit with anomaly history",
                   R"(SELECT COUNT(*) FROM permits p WHERE p.DESCLASSIFICADO = 1
                         AND EXISTS (SELECT 1 FROM "DUVRA_PEC.HISTORICO_ANOMALIA_GTA" h WHERE h.ID_GTA = p.ID_GTA))",
                   1},
        BranchCase{"an animal disqualified for its disqualified permit's own reason",
                   R"(SELECT COUNT(*) FROM permits p JOIN "DUVRA_PEC.DIA" d ON d.ID_GTA = p.ID_GTA
                       WHERE p.DESCLASSIFICADO = 1 AND d.DESCLASSIFICADO = 1
                         AND d.MOTIVO_DESCLASSIFICACAO = p.MOTIVO_DESCLASSIFICACAO)",
                   1},
        BranchCase{"an animal disqualified for a reason of its own that the corral sees",
                   R"(SELECT COUNT(*) FROM permits p JOIN "DUVRA_PEC.DIA" d ON d.ID_GTA = p.ID_GTA
                        JOIN "DUVRA_PEC.HISTORICO_ANOMALIA_DIA" h ON h.ID_DIA = d.ID_DIA
                        JOIN "DUVRA_PEC.MOTIVO_DESCLASSIFICACAO" m ON m.SIGLA = h.MOTIVO_DESCLASSIFICACAO
                       WHERE d.DESCLASSIFICADO = 1 AND m.VISIB_CURRAL = 1
                         AND (p.DESCLASSIFICADO = 0 OR d.MOTIVO_DESCLASSIFICACAO <> p.MOTIVO_DESCLASSIFICACAO))",
                   1},
        BranchCase{"an animal sent elsewhere by its anomaly history",
                   R"(SELECT COUNT(*) FROM permits p JOIN "DUVRA_PEC.DIA" d ON d.ID_GTA = p.ID_GTA
                        JOIN "DUVRA_PEC.HISTORICO_ANOMALIA_DIA" h ON h.ID_DIA = d.ID_DIA WHERE h.PROCEDENCIA IS NOT NULL)",
                   1},
        BranchCase{"a permit with fewer animal records than its band total (reason SB)",
                   "SELECT COUNT(*) FROM permits WHERE DESCLASSIFICADO = 0 AND RECORDS > 0 AND RECORDS < BANDS", 1},
        BranchCase{
            "a sanitary slaughter counted to a classified destination",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.ABATE_SANITARIO" ab ON ab.ID_LOTE_ABATE = b.ID_LOTE_ABATE
                        JOIN "DUVRA_PEC.REGISTRO_ABATE" r ON r.ID_LOTE_ABATE = b.ID_LOTE_ABATE
                        JOIN "DUVRA_PEC.DESTINO_ABATE" da
                          ON da.ID_DESTINO_ABATE = IFNULL(r.PROCEDENCIA_CURRAL, b.ID_DESTINO_ABATE)
                       WHERE da.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL)",
            1},
        BranchCase{"a receiving without a plate",
                   R"(SELECT COUNT(*) FROM permits p JOIN "DUVRA_PEC.RECEBIMENTO_GADO" r
                          ON r.ID_RECEBIMENTO_GADO = p.ID_RECEBIMENTO_GADO
                       WHERE r.PLACA_CAMINHAO IS NULL AND r.UF_PLACA IS NOT NULL)",
                   1},
        BranchCase{"a receiving from a farm whose city has no row",
                   R"(SELECT COUNT(*) FROM permits p
                        JOIN "DUVRA_PEC.RECEBIMENTO_GADO" r ON r.ID_RECEBIMENTO_GADO = p.ID_RECEBIMENTO_GADO
                        JOIN "DUVRA_PEC.PROPRIEDADE_RURAL" pr ON pr.ID_PROPRIEDADE_RURAL = r.ID_PROPRIEDADE_RURAL
                        LEFT JOIN "DUVRA_FIN.CEP" cep ON cep.CEP = pr.CEP
                        LEFT JOIN "DUVRA_FIN.CIDADE" ci ON ci.ID_CIDADE = cep.CODIGO_CIDADE
                       WHERE ci.ID_CIDADE IS NULL)",
                   1},
        BranchCase{
            "a corral link in a situation other than 'C'",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.LOTE_ABATE_CURRAL" lc ON lc.ID_LOTE_ABATE = b.ID_LOTE_ABATE
                       WHERE lc.SITUACAO <> 'C')",
            1},
        BranchCase{
            "corral links with rejected, emergency or dead animals, and with those counts null",
            R"(SELECT MIN(COUNT(CASE WHEN lc.QUANTIDADE_REJEITADO + lc.QUANTIDADE_EMERGENCIA + lc.QUANTIDADE_MORTO > 0 THEN 1 END),
                                 COUNT(CASE WHEN lc.QUANTIDADE_EMERGENCIA IS NULL THEN 1 END))
                        FROM busy b JOIN "DUVRA_PEC.LOTE_ABATE_CURRAL" lc ON lc.ID_LOTE_ABATE = b.ID_LOTE_ABATE
                       WHERE lc.SITUACAO = 'C')",
            1},
        BranchCase{
            "a lot without raiser whose order has an agent but no owner",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = b.ID_ORDEM_COMPRA_GADO
                       WHERE b.ID_ENTIDADE_PECUARISTA IS NULL AND o.ID_ENTIDADE_PROPRIETARIO IS NULL
                         AND o.ID_ENTIDADE_ACESSOR IS NOT NULL)",
            1},
        BranchCase{
            "a lot without raiser whose order has an owner",
            R"(SELECT COUNT(*) FROM busy b JOIN "DUVRA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = b.ID_ORDEM_COMPRA_GADO
                       WHERE b.ID_ENTIDADE_PECUARISTA IS NULL AND o.ID_ENTIDADE_PROPRIETARIO IS NOT NULL)",
            1},
        BranchCase{"a lot with its own raiser", "SELECT COUNT(*) FROM busy WHERE ID_ENTIDADE_PECUARISTA IS NOT NULL",
                   20},
        BranchCase{"permits with consecutive numbers in one lot and series (ranges fold)",
                   R"(SELECT COUNT(*) FROM permits a JOIN permits b ON b.ID_LOTE_ABATE = a.ID_LOTE_ABATE
                         AND b.SERIE = a.SERIE AND b.NUMERO_GTA = a.NUMERO_GTA + 1)",
                   10},
        BranchCase{"a lot with permits of two series",
                   "SELECT COUNT(*) FROM (SELECT ID_LOTE_ABATE FROM permits GROUP BY ID_LOTE_ABATE HAVING "
                   "COUNT(DISTINCT SERIE) > 1)",
                   1},
        BranchCase{"permits enough for a few hundred report rows", "SELECT COUNT(*) FROM permits", 120},
        BranchCase{"one slaughter record per lot",
                   R"(SELECT COUNT(*) = (SELECT COUNT(*) FROM busy) FROM busy b
                        JOIN "DUVRA_PEC.REGISTRO_ABATE" r ON r.ID_LOTE_ABATE = b.ID_LOTE_ABATE)",
                   1},
        BranchCase{"sequences numbered 1 to n",
                   "SELECT MIN(SEQUENCIA) = 1 AND MAX(SEQUENCIA) = COUNT(*) AND COUNT(DISTINCT SEQUENCIA) = COUNT(*) "
                   "FROM busy",
                   1}),
    [](const testing::TestParamInfo<BranchCase>& tested) { return "case" + std::to_string(tested.index); });

// Counts here are exact, so adding a company, line or setting to the generator means changing the
// numbers below. They depend on each other: one company for each of the states 1, 0, null and no
// settings row makes four, which agrees with three logos plus one missing, and with three
// companies visible to the demo user plus one hidden.
TEST(DemoDatabaseTest, HoldsEveryKindOfCompanyLineAndSetting)
{
    QSqlDatabase db = openReadOnly(sharedDemoDatabase());
    const struct {
        const char* what;
        const char* sql;
        qint64 expected;
    } cases[] = {
        {"active slaughter lines",
         R"(SELECT COUNT(*) FROM "DUVRA_PCP.LINHA_PRODUCAO" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M')", 5},
        {"inactive slaughter lines",
         R"(SELECT COUNT(*) FROM "DUVRA_PCP.LINHA_PRODUCAO" WHERE ATIVA = 0 AND TIPO_PROCESSO = 'M')", 1},
        {"lines of other processes", R"(SELECT COUNT(*) FROM "DUVRA_PCP.LINHA_PRODUCAO" WHERE TIPO_PROCESSO <> 'M')",
         2},
        {"lines with their own SIF and place",
         R"(SELECT COUNT(*) FROM "DUVRA_PCP.LINHA_PRODUCAO" WHERE SIF IS NOT NULL AND LOCAL_PRODUCAO IS NOT NULL)", 1},
        {"lines with only a place",
         R"(SELECT COUNT(*) FROM "DUVRA_PCP.LINHA_PRODUCAO" WHERE SIF IS NULL AND LOCAL_PRODUCAO IS NOT NULL)", 1},
        {"companies printing the emission date",
         R"(SELECT COUNT(*) FROM "DUVRA_PEC.PARAMETROS" WHERE DATA_EMISSAO_RELATORIO = 1)", 1},
        {"companies not printing it", R"(SELECT COUNT(*) FROM "DUVRA_PEC.PARAMETROS" WHERE DATA_EMISSAO_RELATORIO = 0)",
         1},
        {"companies with an empty setting",
         R"(SELECT COUNT(*) FROM "DUVRA_PEC.PARAMETROS" WHERE DATA_EMISSAO_RELATORIO IS NULL)", 1},
        {"companies without a settings row",
         R"(SELECT COUNT(*) FROM "DUVRA_FIS.EMPRESA" e WHERE NOT EXISTS (SELECT 1 FROM "DUVRA_PEC.PARAMETROS" p WHERE p.CODIGO_EMPRESA = e.CODIGO_EMPRESA))",
         1},
        {"companies without a logo", R"(SELECT COUNT(*) FROM "DUVRA_FIS.EMPRESA" WHERE LOGOTIPO IS NULL)", 1},
        {"the 'SB' reason", R"(SELECT COUNT(*) FROM "DUVRA_PEC.MOTIVO_DESCLASSIFICACAO" WHERE SIGLA = 'SB')", 1},
        {"reasons the corral does not see",
         R"(SELECT COUNT(*) > 0 FROM "DUVRA_PEC.MOTIVO_DESCLASSIFICACAO" WHERE VISIB_CURRAL = 0)", 1},
        {"companies the demo user may see", "SELECT COUNT(*) FROM HOSTDB_USER_EMPRESA", 3},
        {"users who see every company", "SELECT COUNT(*) FROM HOSTDB_USER WHERE ALL_COMPANIES = 1", 1},
        {"a company the demo user may not see",
         R"(SELECT COUNT(*) FROM "DUVRA_FIS.EMPRESA" e WHERE e.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA FROM HOSTDB_USER_EMPRESA))",
         1},
    };
    // The loop goes on after a failed row, so one run shows every count that is off, each with its
    // description.
    for (const auto& c : cases)
        EXPECT_EQ(scalar(db, QLatin1String(c.sql)), c.expected) << c.what;
}

// Every company but one gets the picture the logo maker draws for it.
TEST(DemoDatabaseTest, LogosAreTheMakersPictures)
{
    QSqlDatabase db = openReadOnly(sharedDemoDatabase());
    QSqlQuery query(db);
    // Without a result there is nothing to loop over, so the test stops here.
    ASSERT_TRUE(query.exec(
        QStringLiteral(R"(SELECT CODIGO_EMPRESA, LOGOTIPO FROM "DUVRA_FIS.EMPRESA" WHERE LOGOTIPO IS NOT NULL)")));
    int logos = 0;
    while (query.next()) {
        // The picture is drawn again from the company code and compared byte by byte with the
        // stored one, so both the drawing and its assignment to the company are covered.
        EXPECT_EQ(query.value(1).toByteArray(), testLogo(query.value(0).toInt()))
            << "company " << query.value(0).toInt();
        ++logos;
    }
    // Guards against a loop that compared nothing: with no rows, the checks above would pass
    // unseen.
    EXPECT_EQ(logos, 3);
}

// Every host table's rows, in key order, as text: equal dumps mean equal databases.
QString dumpHostTables(const QString& path)
{
    QSqlDatabase db = openReadOnly(path);
    QSqlQuery tables(db);
    // EXPECT is used because ASSERT can't return from a function that has a result. The name
    // filter leaves out tables such as HOSTDB_USER, so differences in those don't show in the
    // dump. Sorting by name keeps the table order independent of the order of creation.
    EXPECT_TRUE(tables.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'DUVRA%' ORDER BY name")));
    QString dump;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery rows(db);
        // The dot is part of the table name, as in "DUVRA_PEC.LOTE_ABATE", so the name must be
        // quoted. Ordering by the first two columns requires each table to have at least two; rows
        // that agree in both have no fixed order between them.
        EXPECT_TRUE(rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table)));
        // The table name heads its rows, so the same rows under another table give a different
        // dump.
        dump += table + QLatin1Char('\n');
        while (rows.next()) {
            QStringList fields;
            // Null gets its own mark, as toString() would turn it into an empty string and hide
            // the difference between the two.
            for (int i = 0; i < rows.record().count(); ++i)
                fields << (rows.value(i).isNull() ? QStringLiteral("<null>") : rows.value(i).toString());
            dump += fields.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return dump;
}

// The busy day without identifiers: sequence, destination, raiser, permits and animals.
QString busyDayContent(const QString& path)
{
    QSqlDatabase db = openReadOnly(path);
    QSqlQuery query(db);
    // The lots are joined to their permits, so a lot without permits adds no line, while the left
    // join keeps lots that have no raiser, with an empty name. The sort makes two databases
    // comparable line by line.
    EXPECT_TRUE(query.exec(QLatin1String(kBusyLots) + QLatin1String(R"(
        SELECT b.SEQUENCIA, b.ID_DESTINO_ABATE, e.NOME, p.SERIE, p.NUMERO_GTA, p.RECORDS, p.BANDS, p.DESCLASSIFICADO
          FROM busy b JOIN permits p ON p.ID_LOTE_ABATE = b.ID_LOTE_ABATE
          LEFT JOIN "DUVRA_VEN.ENTIDADE" e ON e.ID_ENTIDADE = b.ID_ENTIDADE_PECUARISTA
         ORDER BY b.SEQUENCIA, p.SERIE, p.NUMERO_GTA)")));
    QString content;
    while (query.next()) {
        // Must equal the number of columns selected above; a column added there is compared only
        // if this bound grows with it.
        for (int i = 0; i < 8; ++i)
            content += query.value(i).toString() + QLatin1Char('|');
        content += QLatin1Char('\n');
    }
    return content;
}

// Gives each test a folder of its own, which is deleted with its databases when the fixture is
// destroyed.
class DemoDeterminismTest : public testing::Test {
protected:
    QString generate(std::uint64_t seed, double scale)
    {
        // The counter gives host1.db, host2.db and so on, because create() refuses a path that
        // already exists.
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("host%1.db").arg(++count_));
        // The other arguments are the same for every database, so seed and scale alone account for
        // any difference.
        DemoDatabaseGenerator(testOptions(seed, scale))
            .create(path, QStringLiteral("secret1"), QStringLiteral("ROLE1"));
        return path;
    }

    QTemporaryDir folder_;
    int count_ = 0;
};

// The third database shows that the seed is really used: a generator ignoring it would pass the
// comparison of the first two.
TEST_F(DemoDeterminismTest, SameSeedGivesTheSameRowsAndAnotherSeedOthers)
{
    const QString first = dumpHostTables(generate(7, 0.001));
    const QString again = dumpHostTables(generate(7, 0.001));
    const QString other = dumpHostTables(generate(8, 0.001));
    // Two empty dumps would be equal as well, so the size shows that there is real content to
    // compare.
    EXPECT_GT(first.size(), 100000);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both dumps, over 100000 characters
    // each, on failure.
    EXPECT_TRUE(first == again) << "two databases from seed 7 differ";
    EXPECT_FALSE(first == other) << "seeds 7 and 8 gave the same database";
}

// The scale may add days around the busy day but not touch it, so checks written for that day hold
// at any of the two scales used here.
TEST_F(DemoDeterminismTest, LongerHistoryKeepsTheSameBusyDay)
{
    const QString shortHistory = generate(7, 0.001);
    const QString longerHistory = generate(7, 0.04);
    QSqlDatabase db = openReadOnly(longerHistory);
    // Shows that the larger scale did add other days; with a single date the comparison below
    // would prove nothing about history.
    EXPECT_GT(scalar(db, QStringLiteral(R"(SELECT COUNT(DISTINCT DATA) FROM "DUVRA_PEC.LOTE_ABATE")")), 1);
    const QString busy = busyDayContent(shortHistory);
    // Rules out that two empty or nearly empty results are found equal.
    EXPECT_GT(busy.size(), 1000);
    EXPECT_TRUE(busy == busyDayContent(longerHistory)) << "the busy day changed with the scale";
}

TEST(DemoGeneratorTest, RefusesABadScaleAndAnExistingFile)
{
    // Zero, a negative value and one far too large are refused by the constructor already, before
    // any file is involved.
    for (double scale : {0.0, -1.0, 1000.0}) {
        EXPECT_THROW(DemoDatabaseGenerator(testOptions(1, scale)), std::invalid_argument) << scale;
    }
    const QString& shared = sharedDemoDatabase();
    // Taken before the attempt, to be compared after it.
    const qint64 size = QFileInfo(shared).size();
    // The scale 0.001 is one the generator accepts, so the exception must come from create()
    // meeting an existing file. Its type is left open.
    EXPECT_ANY_THROW(
        DemoDatabaseGenerator(testOptions(1, 0.001)).create(shared, QStringLiteral("x"), QStringLiteral("Y")));
    // The shared file serves the other tests too, so the refused call must not have truncated or
    // extended it.
    EXPECT_EQ(QFileInfo(shared).size(), size);
}

} // namespace
} // namespace hostdb::demo::test
