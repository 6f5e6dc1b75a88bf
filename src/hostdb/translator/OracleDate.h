#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace hostdb::oracle {

// A TO_CHAR and TO_DATE format model of DD, MM, YYYY, YY, HH24, HH12, HH, MI, SS, AM/PM, FM,
// punctuation and "quoted text", read once so that many values can use it. Other elements
// raise ORA-01821.
class DateFormat {
public:
    explicit DateFormat(const QString& model);

    const QString& model() const { return model_; }

private:
    friend struct OracleDate;

    enum class Element { Literal, Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second, Meridian, FillMode };
    struct Item {
        Element element;
        QString literal; // Literal: the text; Meridian: the spelling, for its letter case
    };

    QString model_;
    std::vector<Item> items_;
};

// An Oracle DATE: year to second. The host database stores it as 'YYYY-MM-DD HH:MM:SS' text.
struct OracleDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The stored form, also 'YYYY-MM-DD' alone or with a 'T' before the time; null otherwise.
    static std::optional<OracleDate> fromStored(const QString& text);
    QString stored() const;

    // TO_CHAR and TO_DATE. Parsing takes what Oracle takes (one or two digits for DD, missing
    // trailing elements) and raises the ORA- error Oracle raises for what it refuses. `today` is
    // asked, once at most, only for a year or month the text does not give or the century of YY.
    QString format(const DateFormat& format) const;
    static OracleDate parse(const QString& text, const DateFormat& format, const std::function<OracleDate()>& today);

    // TRUNC and ROUND of a date to a unit ('DD' when none: midnight; 'MM', 'YYYY', 'HH24', 'MI').
    OracleDate truncated(const QString& unit) const;
    OracleDate rounded(const QString& unit) const;

    static int daysInMonth(int year, int month);
};

} // namespace hostdb::oracle
