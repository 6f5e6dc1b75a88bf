/*
 * Decides from seed, scale, line and date whether a line works and how many lots it gets. Each
 * random answer comes from a generator derived on the spot, so calls may come in any order and be
 * repeated without changing the result.
 */
#include "hostdb/demo/DemoCalendar.h"

#include "hostdb/demo/DemoRandom.h"

#include <algorithm>
#include <cmath>

namespace hostdb::demo {

namespace {

enum StreamTag : std::uint64_t { kDayOffStream = 11, kVolumeStream = 12 };
constexpr int kBusiestLineId = 1;

} // namespace

QDate DemoCalendar::lastDay()
{
    return QDate(2025, 5, 30);
}

DemoCalendar::DemoCalendar(std::uint64_t seed, double scale) : seed_(seed)
{
    const int days = std::max(1, static_cast<int>(std::lround(kDaysAtScaleOne * scale)));
    // Both ends count: 91 days put the first on 2025-03-01, and a single day makes it the last day
    // itself.
    firstDay_ = lastDay().addDays(1 - days);
}

bool DemoCalendar::isBusyDay(const DemoLine& line, const QDate& date)
{
    return line.id == kBusiestLineId && date == lastDay();
}

bool DemoCalendar::isSlaughterDay(const DemoLine& line, const QDate& date) const
{
    if (line.volume <= 0 || date < firstDay_ || date > lastDay())
        return false;
    // Comes before the weekday test and the day-off draw, so neither can cancel the busy day.
    if (isBusyDay(line, date))
        return true;
    const int weekday = date.dayOfWeek();
    if (weekday == Qt::Sunday || (weekday == Qt::Saturday && !line.saturdays))
        return false;
    DemoRandom random = DemoRandom::derived(
        seed_, {kDayOffStream, static_cast<std::uint64_t>(line.id), static_cast<std::uint64_t>(date.toJulianDay())});
    return !random.chance(0.04);
}

int DemoCalendar::lotCount(const DemoLine& line, const QDate& date) const
{
    if (isBusyDay(line, date))
        return kBusyDayLots;
    DemoRandom random = DemoRandom::derived(
        seed_, {kVolumeStream, static_cast<std::uint64_t>(line.id), static_cast<std::uint64_t>(date.toJulianDay())});
    // Saturdays are half days.
    const double share = date.dayOfWeek() == Qt::Saturday ? 0.5 : 1.0;
    // Volume 1 and a draw of 31 on a Saturday give 15.5, so 16 lots.
    return std::max(3, static_cast<int>(std::lround(line.volume * share * random.between(28, kBusyDayLots - 2))));
}

} // namespace hostdb::demo
