#include "lookup/ColumnValueOrder.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace lookup {

namespace {

bool isEmpty(const ColumnValueOrder::Value& value)
{
    return value.raw.isNull() || value.text.isEmpty();
}

// Below zero, zero or above zero as `a` comes before, with or after `b` by value; zero for text.
int byValue(const QVariant& a, const QVariant& b, dac::FieldType type)
{
    if (dac::isNumeric(type)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (type == dac::FieldType::DateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return 0;
}

struct Keyed {
    ColumnValueOrder::Value value;
    QCollatorSortKey key;
};

} // namespace

void ColumnValueOrder::sort(std::vector<Value>& values, dac::FieldType type)
{
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setNumericMode(true);
    // Sort keys once per value: comparing them is far cheaper than collating each pair.
    std::vector<Keyed> keyed;
    keyed.reserve(values.size());
    for (Value& value : values) {
        QCollatorSortKey key = collator.sortKey(value.text);
        keyed.push_back(Keyed{std::move(value), std::move(key)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [type](const Keyed& a, const Keyed& b) {
        if (isEmpty(a.value) != isEmpty(b.value))
            return isEmpty(a.value);
        if (const int order = byValue(a.value.raw, b.value.raw, type); order != 0)
            return order < 0;
        return a.key.compare(b.key) < 0;
    });
    values.clear();
    for (Keyed& entry : keyed)
        values.push_back(std::move(entry.value));
}

} // namespace lookup
