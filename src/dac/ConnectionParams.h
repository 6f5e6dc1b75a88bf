#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace dac {

// Named connection parameters, in the order they were first set. Names are compared without
// regard to case ("Database", "User_Name", "Password", and extras such as "DEFAULT COMPANY").
class ConnectionParams {
public:
    void set(const QString& name, const QString& value);
    void remove(const QString& name);
    std::optional<QString> find(const QString& name) const;
    QString value(const QString& name) const; // empty when absent
    bool contains(const QString& name) const { return find(name).has_value(); }
    const std::vector<std::pair<QString, QString>>& items() const { return items_; }

private:
    std::vector<std::pair<QString, QString>> items_;
};

inline constexpr auto kDatabase = "Database";
inline constexpr auto kUserName = "User_Name";
inline constexpr auto kPassword = "Password";

} // namespace dac
