/*
 * Stores connection parameters as name and value pairs, searched linearly with case ignored. set()
 * overwrites a match before it would append, so a name is held once and find() can stop at the
 * first match.
 */
#include "dac/ConnectionParams.h"

#include <algorithm>

namespace dac {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void ConnectionParams::set(const QString& name, const QString& value)
{
    for (auto& item : items_) {
        if (sameName(item.first, name)) {
            // Only the value changes; the entry keeps its place and the spelling it was first
            // stored with.
            item.second = value;
            return;
        }
    }
    items_.emplace_back(name, value);
}

void ConnectionParams::remove(const QString& name)
{
    std::erase_if(items_, [&](const auto& item) { return sameName(item.first, name); });
}

std::optional<QString> ConnectionParams::find(const QString& name) const
{
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return sameName(item.first, name); });
    if (it == items_.end())
        return std::nullopt;
    return it->second;
}

QString ConnectionParams::value(const QString& name) const
{
    // An absent name reads as a null string; find() tells it apart from a stored empty value.
    return find(name).value_or(QString());
}

} // namespace dac
