#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The connection parameter text the host hands to DBSyncXE: NAME=VALUE lines ended by CR LF,
// a lone CR or a lone LF. The name is everything before the first "=" (blanks included) and
// is compared without regard to case; the value is everything after it, unchanged. The first
// line carrying a name counts; a name no line carries has an empty value.
class ConnectionText {
public:
    static constexpr auto kServerName = "SERVER NAME";
    static constexpr auto kUserName = "USER NAME";
    static constexpr auto kPassword = "PASSWORD";
    static constexpr auto kDefaultCompany = "DEFAULT COMPANY";

    explicit ConnectionText(const QString& text);

    QString value(const QString& name) const;

private:
    QStringList lines_;
};

} // namespace data
