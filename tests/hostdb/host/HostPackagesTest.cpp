/*
 * Tests the package functions that the host offers to SQL: raiser names, corral and permit lists,
 * the next destination of an animal, the counts of non-conformities and the errors for bad
 * arguments. HostPackagesTest writes one set of rows in a single transaction, then opens the
 * session through which call() selects a function from DUAL. Its tests only read, but they share
 * those rows, so changing a row can alter the expected result of several tests. HostPermitListTest
 * does without these rows and inserts its own permits for each case.
 */
#include "TestHostDatabase.h"

#include <QDate>
#include <QDateTime>

namespace hostdb::test {
namespace {

// Lots of one slaughter day, with the permits, animals and anomalies the host packages read.
class HostPackagesTest : public TestHostDatabase {
protected:
    void SetUp() override
    {
        // Runs first because the admin connection refuses a missing file: the database must exist
        // before rows can be added.
        TestHostDatabase::SetUp();
        HostAdminConnection admin(path());
        admin.begin();
        const auto add = [&](const char* table, const QVariantMap& values) {
            admin.insert(QLatin1String(table), values);
        };
        // The tests below use these destinations by number: 1 is UE, 2 is MI and 3 is CN.
        add("DUVRA_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"SIGLA", "UE"}, {"PRIORIDADE", 1}});
        add("DUVRA_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 2}, {"SIGLA", "MI"}, {"PRIORIDADE", 2}});
        add("DUVRA_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 3}, {"SIGLA", "CN"}});
        add("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO",
            {{"SIGLA", "HE"}, {"CODIGO", 10}, {"DESCRICAO", "Hematoma"}, {"VISIB_CURRAL", 1}});
        add("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO",
            {{"SIGLA", "SB"}, {"CODIGO", 20}, {"DESCRICAO", "Sem brinco"}, {"VISIB_CURRAL", 1}});
        // This reason has VISIB_CURRAL 0. Animal 45 is disqualified for it, yet no expected text
        // of the non-conformity test counts it.
        add("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO",
            {{"SIGLA", "XX"}, {"CODIGO", 5}, {"DESCRICAO", "Oculto"}, {"VISIB_CURRAL", 0}});
        add("DUVRA_VEN.ENTIDADE", {{"ID_ENTIDADE", 100}, {"NOME", "João da Silva"}});
        // The blank at the end is deliberate: NOME_PECUARISTA(10) must return the name without it.
        add("DUVRA_VEN.ENTIDADE", {{"ID_ENTIDADE", 101}, {"NOME", "Maria Souza "}});
        add("DUVRA_PEC.ORDEM_COMPRA_GADO",
            {{"ID_ORDEM_COMPRA_GADO", 10},
             {"CODIGO_EMPRESA", 1},
             {"ID_LINHA_PRODUCAO", 1},
             {"ID_ENTIDADE_PROPRIETARIO", 101}});
        // Order 11 has no owner and its lots 2 and 3 no raiser, for the cases where a name must be
        // null.
        add("DUVRA_PEC.ORDEM_COMPRA_GADO",
            {{"ID_ORDEM_COMPRA_GADO", 11}, {"CODIGO_EMPRESA", 1}, {"ID_LINHA_PRODUCAO", 1}});
        const QDate day(2024, 3, 5);
        add("DUVRA_PEC.LOTE_ABATE",
            {{"ID_LOTE_ABATE", 1},
             {"ID_ORDEM_COMPRA_GADO", 10},
             {"DATA", day},
             {"SEQUENCIA", 1},
             {"ID_DESTINO_ABATE", 1},
             {"ID_ENTIDADE_PECUARISTA", 100}});
        add("DUVRA_PEC.LOTE_ABATE",
            {{"ID_LOTE_ABATE", 2},
             {"ID_ORDEM_COMPRA_GADO", 11},
             {"DATA", day},
             {"SEQUENCIA", 2},
             {"ID_DESTINO_ABATE", 2}});
        add("DUVRA_PEC.LOTE_ABATE",
            {{"ID_LOTE_ABATE", 3},
             {"ID_ORDEM_COMPRA_GADO", 11},
             {"DATA", day},
             {"SEQUENCIA", 3},
             {"ID_DESTINO_ABATE", 2}});
        // The record sends lot 2 to destination 3 although the lot's own is 2, which shows that
        // the record goes before the lot.
        add("DUVRA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", 1}, {"ID_LOTE_ABATE", 2}, {"PROCEDENCIA_CURRAL", 3}});

        // Lot 1 reaches receivings 1 and 2 of its order and receiving 3 of another order.
        add("DUVRA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 1}, {"ID_ORDEM_COMPRA_GADO", 10}});
        add("DUVRA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 2}, {"ID_ORDEM_COMPRA_GADO", 10}});
        add("DUVRA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 3}, {"ID_ORDEM_COMPRA_GADO", 99}});
        // Item, receiving and loop number are the same, so a corral link to item 3 leads to
        // receiving 3 and thereby to order 99.
        for (int item = 1; item <= 3; ++item)
            add("DUVRA_PEC.ITEM_RECEBIMENTO_GADO",
                {{"ID_ITEM_RECEBIMENTO_GADO", item}, {"ID_RECEBIMENTO_GADO", item}, {"ID_ESPECIE_GADO", 1}});
        // Corral 3 is linked twice but must be listed once, and corral 7 must be left out because
        // its situation is X and not C. The rest gives "3, 9, 12, B1".
        const struct {
            int item;
            const char* corral;
            const char* situation;
        } links[] = {{1, "12", "C"}, {1, "3", "C"}, {2, "B1", "C"}, {2, "3", "C"}, {2, "7", "X"}, {3, "9", "C"}};
        int link = 0;
        for (const auto& l : links)
            add("DUVRA_PEC.LOTE_ABATE_CURRAL",
                {{"ID_LOTE_ABATE_CURRAL", ++link},
                 {"ID_LOTE_ABATE", 1},
                 {"ID_ITEM_RECEBIMENTO_GADO", l.item},
                 {"CURRAL", l.corral},
                 {"SITUACAO", l.situation}});
        // Permit 1 names lot 1 itself, while permits 2 and 3 name no lot and are reached only
        // through the corral links to their receivings. Permit 4 hangs on receiving 1 but names
        // lot 2, so 104 must not appear for lot 1. Permit 5 has no number and must not appear in a
        // listing.
        add("DUVRA_PEC.GTA",
            {{"ID_GTA", 1}, {"ID_LOTE_ABATE", 1}, {"ID_RECEBIMENTO_GADO", 1}, {"SERIE", "A"}, {"NUMERO_GTA", 101}});
        add("DUVRA_PEC.GTA", {{"ID_GTA", 2}, {"ID_RECEBIMENTO_GADO", 2}, {"SERIE", "A"}, {"NUMERO_GTA", 102}});
        add("DUVRA_PEC.GTA", {{"ID_GTA", 3}, {"ID_RECEBIMENTO_GADO", 3}, {"SERIE", "A"}, {"NUMERO_GTA", 103}});
        add("DUVRA_PEC.GTA",
            {{"ID_GTA", 4}, {"ID_LOTE_ABATE", 2}, {"ID_RECEBIMENTO_GADO", 1}, {"SERIE", "A"}, {"NUMERO_GTA", 104}});
        add("DUVRA_PEC.GTA", {{"ID_GTA", 5}, {"ID_LOTE_ABATE", 2}});

        // Permit 1 was sent to MI; its animal 1 went on to CN, its animal 2 follows the permit.
        add("DUVRA_PEC.HISTORICO_ANOMALIA_GTA",
            {{"ID_HISTORICO_ANOMALIA_GTA", 1},
             {"ID_GTA", 1},
             {"PROCEDENCIA", 2},
             {"DATA_OCORRENCIA", QDateTime(QDate(2024, 3, 1), QTime(8, 0))}});
        // This entry is later than the first but sets no destination, so it must be passed over
        // and permit 1 still leads to 2.
        add("DUVRA_PEC.HISTORICO_ANOMALIA_GTA",
            {{"ID_HISTORICO_ANOMALIA_GTA", 2},
             {"ID_GTA", 1},
             {"DATA_OCORRENCIA", QDateTime(QDate(2024, 3, 2), QTime(8, 0))}});
        add("DUVRA_PEC.DIA", {{"ID_DIA", 1}, {"ID_GTA", 1}, {"SEXO", "M"}});
        add("DUVRA_PEC.DIA", {{"ID_DIA", 2}, {"ID_GTA", 1}, {"SEXO", "F"}});
        // The entry with the lower key has the later date. Animal 1 must go to 3, set on March 4,
        // and not to 1, set on March 3; picking the highest key would give the wrong answer.
        add("DUVRA_PEC.HISTORICO_ANOMALIA_DIA",
            {{"ID_HISTORICO_ANOMALIA_DIA", 1},
             {"ID_DIA", 1},
             {"PROCEDENCIA", 3},
             {"DATA_OCORRENCIA", QDateTime(QDate(2024, 3, 4), QTime(9, 0))}});
        add("DUVRA_PEC.HISTORICO_ANOMALIA_DIA",
            {{"ID_HISTORICO_ANOMALIA_DIA", 2},
             {"ID_DIA", 1},
             {"PROCEDENCIA", 1},
             {"DATA_OCORRENCIA", QDateTime(QDate(2024, 3, 3), QTime(9, 0))}});

        // Lot 4 (order 12, bought for UE): disqualified animals, a disqualified permit without
        // animals, and a permit in order.
        add("DUVRA_PEC.ORDEM_COMPRA_GADO",
            {{"ID_ORDEM_COMPRA_GADO", 12}, {"CODIGO_EMPRESA", 1}, {"ID_LINHA_PRODUCAO", 1}});
        add("DUVRA_PEC.LOTE_ABATE",
            {{"ID_LOTE_ABATE", 4},
             {"ID_ORDEM_COMPRA_GADO", 12},
             {"DATA", day},
             {"SEQUENCIA", 4},
             {"ID_DESTINO_ABATE", 1}});
        add("DUVRA_PEC.GTA", {{"ID_GTA", 41}, {"ID_LOTE_ABATE", 4}});
        // A permit without animals counts by its head numbers: 3 in FAIXA1_M and 2 in FAIXA4_F
        // make 5 head for reason SB. The 4 head of permit 43 are not disqualified and must not be
        // counted.
        add("DUVRA_PEC.GTA",
            {{"ID_GTA", 42},
             {"ID_LOTE_ABATE", 4},
             {"DESCLASSIFICADO", 1},
             {"MOTIVO_DESCLASSIFICACAO", "SB"},
             {"FAIXA1_M", 3},
             {"FAIXA4_F", 2}});
        add("DUVRA_PEC.GTA", {{"ID_GTA", 43}, {"ID_LOTE_ABATE", 4}, {"FAIXA2_M", 4}});
        add("DUVRA_PEC.HISTORICO_ANOMALIA_GTA",
            {{"ID_HISTORICO_ANOMALIA_GTA", 42}, {"ID_GTA", 42}, {"PROCEDENCIA", 2}});
        // A sentTo of 0 means that no anomaly is written for the animal. Animal 43 is therefore
        // disqualified without a destination of its own, and animal 44 is the one in order.
        const struct {
            int id;
            int disqualified;
            const char* reason;
            int sentTo;
        } animals[] = {{41, 1, "HE", 2}, {42, 1, "HE", 2}, {43, 1, "SB", 0}, {44, 0, nullptr, 0}, {45, 1, "XX", 2}};
        for (const auto& a : animals) {
            add("DUVRA_PEC.DIA",
                {{"ID_DIA", a.id},
                 {"ID_GTA", 41},
                 {"DESCLASSIFICADO", a.disqualified},
                 {"MOTIVO_DESCLASSIFICACAO", a.reason ? QVariant(a.reason) : QVariant()}});
            if (a.sentTo)
                add("DUVRA_PEC.HISTORICO_ANOMALIA_DIA",
                    {{"ID_HISTORICO_ANOMALIA_DIA", a.id},
                     {"ID_DIA", a.id},
                     {"MOTIVO_DESCLASSIFICACAO", a.reason},
                     {"PROCEDENCIA", a.sentTo}});
        }
        // Committed before the session opens, since another connection does not see rows of an
        // open transaction.
        admin.commit();
        c = session();
    }

    // The expression is pasted into the SQL text, so it may hold literals or names such as :l,
    // whose values come in params. R is only the column's alias.
    QVariant call(const char* expression, const QVariantMap& params = {})
    {
        return value(*c, QStringLiteral("SELECT %1 R FROM DUAL").arg(QLatin1String(expression)), params);
    }

    std::unique_ptr<dac::Connection> c;
};

// The name comes from two places: for a lot from its ID_ENTIDADE_PECUARISTA, for an order from its
// ID_ENTIDADE_PROPRIETARIO. A lot or order without one gives null, not empty text or an error.
TEST_F(HostPackagesTest, RaiserNamesComeFromTheLotAndFromTheOrdersOwner)
{
    EXPECT_EQ(call("DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(1)").toString(), QStringLiteral("João da Silva"));
    EXPECT_TRUE(call("DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(2)").isNull()) << "lot without raiser";
    EXPECT_TRUE(call("DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(999)").isNull()) << "unknown lot";
    EXPECT_EQ(call("DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(10)").toString(), QStringLiteral("Maria Souza"));
    EXPECT_TRUE(call("DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(11)").isNull()) << "order without owner";
}

TEST_F(HostPackagesTest, CorralsAreTheConfirmedLinksInNumericOrder)
{
    // Sorted as text, 12 would come before 3. Numbers go by value, and B1, which is no number,
    // follows them.
    EXPECT_EQ(call("DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS(1)").toString(), QStringLiteral("3, 9, 12, B1"));
    EXPECT_TRUE(call("DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS(3)").isNull());
}

TEST_F(HostPackagesTest, LotPermitsFollowTheLotAndItsCorralLinksWithinTheOrder)
{
    const QString listing = QStringLiteral("DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(:o, :l, :m)");
    // With order 10, lot 1 reaches receivings 1 and 2 and lists 101 and 102. With a null order the
    // limit falls away, receiving 3 of order 99 joins in, and the range grows to 101-103. Lot 2
    // under order 11 gives null, because permit 4 belongs to a receiving of order 10 and permit 5
    // has no number.
    const struct {
        QVariant order;
        int lot;
        int mode;
        QVariant expected;
    } cases[] = {
        {10, 1, 0, QStringLiteral("A 101-102")},
        {10, 1, 1, QStringLiteral("A 101, A 102")},
        {QVariant(QMetaType::fromType<double>()), 1, 0, QStringLiteral("A 101-103")},
        {QVariant(QMetaType::fromType<double>()), 2, 1, QStringLiteral("A 104")},
        {11, 2, 1, QVariant()},
        {11, 3, 0, QVariant()},
    };
    for (const auto& each : cases) {
        // The temporary from toUtf8() lives until the end of this whole statement, so the pointer
        // stays valid throughout the call.
        const QVariant result = call(
            listing.toUtf8().constData(),
            {{QStringLiteral("o"), each.order}, {QStringLiteral("l"), each.lot}, {QStringLiteral("m"), each.mode}});
        // Null is compared on its own, because toString() turns a null result into empty text and
        // would hide the difference.
        EXPECT_EQ(result.isNull(), each.expected.isNull()) << each.lot;
        if (!each.expected.isNull()) {
            EXPECT_EQ(result.toString(), each.expected.toString()) << each.lot << " mode " << each.mode;
        }
    }
}

// Rows and expected listings for one case. A null series stands for a permit without one, and a
// null listing means that the function must return NULL.
struct PermitNumbers {
    const char* label;
    std::vector<std::pair<const char*, qint64>> permits; // series, number
    const char* byRange;
    const char* every;
};

class HostPermitListTest : public TestHostDatabase, public ::testing::WithParamInterface<PermitNumbers> {};

TEST_P(HostPermitListTest, FoldsConsecutiveNumbersOfOneSeriesInMode0AndListsEveryNumberInMode1)
{
    {
        HostAdminConnection admin(path());
        int id = 0;
        // The permits go in as the case lists them, so the function has to do the sorting. The
        // test adds no row for lot 7 itself, only permits that name it.
        for (const auto& [series, number] : GetParam().permits)
            admin.insert(QStringLiteral("DUVRA_PEC.GTA"),
                         {{QStringLiteral("ID_GTA"), ++id},
                          {QStringLiteral("ID_LOTE_ABATE"), 7},
                          {QStringLiteral("SERIE"), series ? QVariant(series) : QVariant()},
                          {QStringLiteral("NUMERO_GTA"), number}});
    }
    auto c = session();
    // Both modes read the same rows: 0 folds runs into ranges, 1 writes the numbers one by one.
    for (const auto& [mode, expected] : {std::pair{0, GetParam().byRange}, std::pair{1, GetParam().every}}) {
        const QVariant result =
            value(*c, QStringLiteral("SELECT DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(NULL, 7, :m) R FROM DUAL"),
                  {{QStringLiteral("m"), mode}});
        if (!expected) {
            EXPECT_TRUE(result.isNull()) << "mode " << mode;
        } else {
            EXPECT_EQ(result.toString().toStdString(), expected) << "mode " << mode;
        }
    }
}

// In "gap", 101 to 103 fold into one range and 105 starts a new entry because 104 is missing. In
// "repeated number", the second 1 neither breaks the range 1-2 nor shows up twice in the list.
// Permits without a series come first and are written without a prefix, as in "5-6, C 1". A range
// never spans two series, even where their numbers adjoin, as A 8 and B 8 show.
INSTANTIATE_TEST_SUITE_P(
    HostPermits, HostPermitListTest,
    ::testing::Values(
        PermitNumbers{
            "gap", {{"A", 101}, {"A", 102}, {"A", 103}, {"A", 105}}, "A 101-103, A 105", "A 101, A 102, A 103, A 105"},
        PermitNumbers{"unordered", {{"A", 9}, {"A", 7}, {"A", 8}}, "A 7-9", "A 7, A 8, A 9"},
        PermitNumbers{"two series", {{"B", 8}, {"A", 7}, {"B", 9}, {"A", 8}}, "A 7-8, B 8-9", "A 7, A 8, B 8, B 9"},
        PermitNumbers{"no series", {{nullptr, 5}, {nullptr, 6}, {"C", 1}}, "5-6, C 1", "5, 6, C 1"},
        PermitNumbers{"repeated number", {{"A", 1}, {"A", 1}, {"A", 2}}, "A 1-2", "A 1, A 2"},
        PermitNumbers{"single", {{"A", 42}}, "A 42", "A 42"}, PermitNumbers{"none", {}, nullptr, nullptr}),
    [](const auto& testInfo) {
        QString name = QString::fromUtf8(testInfo.param.label);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(HostPackagesTest, NextDestinationPrefersTheAnimalThenThePermitThenTheRecordThenTheLot)
{
    // Each case removes the source that decided the one before. Animal 1 has its own anomalies and
    // goes to 3; animal 2 has none and takes 2 from permit 1. Animal 0 stands for no animal.
    // Permit 5 has no anomalies, so the lot decides: lot 1 by its own destination 1, lot 2 by its
    // record's 3. Lot 999 does not exist, which leaves null.
    const struct {
        QVariant permit;
        int animal;
        QVariant lot;
        QVariant expected;
        const char* why;
    } cases[] = {
        {1, 1, 1, 3, "the animal's latest anomaly"},
        {1, 2, 1, 2, "an animal without anomalies follows its permit"},
        {1, 0, 1, 2, "the permit's latest anomaly that sets a destination"},
        {5, 0, 1, 1, "the lot's own destination"},
        {5, 0, 2, 3, "the slaughter record's destination"},
        {QVariant(QMetaType::fromType<double>()), 0, 999, QVariant(), "nothing to follow"},
    };
    for (const auto& each : cases) {
        const QVariant result = call(
            "DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(:g, :d, :l)",
            {{QStringLiteral("g"), each.permit}, {QStringLiteral("d"), each.animal}, {QStringLiteral("l"), each.lot}});
        EXPECT_EQ(result.isNull(), each.expected.isNull()) << each.why;
        if (!each.expected.isNull()) {
            EXPECT_EQ(result.toDouble(), each.expected.toDouble()) << each.why;
        }
    }
}

TEST_F(HostPackagesTest, PreSlaughterNonConformitiesCountWhatLeavesTheDestination)
{
    // Without a destination every disqualification with a visible reason counts: animals 41 and 42
    // for Hematoma, and animal 43 plus the 5 head of permit 42 for Sem brinco, 6 in all. For
    // destination 1, animal 43 drops out because it stays with its lot's own destination 1. For
    // destination 2, what was sent to 2 drops out and animal 43 alone remains.
    const struct {
        QVariant lot;
        int animal;
        QVariant destination;
        const char* expected;
    } cases[] = {
        {4, 0, QVariant(QMetaType::fromType<double>()), "2 - Hematoma; 6 - Sem brinco"},
        {4, 0, 1, "2 - Hematoma; 5 - Sem brinco"},
        {4, 0, 2, "1 - Sem brinco"},
        {4, 41, QVariant(QMetaType::fromType<double>()), "1 - Hematoma"},
        {4, 44, QVariant(QMetaType::fromType<double>()), nullptr},
        {3, 0, 1, nullptr},
        {QVariant(QMetaType::fromType<double>()), 0, 1, nullptr},
    };
    for (const auto& each : cases) {
        const QVariant result = call("DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(12, :l, :d, :dest)",
                                     {{QStringLiteral("l"), each.lot},
                                      {QStringLiteral("d"), each.animal},
                                      {QStringLiteral("dest"), each.destination}});
        // A null lot or destination turns into empty text here, so in a failure message a blank
        // after the word means null.
        const std::string label = "lot " + each.lot.toString().toStdString() + " animal " + std::to_string(each.animal)
            + " destination " + each.destination.toString().toStdString();
        if (!each.expected) {
            EXPECT_TRUE(result.isNull()) << label << ": " << result.toString().toStdString();
        } else {
            EXPECT_EQ(result.toString().toStdString(), each.expected) << label;
        }
    }
}

TEST_F(HostPackagesTest, BadArgumentsRaiseAnErrorNamingFunctionAndArgument)
{
    // The messages give the position and the meaning of the argument, and some cases also check
    // the function's name or the value found. A listing mode of 2 and a null mode are refused
    // separately, each with its own text.
    const struct {
        const char* expression;
        const char* mentions;
    } cases[] = {
        {"DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS('lote um')",
         "DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS: argument 1 (lot) must be a number, found text 'lote um'"},
        {"DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(10, 1, 2)",
         "argument 3 (listing mode) must be 0 (by range) or 1 (every number), found 2"},
        {"DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(10, 1, NULL)", "argument 3 (listing mode) must not be null"},
        {"DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(10, 1, 0, 'UE')", "argument 4 (destination) must be a number"},
        {"DUVRA.PERMISSAO_EMPRESA('x')", "DUVRA.PERMISSAO_EMPRESA: argument 1 (company code)"},
    };
    for (const auto& each : cases) {
        // An accepted call would leave the error text empty, so contains() fails for it as well as
        // for a wrong message.
        const QString error = errorOf(*c, QStringLiteral("SELECT %1 R FROM DUAL").arg(QLatin1String(each.expression)));
        EXPECT_TRUE(error.contains(QLatin1String(each.mentions))) << each.expression << ": " << error.toStdString();
    }
}

} // namespace
} // namespace hostdb::test
