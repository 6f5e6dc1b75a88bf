/*
 * Tests how values cross the driver: the field type a query reports for each declared column type,
 * and the stored form that bound dates and empty texts take. Rows are put in through
 * HostAdminConnection and read through a dac session, so a test covers the conversion on both
 * sides.
 */
#include "TestHostDatabase.h"

#include <QDate>
#include <QDateTime>

namespace hostdb::test {
namespace {

using HostDriverValuesTest = TestHostDatabase;

TEST_F(HostDriverValuesTest, DeclaredColumnTypesFollowTheTypeMap)
{
    {
        // The inner block closes the admin connection before the session is opened.
        HostAdminConnection admin(path());
        admin.insert(QStringLiteral("DUVRA_FIS.EMPRESA"), {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorífico"}});
        admin.insert(QStringLiteral("DUVRA_PEC.LOTE_ABATE"),
                     {{"ID_LOTE_ABATE", 1},
                      {"ID_ORDEM_COMPRA_GADO", 1},
                      {"DATA", QDateTime(QDate(2024, 3, 5), QTime(6, 30, 15))},
                      {"SEQUENCIA", 4}});
        admin.insert(QStringLiteral("DUVRA_PEC.DIA"), {{"ID_DIA", 1}, {"ID_GTA", 1}, {"DESCLASSIFICADO", 1}});
    }
    auto c = session();
    dac::Query query(*c);
    // The tables are joined without a condition, which gives a single row only because each holds
    // one. The subselect X renames SEQUENCIA to SEQ, to check that the declared type survives both
    // the nesting and the new name.
    query.setSql(
        QStringLiteral("SELECT L.SEQUENCIA, L.DATA, L.ID_LOTE_ABATE, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, "
                       "D.DESCLASSIFICADO, X.SEQ FROM DUVRA_PEC.LOTE_ABATE L, DUVRA_FIS.EMPRESA E, DUVRA_PEC.DIA D, "
                       "(SELECT SEQUENCIA SEQ FROM DUVRA_PEC.LOTE_ABATE) X"));
    query.open();
    const struct {
        const char* column;
        dac::FieldType type;
    } expected[] = {
        {"SEQUENCIA", dac::FieldType::Int32},
        {"DATA", dac::FieldType::DateTime},
        {"ID_LOTE_ABATE", dac::FieldType::Decimal},
        {"CODIGO_EMPRESA", dac::FieldType::Double},
        {"RAZAO_SOCIAL", dac::FieldType::Text},
        {"DESCLASSIFICADO", dac::FieldType::Int8},
        {"SEQ", dac::FieldType::Int32},
    };
    for (const auto& each : expected)
        EXPECT_EQ(query.fieldType(query.fieldIndex(QLatin1String(each.column))), each.type) << each.column;
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(6, 30, 15)));
    EXPECT_EQ(query.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("Frigorífico"));
}

TEST_F(HostDriverValuesTest, DatesAreBoundAsStoredTextAndEmptyTextIsNull)
{
    {
        HostAdminConnection admin(path());
        admin.insert(
            QStringLiteral("DUVRA_PEC.LOTE_ABATE"),
            {{"ID_LOTE_ABATE", 1}, {"ID_ORDEM_COMPRA_GADO", 1}, {"DATA", QDate(2024, 3, 5)}, {"SEQUENCIA", 4}});
    }
    auto c = session();
    // The stored text has a midnight time, so the count is 1 only if the bound QDate is turned
    // into the same text.
    EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM DUVRA_PEC.LOTE_ABATE WHERE DATA = :DATA_ABATE"),
                    {{QStringLiteral("DATA_ABATE"), QDate(2024, 3, 5)}})
                  .toInt(),
              1);

    dac::Query insert(*c);
    insert.setSql(QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, :c, 1)"));
    // QString() is null while QStringLiteral("") is empty but not null; both must be stored as
    // NULL, which makes the count below 2.
    insert.setParam(QStringLiteral("c"), QString(), dac::FieldType::Text);
    insert.execute();
    insert.setParam(QStringLiteral("c"), QStringLiteral(""), dac::FieldType::Text);
    insert.execute();
    EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM DUVRA.CLAUSULA_IN WHERE CARACTER IS NULL")).toInt(), 2);
}

} // namespace
} // namespace hostdb::test
