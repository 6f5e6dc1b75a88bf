#pragma once

#include <QString>

#include <stdexcept>

namespace report {

// Every failure of the engine: a layout that names something that is not there, bad input rows,
// a file that cannot be written or read. The message says what was expected, what was found
// and where.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace report
