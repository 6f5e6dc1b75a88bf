/*
 * Implements Oracle's text, number and date functions as SQLite functions, with Oracle's rules for
 * NULL, empty text and conversion. registerDialectFunctions adds them to a connection, each with
 * its own copy of the clock. On a call, guarded runs the body, which converts its arguments with
 * textOf, numberOf or wholeNumberOf, computes, and answers through resultText or resultNumber.
 * Bodies report bad input by throwing, and guarded turns that into a SQLite error. Dates travel as
 * text in the stored form.
 */
#include "hostdb/translator/DialectFunctions.h"

#include "hostdb/translator/OracleDate.h"
#include "hostdb/translator/OracleError.h"
#include "hostdb/translator/OracleLike.h"
#include "hostdb/translator/OracleNumber.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace hostdb {

namespace {

using oracle::OracleDate;
using oracle::OracleError;
using oracle::OracleNumber;

// Argument and result conversions --------------------------------------------------------------

QString rawText(sqlite3_value* value)
{
    // The text pointer is taken before the byte count, since sqlite3_value_text may convert the
    // value and change its length.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

// A value as Oracle converts it to text: numbers as Oracle writes them, null as null.
std::optional<QString> textOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return OracleNumber::fromInteger(sqlite3_value_int64(value)).text();
    case SQLITE_FLOAT:
        return OracleNumber::fromReal(sqlite3_value_double(value)).text();
    case SQLITE_BLOB: {
        const QByteArray bytes(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        // A blob becomes upper-case hexadecimal, two digits a byte: the bytes 0A FF give "0AFF".
        return QString::fromLatin1(bytes.toHex().toUpper());
    }
    default: {
        QString text = rawText(value);
        // Empty text counts as NULL, so the callers need a single test for both.
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    }
}

// Integers and reals convert directly; text, and a blob read as text, must parse as a number or
// ORA-01722 is thrown. The function name serves only the error message.
std::optional<OracleNumber> numberOf(sqlite3_value* value, const char* function)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return OracleNumber::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return OracleNumber::fromReal(sqlite3_value_double(value));
    default:
        break;
    }
    const QString text = rawText(value);
    if (text.isEmpty())
        return std::nullopt;
    if (std::optional<OracleNumber> number = OracleNumber::parse(text))
        return number;
    throw OracleError(QStringLiteral("ORA-01722: invalid number ('%1' in %2)").arg(text, QLatin1String(function)));
}

// Positions and lengths: Oracle truncates them to whole numbers.
std::optional<int> wholeNumberOf(sqlite3_value* value, const char* function)
{
    const std::optional<OracleNumber> number = numberOf(value, function);
    if (!number)
        return std::nullopt;
    // Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2. The clamp to half the int
    // range comes before the cast, because casting a double that does not fit an int is undefined.
    const double truncated = std::trunc(number->toDouble());
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(truncated, -limit, limit));
}

void resultText(sqlite3_context* context, const QString& text)
{
    // Oracle has no empty string.
    if (text.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLite copies the bytes here, as the local array ends with this function.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* context, const OracleNumber& number)
{
    if (number.isInteger)
        sqlite3_result_int64(context, number.integer);
    else
        sqlite3_result_double(context, number.real);
}

// Needed by functions registered with a count of -1, for which SQLite accepts any number of
// arguments. Those registered with a fixed count are checked by SQLite itself.
void requireArgumentCount(int argc, int min, int max, const char* function)
{
    if (argc < min || argc > max) {
        throw OracleError(QStringLiteral("ORA-00909: invalid number of arguments (%1 takes %2 to %3, found %4)")
                              .arg(QLatin1String(function))
                              .arg(min)
                              .arg(max)
                              .arg(argc));
    }
}

std::optional<OracleDate> storedDateOf(const std::optional<QString>& text)
{
    return text ? OracleDate::fromStored(*text) : std::nullopt;
}

QDate localToday()
{
    return QDate::currentDate();
}

// A format argument read into a DateFormat, with the day TO_DATE took from the clock. SQLite
// keeps it with the running statement while the argument stays the same (a literal or a bound
// value) and drops it when the statement is reset, so a statement reads its format once and
// the clock at most once, and all its rows agree on the day.
class KeptFormat {
public:
    KeptFormat(sqlite3_context* context, int argument, const QString& model) : context_(context), argument_(argument)
    {
        // A format kept from an earlier row is reused only when its model text is the same, since
        // the argument may be a column that changes from row to row.
        auto* kept = static_cast<State*>(sqlite3_get_auxdata(context, argument));
        if (kept != nullptr && kept->format.model() == model) {
            state_ = kept;
            return;
        }
        // made_ owns the new state until keep hands it over, so an exception thrown while the
        // format is in use still frees it.
        made_ = std::make_unique<State>(State{oracle::DateFormat(model), std::nullopt});
        state_ = made_.get();
    }
    KeptFormat(const KeptFormat&) = delete;
    KeptFormat& operator=(const KeptFormat&) = delete;

    const oracle::DateFormat& format() const { return state_->format; }

    OracleDate today(TodayFunction clock)
    {
        // The clock is read on first need and the day stored at midnight in the state. Later rows
        // see the same day as long as they find that state again.
        if (!state_->today) {
            const QDate date = clock();
            state_->today = OracleDate{date.year(), date.month(), date.day(), 0, 0, 0};
        }
        return *state_->today;
    }

    // Hands a newly read format to SQLite. The last use: SQLite may free it at once.
    void keep()
    {
        // made_ is empty when the state came from SQLite, which already owns it. Otherwise release
        // passes ownership on, and SQLite calls destroy when it drops the state.
        if (made_)
            sqlite3_set_auxdata(context_, argument_, made_.release(), &destroy);
    }

private:
    struct State {
        oracle::DateFormat format;
        std::optional<OracleDate> today;
    };

    static void destroy(void* state) { delete static_cast<State*>(state); }

    sqlite3_context* context_;
    int argument_;
    // Points either to the state SQLite keeps or to the one made_ owns, and is not to be used
    // after keep.
    State* state_ = nullptr;
    std::unique_ptr<State> made_;
};

// The functions ---------------------------------------------------------------------------------

void oraConcat(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    QString text;
    // A NULL argument adds nothing, so 'a', NULL, 'b' gives "ab"; when all are NULL the empty text
    // becomes NULL in resultText.
    for (int i = 0; i < argc; ++i)
        text += textOf(argv[i]).value_or(QString());
    resultText(context, text);
}

// Start 0 counts as 1; a negative start counts from the end.
void oraSubstr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    requireArgumentCount(argc, 2, 3, "SUBSTR");
    const std::optional<QString> text = textOf(argv[0]);
    const std::optional<int> start = wholeNumberOf(argv[1], "SUBSTR");
    // A missing length means the rest of the text, while a length given as NULL stays empty and
    // makes the result NULL.
    const std::optional<int> length = argc == 3 ? wholeNumberOf(argv[2], "SUBSTR") : std::optional<int>(INT_MAX);
    if (!text || !start || !length || *length < 1) {
        sqlite3_result_null(context);
        return;
    }
    // Works on code points, so a character that takes two UTF-16 units counts as one and is not
    // cut in half.
    const QList<uint> characters = text->toUcs4();
    const qsizetype size = characters.size();
    // For 'ABCDE' and start -2, from is 5 - 2 = 3 and the result begins at 'D'. Start -6 gives -1,
    // which lies before the text and yields NULL.
    qsizetype from = *start > 0 ? *start - 1 : *start == 0 ? 0 : size + *start;
    if (from < 0 || from >= size) {
        sqlite3_result_null(context);
        return;
    }
    // Limits the count to what is left after from; 'ABCDE' from start 4 with length 10 takes 2
    // characters.
    const qsizetype count = std::min<qsizetype>(*length, size - from);
    const QList<uint> part = characters.mid(from, count);
    resultText(context, QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()));
}

// One body serves ROUND and TRUNC; the template flag picks the date or number operation and the
// name shown in errors.
template <bool Round>
void roundOrTrunc(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const char* function = Round ? "ROUND" : "TRUNC";
    requireArgumentCount(argc, 1, 2, function);
    // Only text can hold a stored date. Text that is no date goes on to the number branch below,
    // where it must parse as a number.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        if (const std::optional<OracleDate> date = storedDateOf(textOf(argv[0]))) {
            // Without a second argument the unit is empty text, which is passed on to the date
            // operation; a unit given as NULL makes the result NULL.
            const std::optional<QString> unit = argc == 2 ? textOf(argv[1]) : std::optional<QString>(QString());
            if (!unit) {
                sqlite3_result_null(context);
                return;
            }
            resultText(context, (Round ? date->rounded(*unit) : date->truncated(*unit)).stored());
            return;
        }
    }
    const std::optional<OracleNumber> number = numberOf(argv[0], function);
    const std::optional<int> places = argc == 2 ? wholeNumberOf(argv[1], function) : std::optional<int>(0);
    if (!number || !places) {
        sqlite3_result_null(context);
        return;
    }
    // A double's decimal exponents run from about -324 to 308, so places beyond 400 either way
    // could not change the result further.
    const int clamped = std::clamp(*places, -400, 400);
    resultNumber(context, Round ? number->rounded(clamped) : number->truncated(clamped));
}

// TRIM(x) removes blanks only.
void oraTrim(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<QString> text = textOf(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    // The two indexes close in from both ends and stop when they meet, so text of blanks alone
    // leaves an empty range and becomes NULL.
    qsizetype first = 0;
    qsizetype last = text->size();
    while (first < last && text->at(first) == u' ')
        ++first;
    while (last > first && text->at(last - 1) == u' ')
        --last;
    resultText(context, text->mid(first, last - first));
}

// Oracle maps each letter to its one counterpart and keeps the length ("große" becomes
// "GROßE"); QString::toUpper would also apply the multi-letter special cases ("GROSSE").
template <bool Upper>
void changeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<QString> text = textOf(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    QString result;
    result.reserve(text->size());
    // Goes by code point, so letters outside the 16-bit range are mapped whole and not as two
    // halves.
    for (const char32_t letter : QStringView(*text).toUcs4())
        result.append(QStringView(QChar::fromUcs4(Upper ? QChar::toUpper(letter) : QChar::toLower(letter))));
    resultText(context, result);
}

void oraLength(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<QString> text = textOf(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    // Counts code points and not UTF-16 units, in line with the positions SUBSTR uses.
    sqlite3_result_int64(context, text->toUcs4().size());
}

// Numbers are written as Oracle writes them; text that holds a date is formatted with the
// date format; text without a format comes back as it is.
void oraToChar(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    requireArgumentCount(argc, 1, 2, "TO_CHAR");
    const int type = sqlite3_value_type(argv[0]);
    // The model is empty both when it was left out and when it is NULL; argc tells the two apart
    // in the test below.
    const std::optional<QString> model = argc == 2 ? textOf(argv[1]) : std::nullopt;
    if (type == SQLITE_NULL || (argc == 2 && !model)) {
        sqlite3_result_null(context);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        if (model) {
            throw OracleError(
                QStringLiteral("ORA-01481: invalid number format model (number format models such as '%1' are not "
                               "supported; TO_CHAR(number) takes no format)")
                    .arg(*model));
        }
        // The dereference relies on textOf giving a value for each integer and real.
        resultText(context, *textOf(argv[0]));
        return;
    }
    const std::optional<QString> text = textOf(argv[0]);
    if (!model) {
        resultText(context, text.value_or(QString()));
        return;
    }
    const std::optional<OracleDate> date = storedDateOf(text);
    if (!date) {
        throw OracleError(QStringLiteral("ORA-01722: invalid number ('%1' is no date for TO_CHAR with format '%2')")
                              .arg(text.value_or(QString()), *model));
    }
    // The 1 is the position of the format argument, under which SQLite keeps the parsed format for
    // the next row.
    KeptFormat format(context, 1, *model);
    resultText(context, date->format(format.format()));
    // Comes after the format was used, because SQLite may free the state during this call.
    format.keep();
}

void oraToDate(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    requireArgumentCount(argc, 1, 2, "TO_DATE");
    const std::optional<QString> text = textOf(argv[0]);
    const std::optional<QString> model = argc == 2 ? textOf(argv[1]) : std::nullopt;
    if (!text || (argc == 2 && !model)) {
        sqlite3_result_null(context);
        return;
    }
    // Without a format the text must already be in the stored form; it is read and written back.
    if (!model) {
        const std::optional<OracleDate> date = OracleDate::fromStored(*text);
        if (!date) {
            throw OracleError(QStringLiteral("ORA-01861: literal does not match format string ('%1'; TO_DATE "
                                             "without a format takes 'YYYY-MM-DD HH24:MI:SS')")
                                  .arg(*text));
        }
        resultText(context, date->stored());
        return;
    }
    // Reads the clock copy that registerDialectFunctions attached to this function as its user
    // data.
    const TodayFunction clock = *static_cast<const TodayFunction*>(sqlite3_user_data(context));
    KeptFormat format(context, 1, *model);
    // The day is passed as a callable, so the clock is read only if the parser asks for it. This
    // must finish before keep gives the state away.
    resultText(context, OracleDate::parse(*text, format.format(), [&] { return format.today(clock); }).stored());
    format.keep();
}

void oraToNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<OracleNumber> number = numberOf(argv[0], "TO_NUMBER");
    if (!number) {
        sqlite3_result_null(context);
        return;
    }
    resultNumber(context, *number);
}

// Oracle divides as decimals (3/2 = 1.5) and refuses a zero divisor.
void oraDiv(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<OracleNumber> dividend = numberOf(argv[0], "'/'");
    const std::optional<OracleNumber> divisor = numberOf(argv[1], "'/'");
    if (!dividend || !divisor) {
        sqlite3_result_null(context);
        return;
    }
    if (divisor->isZero())
        throw OracleError(QStringLiteral("ORA-01476: divisor is equal to zero"));
    // An exact division stays in integers: 6/3 gives the integer 2, while 3/2 goes on to real
    // division and gives 1.5. Integers too large for a double thus keep all their digits. The
    // divisor -1 is left to the real branch because the smallest 64-bit integer divided by -1
    // overflows.
    if (dividend->isInteger && divisor->isInteger && divisor->integer != -1
        && dividend->integer % divisor->integer == 0) {
        sqlite3_result_int64(context, dividend->integer / divisor->integer);
        return;
    }
    resultNumber(context, OracleNumber::fromReal(dividend->toDouble() / divisor->toDouble()));
}

void oraLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    requireArgumentCount(argc, 2, 3, "LIKE");
    const std::optional<QString> text = textOf(argv[0]);
    const std::optional<QString> pattern = textOf(argv[1]);
    const std::optional<QString> escape = argc == 3 ? textOf(argv[2]) : std::nullopt;
    // A missing escape is allowed, but one given as NULL makes the result NULL, as a NULL text or
    // pattern does.
    if (!text || !pattern || (argc == 3 && !escape)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, oracle::oracleLike(*text, *pattern, escape) ? 1 : 0);
}

using FunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

// No C++ exception may cross into SQLite.
template <FunctionBody Body>
void guarded(sqlite3_context* context, int argc, sqlite3_value** argv) noexcept
{
    try {
        // The body is a template argument, so each function gets a wrapper of its own with the
        // plain signature SQLite expects.
        Body(context, argc, argv);
    } catch (const std::exception& error) {
        // SQLite copies the message, so it may outlive the exception; -1 tells it to read up to
        // the terminating zero.
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "unexpected failure in a dialect function", -1);
    }
}

struct Registration {
    const char* name;
    int argumentCount; // -1: checked by the function
    // Lets SQLite reuse a result for the same arguments within a statement. ORA_TO_DATE is
    // registered without it because its answer can depend on the clock.
    bool deterministic;
    FunctionBody body;
};

// Takes a void pointer because SQLite calls it when a function is replaced or removed or the
// connection closes.
void destroyClock(void* clock)
{
    delete static_cast<TodayFunction*>(clock);
}

// TO_DATE reads today's date when its text gives no year or month.
constexpr Registration registrations[] = {
    {"ORA_CONCAT", -1, true, guarded<oraConcat>},
    {"ORA_SUBSTR", -1, true, guarded<oraSubstr>},
    {"ORA_ROUND", -1, true, guarded<roundOrTrunc<true>>},
    {"ORA_TRUNC", -1, true, guarded<roundOrTrunc<false>>},
    {"ORA_TRIM", 1, true, guarded<oraTrim>},
    {"ORA_UPPER", 1, true, guarded<changeCase<true>>},
    {"ORA_LOWER", 1, true, guarded<changeCase<false>>},
    {"ORA_LENGTH", 1, true, guarded<oraLength>},
    {"ORA_TO_CHAR", -1, true, guarded<oraToChar>},
    {"ORA_TO_DATE", -1, false, guarded<oraToDate>},
    {"ORA_TO_NUMBER", 1, true, guarded<oraToNumber>},
    {"ORA_DIV", 2, true, guarded<oraDiv>},
    {"ORA_LIKE", -1, true, guarded<oraLike>},
};

} // namespace

void registerDialectFunctions(sqlite3* db, TodayFunction today)
{
    if (!db)
        throw DialectRegistrationError(QStringLiteral("no SQLite connection to register the dialect functions on"));
    // With this setting off, an unknown name in double quotes in a query is an error and no longer
    // passes as a string literal. It applies to the whole connection.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr)) != SQLITE_OK) {
        throw DialectRegistrationError(QStringLiteral("SQLite refused to turn off double-quoted strings: %1")
                                           .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    for (const Registration& function : registrations) {
        const int flags = SQLITE_UTF8 | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Every function gets the clock; SQLite frees each copy with its function.
        auto* clock = new TodayFunction(today != nullptr ? today : &localToday);
        // SQLite owns the clock from here on and calls destroyClock even when the registration
        // fails, so the error branch must not delete it.
        const int rc = sqlite3_create_function_v2(db, function.name, function.argumentCount, flags, clock,
                                                  function.body, nullptr, nullptr, &destroyClock);
        // A failure ends the loop by throwing; functions registered before it stay on the
        // connection.
        if (rc != SQLITE_OK) {
            throw DialectRegistrationError(
                QStringLiteral("SQLite refused the function %1: %2")
                    .arg(QLatin1String(function.name), QString::fromUtf8(sqlite3_errmsg(db))));
        }
    }
}

} // namespace hostdb
