/*
 * Lets SQLite statements call C++ functions that stand for host functions. registerFunctions ties
 * each HostFunction to its session and gives SQLite one common callback, dispatch. That wraps the
 * arguments in a FunctionCall, checks the role, serves a kept answer where reuse is allowed and
 * otherwise runs the function as the definer. The function reads its arguments and sets its result
 * through the FunctionCall; failures are thrown and become SQLite errors in dispatch, because no
 * exception may travel through SQLite's C code.
 */
#include "hostdb/host/HostFunction.h"

#include "hostdb/host/HostSession.h"
#include "hostdb/host/StatementAnswers.h"

#include "dac/DatabaseError.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace hostdb {

namespace {

// The user data of one registered function. The session is owned jointly, but the function is a
// bare pointer, so the table it points into must outlive the connection.
struct Binding {
    std::shared_ptr<HostSession> session;
    const HostFunction* function;
};

// Used by number() after NULL and numbers are dealt with, so text and blobs are the kinds left to
// name.
QString describe(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
        return QStringLiteral("text '%1'")
            .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                   sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QStringLiteral("a blob of %1 bytes").arg(sqlite3_value_bytes(value));
    default:
        return QStringLiteral("a value of an unexpected type");
    }
}

void dispatch(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    auto* binding = static_cast<Binding*>(sqlite3_user_data(context));
    const HostFunction& function = *binding->function;
    HostSession& session = *binding->session;
    try {
        FunctionCall call(context, argumentCount, arguments, function.oracleName);
        // Checked ahead of the kept answers, so a session without the role gets the error even
        // when an answer is known.
        if (function.needsRole && !session.roleEnabled())
            call.fail(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared "
                                     "(the role DUVRA_USER is not enabled in this session)")
                          .arg(QLatin1String(function.oracleName)));
        std::string key;
        if (function.reuse == Reuse::WithinStatement) {
            // Keyed before the call: reading an argument as a number may change its type.
            key = StatementAnswers::key(function.sqlName, argumentCount, arguments);
            if (const FunctionResult* known = session.statementAnswers().find(key)) {
                FunctionCall::answer(context, *known);
                return;
            }
        }
        // Ends with the try block, on a throw too, so the definer's rights are gone before a
        // handler below runs.
        HostSession::DefinerScope definer(session);
        function.run(session, call);
        // Reached only when run returned, so a failed call is not kept. A function that set no
        // result is kept as NULL, which is also what SQLite answers by default.
        if (function.reuse == Reuse::WithinStatement)
            session.statementAnswers().add(std::move(key), call.result());
    } catch (const FunctionError& error) {
        // A FunctionError from fail() already starts with the function's name or an ORA code and
        // goes out as it is. It has to be caught before std::exception, its base, which would put
        // the name in front a second time.
        sqlite3_result_error(context, error.what(), -1);
    } catch (const dac::DatabaseError& error) {
        const QByteArray message =
            (QLatin1String(function.oracleName) + QStringLiteral(": ") + error.driverMessage()).toUtf8();
        sqlite3_result_error(context, message.constData(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        const QByteArray message =
            (QLatin1String(function.oracleName) + QStringLiteral(": ") + QString::fromUtf8(error.what())).toUtf8();
        sqlite3_result_error(context, message.constData(), -1);
    } catch (...) {
        const QByteArray message =
            (QLatin1String(function.oracleName) + QStringLiteral(": unexpected failure")).toUtf8();
        sqlite3_result_error(context, message.constData(), -1);
    }
}

// SQLite calls this when it drops the function, so a binding must not be deleted anywhere else
// once it is handed over.
void destroyBinding(void* binding)
{
    delete static_cast<Binding*>(binding);
}

} // namespace

FunctionCall::FunctionCall(sqlite3_context* context, int argumentCount, sqlite3_value** arguments,
                           const char* oracleName)
    : context_(context)
    , argumentCount_(argumentCount)
    , arguments_(arguments)
    , oracleName_(oracleName)
{}

// The index counts from 0, the messages from 1. SQLite converts text that reads as a number: '12'
// arrives as the integer 12 and '1.5' as a real, while 'abc' stays text and is refused. A missing
// argument is an error here, whereas text() treats it as NULL.
std::optional<QVariant> FunctionCall::number(int index, const char* meaning) const
{
    if (index >= argumentCount_)
        fail(QStringLiteral("argument %1 (%2) is missing").arg(index + 1).arg(QLatin1String(meaning)));
    sqlite3_value* value = arguments_[index];
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        if (!std::isfinite(real))
            fail(QStringLiteral("argument %1 (%2) must be a finite number").arg(index + 1).arg(QLatin1String(meaning)));
        return QVariant(real);
    }
    default:
        fail(QStringLiteral("argument %1 (%2) must be a number, found %3")
                 .arg(index + 1)
                 .arg(QLatin1String(meaning), describe(value)));
    }
}

QVariant FunctionCall::requiredNumber(int index, const char* meaning) const
{
    std::optional<QVariant> value = number(index, meaning);
    if (!value)
        fail(QStringLiteral("argument %1 (%2) must not be null").arg(index + 1).arg(QLatin1String(meaning)));
    return *value;
}

// A number comes back as its text, 12 as "12". The bytes are copied into the QString, so the
// result stays valid after the call.
std::optional<QString> FunctionCall::text(int index) const
{
    if (index >= argumentCount_ || sqlite3_value_type(arguments_[index]) == SQLITE_NULL)
        return std::nullopt;
    sqlite3_value* value = arguments_[index];
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

void FunctionCall::setNull()
{
    set(std::monostate());
}

void FunctionCall::setText(const QString& value)
{
    if (value.isEmpty()) {
        setNull();
        return;
    }
    set(value.toUtf8());
}

void FunctionCall::setInteger(qint64 value)
{
    set(value);
}

void FunctionCall::setNumber(double value)
{
    // Below 9.0e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15), so
    // the cast loses nothing. 3.0 is answered as the integer 3; 2.5 and 1e16 stay real.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        setInteger(static_cast<qint64>(value));
    else
        set(value);
}

// Answers SQLite at once and remembers the value for dispatch to keep; a later setter replaces
// both.
void FunctionCall::set(FunctionResult result)
{
    result_ = std::move(result);
    answer(context_, result_);
}

void FunctionCall::answer(sqlite3_context* context, const FunctionResult& result)
{
    if (const auto* integer = std::get_if<qint64>(&result)) {
        sqlite3_result_int64(context, *integer);
    } else if (const auto* real = std::get_if<double>(&result)) {
        sqlite3_result_double(context, *real);
    } else if (const auto* text = std::get_if<QByteArray>(&result)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the text belongs to a
        // FunctionCall or a kept answer that may be gone before SQLite reads it.
        sqlite3_result_text64(context, text->constData(), static_cast<sqlite3_uint64>(text->size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
    } else {
        sqlite3_result_null(context);
    }
}

// An ORA message keeps its code at the very front; others get the function's name, as in
// "DUVRA.PKG_DUVRA.SET_EMPRESA: argument 1 is missing".
void FunctionCall::fail(const QString& message) const
{
    if (message.startsWith(QLatin1String("ORA-")))
        throw FunctionError(message);
    throw FunctionError(QLatin1String(oracleName_) + QStringLiteral(": ") + message);
}

void registerFunctions(const std::shared_ptr<HostSession>& session, std::span<const HostFunction> functions)
{
    for (const HostFunction& function : functions) {
        auto* binding = new Binding{session, &function};
        // SQLITE_DIRECTONLY bars calls from triggers and views, leaving only those written in a
        // statement itself. Functions registered before a failing one stay on the connection.
        const int rc = sqlite3_create_function_v2(session->db(), function.sqlName, function.argumentCount,
                                                  SQLITE_UTF8 | SQLITE_DIRECTONLY, binding, &dispatch, nullptr, nullptr,
                                                  &destroyBinding);
        // SQLite has already called destroyBinding when registration fails.
        if (rc != SQLITE_OK)
            throw dac::DatabaseError(
                QString::number(rc),
                QStringLiteral("cannot register the host function %1: %2")
                    .arg(QLatin1String(function.oracleName), QString::fromUtf8(sqlite3_errmsg(session->db()))));
    }
}

} // namespace hostdb
