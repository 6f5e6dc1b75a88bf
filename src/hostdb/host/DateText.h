#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hostdb {

// Dates are stored as 'YYYY-MM-DD HH:MM:SS' text, so they sort and compare as text.
QString toDateText(const QDateTime& value);
QString toDateText(const QDate& value); // midnight

// Accepts 'YYYY-MM-DD HH:MM:SS', 'YYYY-MM-DD HH:MM' and 'YYYY-MM-DD'; nothing else.
std::optional<QDateTime> parseDateText(const QString& text);

} // namespace hostdb
