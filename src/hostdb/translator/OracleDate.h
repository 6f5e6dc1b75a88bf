#pragma once

#include <QString>

#include <optional>

namespace hostdb::oracle {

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

    // TO_CHAR and TO_DATE with a format model of DD, MM, YYYY, YY, HH24, HH12, HH, MI, SS,
    // AM/PM, FM, punctuation and "quoted text"; other elements raise ORA-01821. Parsing takes
    // what Oracle takes (one or two digits for DD, missing trailing elements) and raises the
    // ORA- error Oracle raises for what it refuses. `today` gives the year and month a format
    // without them takes.
    QString format(const QString& model) const;
    static OracleDate parse(const QString& text, const QString& model, const OracleDate& today);

    // TRUNC and ROUND of a date to a unit ('DD' when none: midnight; 'MM', 'YYYY', 'HH24', 'MI').
    OracleDate truncated(const QString& unit) const;
    OracleDate rounded(const QString& unit) const;

    static int daysInMonth(int year, int month);
};

} // namespace hostdb::oracle
