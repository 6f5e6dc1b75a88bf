#pragma once

#include <QString>

namespace hostdb::oracle {

// The Oracle functions the dialect accepts without a schema, and how each reaches SQLite.
struct BuiltinFunction {
    enum class Kind {
        Scalar,     // no OVER
        Aggregate,  // with or without OVER; DISTINCT allowed
        Ranking,    // OVER required, no arguments
    };

    const char* name;
    int minArgs;
    int maxArgs;
    Kind kind;
    // The SQLite function called with the same arguments, or null when the emitter writes the
    // construct itself (DECODE, NVL2).
    const char* sqliteName;

    // Null for a name the dialect does not cover.
    static const BuiltinFunction* find(const QString& upperName);
};

} // namespace hostdb::oracle
