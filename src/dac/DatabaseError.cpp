#include "dac/DatabaseError.h"

namespace dac {

namespace {

QString compose(const QString& code, const QString& message, const QString& statementLine)
{
    QString result = message;
    if (!code.isEmpty())
        result += QStringLiteral(" (code %1)").arg(code);
    if (!statementLine.isEmpty())
        result += QStringLiteral("\nStatement: %1").arg(statementLine);
    return result;
}

} // namespace

DatabaseError::DatabaseError(QString driverCode, QString driverMessage, QString statementFirstLine)
    : std::runtime_error(compose(driverCode, driverMessage, statementFirstLine).toStdString())
    , driverCode_(std::move(driverCode))
    , driverMessage_(std::move(driverMessage))
    , statementFirstLine_(std::move(statementFirstLine))
{
}

QString DatabaseError::text() const
{
    return compose(driverCode_, driverMessage_, statementFirstLine_);
}

} // namespace dac
