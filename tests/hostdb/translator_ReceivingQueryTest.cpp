/*
 * Runs the receiving report and its legend statements on one small data set and checks the printed
 * values. The fixture loads a lot spread over three trucks and gives the host functions fixed
 * answers; receivingRows then runs the report for a mode and returns its rows split and sorted.
 * Mode 0.0 is expected to fill in the lot's details on the middle row alone, mode 1.0 on each row,
 * and the legend total must not depend on the mode. GoogleTest builds a new fixture for each test,
 * so no data carries over between them.
 */
#include "translator_ReportSchema.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace hostdb::test {
namespace {

// One lot of sequence 5 received in three trucks, one permit each, counted from the corral
// quantities; the host functions stand in with fixed answers.
const char* const kOneLotThreeTrucks = R"sql(
INSERT INTO "DUVRA_FIS.EMPRESA" VALUES (1, 'Frigorifico', '123', 'Cidade', 'SP', NULL);
INSERT INTO "DUVRA_PCP.LINHA_PRODUCAO" VALUES (1, 1, 'Linha 1', 1, 'M', NULL, NULL);
INSERT INTO "DUVRA_PEC.ORDEM_COMPRA_GADO" VALUES (10, 1, 1, NULL, NULL, 1);
INSERT INTO "DUVRA_PEC.LOTE_ABATE" VALUES (1, 5, '2024-03-05 00:00:00', 10, 1);
INSERT INTO "DUVRA_PEC.RECEBIMENTO_GADO" VALUES
  (1, 10, 1, '2024-03-05 06:10:30', 'ABC1234', 'SP'),
  (2, 10, 1, '2024-03-05 07:20:00', 'DEF5678', 'PR'),
  (3, 10, 1, '2024-03-04 22:05:59', NULL, 'MG');
INSERT INTO "DUVRA_PEC.ITEM_RECEBIMENTO_GADO" VALUES (1, 1, 1), (2, 2, 1), (3, 3, 1);
INSERT INTO "DUVRA_PEC.LOTE_ABATE_CURRAL" VALUES
  (1, 1, 'C', 10, 0, 0, 0), (1, 2, 'C', 5, 1, NULL, NULL), (1, 3, 'C', 2, 0, 0, 0);
INSERT INTO "DUVRA_PEC.GTA" (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, NUMERO_GTA, SERIE, DESCLASSIFICADO)
  VALUES (1, 1, 1, '111', 'A', 0), (2, 2, 1, '222', 'A', 0), (3, 3, 1, '333', 'A', 0);
INSERT INTO "DUVRA_PEC.ESPECIE_GADO" VALUES (1, 'M');
INSERT INTO "DUVRA_PEC.PROPRIEDADE_RURAL" VALUES (1, 'Fazenda', '01000');
INSERT INTO "DUVRA_FIN.CEP" VALUES ('01000', 1);
INSERT INTO "DUVRA_FIN.CIDADE" VALUES (1, 'Campinas', 'SP');
INSERT INTO "DUVRA_PEC.DESTINO_ABATE" VALUES (1, 'UE', 'União Europeia', 2, 'A');
)sql";

// Column positions of the version 8 receiving row.
enum Column {
    // Zero-based indexes into a split row. Positions 2 and 13 are left out because no test reads
    // them. The enum is unscoped so that its values index a QStringList without a cast; a column
    // added to or removed from the report shifts the numbers after it.
    Gta = 0, Empresa = 1, LinhaProducao = 3, PDataAbate = 4, SequenciaQuebra = 5, Sequencia = 6, Curral = 7,
    DataChegada = 8, Pecuarista = 9, Propriedade = 10, Cidade = 11, QuantidadeBoi = 12, QuantidadeTotal = 14,
    Sigla = 15, SecondGta = 16, QtdeMotivoNc = 17, Usuario = 18, IndiceSequencia = 19, Sif = 20, Prioridade = 21,
    PlacaCaminhao = 22,
};

class TranslatorReceivingQueryTest : public ::testing::Test {
protected:
    // schema_ is already built here, with its tables in place and its host functions answering
    // NULL. The definitions below replace those NULL answers and have to precede the first run.
    TranslatorReceivingQueryTest()
    {
        schema_.execSqlite(QString::fromUtf8(kOneLotThreeTrucks));
        // The trailing blank is deliberate test data: the report is expected to print "TESTER".
        // The blanks around "nc" further down work the same way.
        schema_.defineHostFunction("HOSTDB_USER", [](const QStringList&) { return QVariant(QStringLiteral("TESTER ")); });
        schema_.defineHostFunction("DUVRA_PEC__PKG_HISTORICO_ANOMALIA_DIA__RETORNA_PROXIMA_PROCEDENCIA",
                                   [](const QStringList&) { return QVariant(1); });
        // The third argument passes through a double so that the texts "0" and "0.0" give the same
        // answer: with "1" as the second argument both become GTAS-1-0.
        schema_.defineHostFunction("DUVRA_PEC__PKG_REGISTRO_ABATE__GTA_LOTE_ABATE", [](const QStringList& args) {
            return QVariant(QStringLiteral("GTAS-%1-%2").arg(args[1]).arg(args[2].toDouble()));
        });
        schema_.defineHostFunction("DUVRA_PEC__PKG_LOTE_ABATE__CURRAIS",
                                   [](const QStringList& args) { return QVariant(u'C' + args[0]); });
        schema_.defineHostFunction("DUVRA_PEC__PKG_DIA__MOTIVO_NC_PRE_ABATE",
                                   [](const QStringList&) { return QVariant(QStringLiteral(" nc ")); });
        schema_.defineHostFunction("DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA",
                                   [](const QStringList&) { return QVariant(QStringLiteral("Raiser")); });
    }

    // The rows split into columns, in the order the report prints them.
    std::vector<QStringList> receivingRows(double mode)
    {
        std::vector<QStringList> rows;
        for (const QString& row : schema_.run(translatorFixture("receiving_v8.sql"), parameters(mode)))
            rows.push_back(row.split(u'|'));
        // Compared as numbers, since as text "10" would come before "2". The first test relies on
        // this order when it takes rows[1] as the middle row.
        std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
            return a[IndiceSequencia].toInt() < b[IndiceSequencia].toInt();
        });
        return rows;
    }

    // The numbers are doubles, and SQLite finds 1.0 equal to a stored integer 1. The date is bound
    // as midnight text, which matches the lot's '2024-03-05 00:00:00'.
    static std::vector<std::pair<QString, QVariant>> parameters(double mode)
    {
        return {{QStringLiteral("ID_LINHA_PRODUCAO"), 1.0},
                {QStringLiteral("DATA_ABATE"), QDate(2024, 3, 5)},
                {QStringLiteral("P_LISTAR_GTA_SERIE"), mode}};
    }

    ReportSchema schema_;
};

TEST_F(TranslatorReceivingQueryTest, ByRangeFillsTheMiddleRowOfTheSequenceOnly)
{
    const std::vector<QStringList> rows = receivingRows(0.0);
    // ASSERT rather than EXPECT, because rows[1] and rows[2] are read below and would be out of
    // range with fewer rows.
    ASSERT_EQ(rows.size(), 3u);

    const QStringList& middle = rows[1];
    EXPECT_EQ(middle[IndiceSequencia], QStringLiteral("2"));
    EXPECT_EQ(middle[Sequencia], QStringLiteral("5"));
    EXPECT_EQ(middle[Curral], QStringLiteral("C1"));
    EXPECT_EQ(middle[Gta], QStringLiteral("GTAS-1-0"));
    EXPECT_EQ(middle[SecondGta], QStringLiteral("GTAS-1-0"));
    EXPECT_EQ(middle[Pecuarista], QStringLiteral("Raiser"));
    EXPECT_EQ(middle[Propriedade], QStringLiteral("Fazenda"));
    EXPECT_EQ(middle[Cidade], QStringLiteral("Campinas-SP"));
    EXPECT_EQ(middle[QtdeMotivoNc], QStringLiteral("nc"));
    // Which truck lands on the middle row is left open, so this checks just that the seconds are
    // cut to zero.
    EXPECT_TRUE(middle[DataChegada].endsWith(QStringLiteral(":00"))) << middle[DataChegada].toStdString();

    // The outer rows use two kinds of empty: a single blank for the sequence, corral and raiser,
    // but a real NULL for the permits and the arrival.
    for (const QStringList* other : {&rows[0], &rows[2]}) {
        EXPECT_EQ((*other)[Sequencia], QStringLiteral(" "));
        EXPECT_EQ((*other)[Curral], QStringLiteral(" "));
        EXPECT_EQ((*other)[Pecuarista], QStringLiteral(" "));
        EXPECT_EQ((*other)[Gta], QStringLiteral("<null>"));
        EXPECT_EQ((*other)[DataChegada], QStringLiteral("<null>"));
    }

    // Keyed by plate so that the check doesn't depend on which truck comes first. With three rows
    // asserted above, three keys also mean that no truck appears twice.
    std::map<QString, QString> headsByPlate;
    for (const QStringList& row : rows) {
        EXPECT_EQ(row[SequenciaQuebra], QStringLiteral("5"));
        EXPECT_EQ(row[Empresa], QStringLiteral("1 - Frigorifico"));
        EXPECT_EQ(row[LinhaProducao], QStringLiteral("1 - Linha 1"));
        EXPECT_EQ(row[PDataAbate], QStringLiteral("2024-03-05 00:00:00"));
        EXPECT_EQ(row[Usuario], QStringLiteral("TESTER"));
        EXPECT_EQ(row[Sif], QStringLiteral("Serviço de Inspeção Federal - 123 - Cidade-SP"));
        EXPECT_EQ(row[Sigla], QStringLiteral("UE"));
        EXPECT_EQ(row[Prioridade], QStringLiteral("2"));
        EXPECT_EQ(row[QuantidadeTotal], row[QuantidadeBoi]);
        headsByPlate[row[PlacaCaminhao]] = row[QuantidadeBoi];
    }
    // The second truck has 5 and 1 in the corral table, hence 6, and the NULL quantities beside
    // them must not turn the sum into NULL. The third has no plate, so its state stands alone
    // without a dash.
    const std::map<QString, QString> expectedHeads{
        {QStringLiteral("ABC1234-SP"), QStringLiteral("10")},
        {QStringLiteral("DEF5678-PR"), QStringLiteral("6")},
        {QStringLiteral("MG"), QStringLiteral("2")},
    };
    EXPECT_EQ(headsByPlate, expectedHeads);
}

TEST_F(TranslatorReceivingQueryTest, EveryNumberGivesEachPermitAFullRow)
{
    // Permit and plate form the key together, so a permit paired with the wrong truck fails the
    // comparison.
    std::map<QString, QString> arrivalByPermit;
    for (const QStringList& row : receivingRows(1.0)) {
        EXPECT_EQ(row[Sequencia], QStringLiteral("5"));
        EXPECT_EQ(row[Curral], QStringLiteral("C1"));
        EXPECT_EQ(row[Gta], row[SecondGta]);
        arrivalByPermit[row[Gta] + u' ' + row[PlacaCaminhao]] = row[DataChegada];
    }
    // Seconds are cut, not rounded: 06:10:30 becomes 06:10:00, and 22:05:59 becomes 22:05:00
    // rather than 22:06:00.
    const std::map<QString, QString> expected{
        {QStringLiteral("111 ABC1234-SP"), QStringLiteral("2024-03-05 06:10:00")},
        {QStringLiteral("222 DEF5678-PR"), QStringLiteral("2024-03-05 07:20:00")},
        {QStringLiteral("333 MG"), QStringLiteral("2024-03-04 22:05:00")},
    };
    EXPECT_EQ(arrivalByPermit, expected);
}

TEST_F(TranslatorReceivingQueryTest, LegendTotalsAreTheSameInBothModes)
{
    for (const double mode : {0.0, 1.0}) {
        // Both modes share one database within this test, so the table is emptied first to keep
        // rows of the first pass out of the second.
        schema_.execSqlite(QStringLiteral("DELETE FROM \"DUVRA.CLAUSULA_IN\""));
        schema_.run(translatorFixture("insert_legends.sql"), parameters(mode));
        // The 18 is the sum of the three trucks, 10 + 6 + 2, and the other values come from the
        // single DESTINO_ABATE row.
        EXPECT_EQ(schema_.run(translatorFixture("habilitation_legend.sql"), {}),
                  std::vector<QString>{QStringLiteral("2|UE|União Europeia|18")})
            << "mode " << mode;
    }
}

} // namespace
} // namespace hostdb::test
