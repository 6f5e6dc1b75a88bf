/*
 * Finds fields by name with a linear scan that ignores case, so the first of two fields with the
 * same name wins. The pointers and references returned point into the vector, and append() or
 * clear() can leave them dangling.
 */
#include "dac/FieldSet.h"

#include "dac/DatabaseError.h"

#include <QStringList>

namespace dac {

int FieldSet::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

FieldDef* FieldSet::find(const QString& name)
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &at(index);
}

FieldDef& FieldSet::byName(const QString& name)
{
    const int index = indexOf(name);
    if (index < 0) {
        QStringList names;
        for (const FieldDef& field : fields_)
            names << field.name;
        const QString known = names.isEmpty() ? QStringLiteral("the dataset has no fields")
                                              : QStringLiteral("the dataset has ") + names.join(QStringLiteral(", "));
        throw DatabaseError(QString(), QStringLiteral("Field '%1' not found (%2)").arg(name, known));
    }
    return at(index);
}

const FieldDef& FieldSet::byName(const QString& name) const
{
    // The cast only shares the lookup and its error text: the other overload changes nothing, and
    // the result is const again.
    return const_cast<FieldSet*>(this)->byName(name);
}

} // namespace dac
