/*
 * Turns the receiving query of a version into a list of lines and appends the sort line last; the
 * two version-named functions only choose the enum value they hand to forVersion.
 */
#include "reports/r01/R01ReceivingStatements.h"

#include "reports/r01/R01StatementLevels.h"
#include "reports/r01/R01StatementText.h"

namespace r01 {

QStringList R01ReceivingStatements::versao8()
{
    return forVersion(R01Version::V8);
}

QStringList R01ReceivingStatements::versao6()
{
    return forVersion(R01Version::V6);
}

QStringList R01ReceivingStatements::forVersion(R01Version version)
{
    return statementLines(receivingQuery(version)) << ordem();
}

QStringList R01ReceivingStatements::columnNames(R01Version version)
{
    return receivingColumns(version);
}

QString R01ReceivingStatements::ordem()
{
    return QStringLiteral(" ORDER BY Z.SEQUENCIA_QUEBRA, Z.INDICE_SEQUENCIA");
}

} // namespace r01
