#pragma once

#include <QString>

#include <stdexcept>

namespace dac {

// Every failure of the data-access layer. Carries the driver's own code and message and what
// may be shown of the statement that failed (empty for connection-level errors): a masked,
// bounded excerpt of its first line, or of the line where translation failed, as
// maskedFirstLine() and maskedExcerpt() give it.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString driverCode, QString driverMessage, QString statementFirstLine = {});

    const QString& driverCode() const noexcept { return driverCode_; }
    const QString& driverMessage() const noexcept { return driverMessage_; }
    const QString& statementFirstLine() const noexcept { return statementFirstLine_; }
    // What a user or a log sees: message (bounded, control characters escaped), code and
    // statement line.
    QString text() const;

private:
    QString driverCode_;
    QString driverMessage_;
    QString statementFirstLine_;
};

// The message of the exception being handled: a DatabaseError's text, any other exception's
// what(), or "an error of unknown kind". Call it only inside a catch block.
QString currentExceptionText();

} // namespace dac
