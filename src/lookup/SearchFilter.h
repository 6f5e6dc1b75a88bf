#pragma once

#include "lookup/SearchCase.h"
#include "lookup/SearchPredicate.h"

#include <QString>

namespace lookup {

// The filter line of a search: "WHERE <column expression> <comparison>", with the value to bind.
struct SearchFilter {
    QString line;
    QString value;

    // The column between double quotes (inside the database's Upper or Lower for the two case
    // options) and the search text converted by the same letter rules.
    static SearchFilter build(const QString& column, SearchCase letterCase, const QString& operador,
                              const QString& text);
};

} // namespace lookup
