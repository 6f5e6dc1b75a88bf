#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// The deployment settings are missing, unreadable or hold a value of the wrong form. The
// message names the file and the key, never a value.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace data
