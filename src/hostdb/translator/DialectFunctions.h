#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

struct sqlite3;

namespace hostdb {

// SQLite refused to take the dialect functions on a connection.
class DialectRegistrationError : public std::runtime_error {
public:
    explicit DialectRegistrationError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {}

    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// Registers on one SQLite connection the helper functions that translated statements call
// (Oracle ROUND, SUBSTR, TO_CHAR, TO_DATE, concatenation with null, and so on), and turns
// off SQLite's reading of an unknown "name" as a string, so that a misspelt quoted column
// fails as it does on Oracle. Throws DialectRegistrationError when SQLite refuses a
// registration.
//
// The functions raise an SQLite error with Oracle's code and text for input Oracle refuses:
// a date that does not fit its format (ORA-01858 and the like), a division by zero
// (ORA-01476), text that is no number (ORA-01722).
//
// `today` is the local date TO_DATE takes a missing year or month from (QDate::currentDate
// when null); it is read at most once per statement.
using TodayFunction = QDate (*)();
void registerDialectFunctions(sqlite3* db, TodayFunction today = nullptr);

} // namespace hostdb
