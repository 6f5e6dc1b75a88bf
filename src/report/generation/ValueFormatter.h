#pragma once

#include "report/model/DateTimeText.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace report {

// How field values and totals become text, with the workstation's locale (QLocale's default).
//
// Without a display format: null prints nothing; a date prints with the date pattern of
// DateTimeText, a time with its time pattern, a date-time with both (the date alone when the time
// is midnight); numbers print without group separators, whole numbers without decimals, others
// with up to 15 significant digits.
//
// A display format is a Qt date/time format ("dd/MM/yyyy") for dates and times, and a number
// pattern for numbers: digits after the '.' give the decimals, a ',' asks for group separators
// ("#,##0.00"). Any other value prints as text.
class ValueFormatter {
public:
    static QString format(const QVariant& value, const QString& displayFormat = QString(),
                          const DateTimeText& dateTimeText = {});
    static QString formatNumber(double value, const QString& displayFormat = QString());
    static QString formatDateTime(const QDateTime& value, const QString& displayFormat = QString(),
                                  const DateTimeText& dateTimeText = {});
    static QString formatDate(const QDate& value, const QString& displayFormat = QString(),
                              const DateTimeText& dateTimeText = {});
    static QString formatTime(const QTime& value, const QString& displayFormat = QString(),
                              const DateTimeText& dateTimeText = {});

    // A number, a date or a time, typed or as text that is a number ("0123", "-4,5"): values whose
    // text is wrong as soon as a character is missing.
    static bool isNumberDateOrTime(const QVariant& value);
};

} // namespace report
