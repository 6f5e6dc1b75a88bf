#pragma once

#include <QString>

#include <stdexcept>

namespace r01tool {

// A failure the user can act on: wrong arguments, a missing file, a refused overwrite. The
// message is one line that says what was expected and what was found.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// Wrong use of the command line (exit code 2, where other failures give 1).
class UsageError : public ToolError {
public:
    using ToolError::ToolError;
};

} // namespace r01tool
