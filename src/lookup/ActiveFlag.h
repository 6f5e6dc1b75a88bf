#pragma once

#include <QString>

namespace lookup {

// The multi-select dialog's filter on an active-flag column (1 active, 0 inactive).
class ActiveFlag {
public:
    static constexpr auto kGuessedName = "ATIVO";

    // The column to filter on: `nomeCampoAtivo` when given, otherwise "ATIVO" when the
    // statement's upper-case text mentions it anywhere, otherwise none (empty).
    static QString columnFor(const QString& nomeCampoAtivo, const QString& sql);

    // The line appended after the filter: "AND "NAME" = 1" for active rows only, "... = 0"
    // for inactive rows only, empty for both. The name is upper-cased, as the database folds
    // an unquoted name, and quoted so that it can only ever name a column. Neither checked is
    // refused by the caller before it gets here.
    static QString line(const QString& column, bool ativos, bool inativos);
};

} // namespace lookup
