#include "dac/DatabaseError.h"

#include "dac/StatementTrace.h"

#include <QStringList>

namespace dac {

namespace {

constexpr qsizetype kShownLineLength = 240;
constexpr qsizetype kShownLines = 8;

// A driver quotes what it could not resolve ("no such table: <name>"), which can be as long as
// the statement and hold control characters: each line is bounded and escaped like an excerpt
// of the statement, and only the first lines are kept.
QString shownMessage(const QString& message)
{
    QStringList lines = message.split(u'\n');
    const bool cut = lines.size() > kShownLines;
    if (cut)
        lines.resize(kShownLines);
    for (QString& line : lines)
        line = excerpt(line, -1, kShownLineLength);
    if (cut)
        lines.append(QStringLiteral("..."));
    return lines.join(u'\n');
}

QString compose(const QString& code, const QString& message, const QString& statementLine)
{
    QString result = shownMessage(message);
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
{}

QString DatabaseError::text() const
{
    return compose(driverCode_, driverMessage_, statementFirstLine_);
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const DatabaseError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an error of unknown kind");
    }
}

} // namespace dac
