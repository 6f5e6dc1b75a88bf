#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <variant>

struct sqlite3_context;
struct sqlite3_value;

namespace hostdb {

class HostSession;

// Raised by a host function; the message reaches the caller as the SQLite error text.
class FunctionError : public std::runtime_error {
public:
    explicit FunctionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// What a host function answered: NULL, an integer, a real or UTF-8 text.
using FunctionResult = std::variant<std::monostate, qint64, double, QByteArray>;

// The arguments and the result of one call of a host function.
class FunctionCall {
public:
    FunctionCall(sqlite3_context* context, int argumentCount, sqlite3_value** arguments, const char* oracleName);

    // A numeric argument as qlonglong or double, or nullopt for NULL; text that reads as a
    // number is accepted. Throws naming the function, the argument and what was found.
    std::optional<QVariant> number(int index, const char* meaning) const;
    QVariant requiredNumber(int index, const char* meaning) const;
    std::optional<QString> text(int index) const;

    void setNull();
    void setText(const QString& value); // an empty text is NULL, as on the host
    void setInteger(qint64 value);
    void setNumber(double value); // whole numbers become integers

    [[noreturn]] void fail(const QString& message) const;
    const char* oracleName() const { return oracleName_; }

    // The result set last, NULL before any.
    const FunctionResult& result() const { return result_; }
    // Gives SQLite a result kept from an earlier call.
    static void answer(sqlite3_context* context, const FunctionResult& result);

private:
    void set(FunctionResult result);

    sqlite3_context* context_;
    int argumentCount_;
    sqlite3_value** arguments_;
    const char* oracleName_;
    FunctionResult result_;
};

// Whether a call's answer may serve again for the same arguments in the same statement: true
// of functions that only read host tables, which neither the session (its guard lets it write
// the scratch list alone) nor another connection (SQLite keeps a running statement's view) can
// change while one statement runs.
enum class Reuse { Never, WithinStatement };

// A native SQLite function standing for a host function, session function or package member.
struct HostFunction {
    const char* sqlName; // as the translator emits it: DUVRA__PKG_DUVRA__SET_EMPRESA
    const char* oracleName; // as the host names it, for messages: DUVRA.PKG_DUVRA.SET_EMPRESA
    int argumentCount;
    bool needsRole; // executable only once the role DUVRA_USER is enabled
    Reuse reuse;
    void (*run)(HostSession& session, FunctionCall& call);
};

// Registers the functions on the session's connection. Each keeps the session alive until the
// connection drops its functions. The functions run as the definer (see HostSession).
void registerFunctions(const std::shared_ptr<HostSession>& session, std::span<const HostFunction> functions);

} // namespace hostdb
