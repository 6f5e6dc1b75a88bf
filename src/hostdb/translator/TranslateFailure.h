#pragma once

#include "hostdb/translator/SourcePosition.h"

#include <QString>

#include <stdexcept>

namespace hostdb::oracle {

// Raised by the tokenizer, parser and emitter; translate() turns it into a TranslationError.
// The message names the construct and never quotes a string literal or a password.
class TranslateFailure : public std::runtime_error {
public:
    TranslateFailure(const QString& message, SourcePosition where)
        : std::runtime_error(message.toStdString())
        , message_(message)
        , where_(where)
    {}

    const QString& message() const noexcept { return message_; }
    SourcePosition where() const noexcept { return where_; }

private:
    QString message_;
    SourcePosition where_;
};

} // namespace hostdb::oracle
