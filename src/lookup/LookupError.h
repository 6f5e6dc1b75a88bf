#pragma once

#include <QString>

#include <stdexcept>

namespace lookup {

// A search the dialogs cannot build (no column or operator chosen, an operator outside the
// list, a result column that does not exist). The message is shown to the user as it stands.
class LookupError : public std::runtime_error {
public:
    explicit LookupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace lookup
