#pragma once

#include "hostdb/translator/SourcePosition.h"

#include <QString>

#include <stdexcept>

namespace hostdb {

// What translate() throws for a statement outside the dialect. It holds the failure as it is;
// how much of the message and of the statement a user may see (bounded, escaped, masked) is
// decided where the error is shown (HostDriverHooks).
class TranslationError : public std::runtime_error {
public:
    // Whether any of the statement's text may be shown with the error. A malformed SET ROLE may
    // hold its password where no mask can find it, so none of it is.
    enum class StatementText { Showable, Secret };

    TranslationError(const QString& message, oracle::SourcePosition where, qsizetype offset, StatementText text)
        : std::runtime_error((message + QStringLiteral(" at ") + where.toString()).toStdString())
        , message_(message)
        , where_(where)
        , offset_(offset)
        , statementText_(text)
    {}

    // Names the construct ("MERGE statement is not supported"). Never quotes a string literal or a
    // password, but may quote a name as written: of any length, with any characters in it.
    const QString& message() const noexcept { return message_; }
    // Line and column of the failure, both from 1.
    oracle::SourcePosition where() const noexcept { return where_; }
    // The same place as an index into the statement text.
    qsizetype offset() const noexcept { return offset_; }
    StatementText statementText() const noexcept { return statementText_; }

private:
    QString message_;
    oracle::SourcePosition where_;
    qsizetype offset_;
    StatementText statementText_;
};

} // namespace hostdb
