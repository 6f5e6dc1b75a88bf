#include "TestCatalog.h"

#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

namespace hostdb::test {
namespace {

// The type hints of dialect cases are in cases/column-types.test; these need the API.

TEST(TranslatorColumnTypes, DeclaredTypesNeedACatalog)
{
    EXPECT_EQ(translateUncached(QStringLiteral("select l.sequencia from duvra_pec.lote_abate l")).columnTypes,
              QStringList{QString()});
}

// The cache keeps translations made with different catalogs apart.
TEST(TranslatorColumnTypes, CachedTranslationsFollowTheirCatalog)
{
    const FixedCatalog narrow({{QStringLiteral("DUVRA_PEC.LOTE_ABATE/SEQUENCIA"), QStringLiteral("NUMBER(4)")}});
    const FixedCatalog wide({{QStringLiteral("DUVRA_PEC.LOTE_ABATE/SEQUENCIA"), QStringLiteral("NUMBER(8)")}});
    const QString statement = QStringLiteral("select sequencia from duvra_pec.lote_abate");

    EXPECT_EQ(translate(statement, &narrow).columnTypes, QStringList{QStringLiteral("NUMBER(4)")});
    EXPECT_EQ(translate(statement, &wide).columnTypes, QStringList{QStringLiteral("NUMBER(8)")});
    EXPECT_EQ(translate(statement, &narrow).columnTypes, QStringList{QStringLiteral("NUMBER(4)")});
    EXPECT_EQ(translate(statement).columnTypes, QStringList{QString()});
}

} // namespace
} // namespace hostdb::test
