#pragma once

#include "hostdb/demo/DemoMasterData.h"

#include <QDate>

#include <cstdint>
#include <vector>

namespace hostdb::demo {

// Which days each line slaughters. History runs back from a fixed last day, so a seed always
// gives the same dates; the scale stretches the history, never a day's volume.
class DemoCalendar {
public:
    // 2025-05-30, a Friday: the busy day of the busiest line.
    static QDate lastDay();
    // Calendar days of history at scale 1 (thirteen weeks).
    static constexpr int kDaysAtScaleOne = 91;
    // Lots of the busiest line on its busy day.
    static constexpr int kBusyDayLots = 44;

    DemoCalendar(std::uint64_t seed, double scale);

    QDate firstDay() const { return firstDay_; }
    // Whether the line slaughters on the date: weekdays (and Saturdays for some lines), with a
    // rare day off; the busiest line always works its last day.
    bool isSlaughterDay(const DemoLine& line, const QDate& date) const;
    // The lots of one line on one of its slaughter days.
    int lotCount(const DemoLine& line, const QDate& date) const;
    static bool isBusyDay(const DemoLine& line, const QDate& date);

private:
    std::uint64_t seed_;
    QDate firstDay_;
};

} // namespace hostdb::demo
