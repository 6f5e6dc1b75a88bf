#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// A file could not be created, opened, written or closed. Names the file and the system's
// reason.
class InputOutputError : public std::runtime_error {
public:
    explicit InputOutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace data
