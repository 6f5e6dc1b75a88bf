#pragma once

#include "dac/StatementTrace.h"
#include "hostdb/translator/SourcePosition.h"

#include <QString>

#include <stdexcept>

namespace hostdb::oracle {

// Raised by the tokenizer, parser and emitter; translate() turns it into dac::DatabaseError.
// The message names the construct and never quotes a string literal or a password.
class TranslateFailure : public std::runtime_error {
public:
    static constexpr qsizetype kShownMessageLength = 240;

    TranslateFailure(const QString& message, SourcePosition where)
        : std::runtime_error(message.toStdString()), message_(message), where_(where) {}

    const QString& message() const noexcept { return message_; }
    SourcePosition where() const noexcept { return where_; }
    // "MERGE statement is not supported at 1:1". A message may quote a name of any length or
    // with any characters in it; what is shown is bounded and escaped.
    QString fullText() const
    {
        return dac::excerpt(message_, -1, kShownMessageLength) + QStringLiteral(" at ") + where_.toString();
    }

private:
    QString message_;
    SourcePosition where_;
};

} // namespace hostdb::oracle
