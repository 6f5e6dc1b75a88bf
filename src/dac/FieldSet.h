#pragma once

#include "dac/FieldType.h"
#include "dac/ProviderFlags.h"

#include <QString>

#include <vector>

namespace dac {

// The definition of one field of a dataset: its name as the statement names it, its type after
// the type map, the update provider's flags (inserts, updates and the row's location by
// default) and whether a value is required before a row is posted.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    ProviderFlags providerFlags = ProviderFlags(pfInUpdate) | pfInWhere;
    bool required = false;
};

// The fields of a dataset, in the statement's column order.
class FieldSet {
public:
    FieldSet() = default;
    explicit FieldSet(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

    int count() const { return static_cast<int>(fields_.size()); }
    FieldDef& at(int index) { return fields_.at(static_cast<std::size_t>(index)); }
    const FieldDef& at(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    void append(FieldDef field) { fields_.push_back(std::move(field)); }
    void clear() { fields_.clear(); }

    // -1 when no field has that name; names compare without regard to case.
    int indexOf(const QString& name) const;
    FieldDef* find(const QString& name);
    // Throws DatabaseError "Field 'NAME' not found (the dataset has A, B)" when no field has
    // that name.
    FieldDef& byName(const QString& name);
    const FieldDef& byName(const QString& name) const;

private:
    std::vector<FieldDef> fields_;
};

} // namespace dac
