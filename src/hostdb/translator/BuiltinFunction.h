#pragma once

#include <QString>

#include <span>

namespace hostdb::oracle {

// The Oracle functions the dialect accepts without a schema: their arguments, how each reaches
// SQLite and the Oracle type of its result.
struct BuiltinFunction {
    enum class Kind {
        Scalar, // no OVER
        Aggregate, // with or without OVER; DISTINCT allowed
        Ranking, // OVER required, no arguments
    };

    // How a call is written for SQLite.
    enum class Writing {
        Call, // `sqliteName` with the same arguments (DISTINCT, * and OVER as written)
        DecodeAsCase, // CASE WHEN x IS s THEN r ... ELSE d END: NULL matches NULL
        Nvl2AsCase, // CASE WHEN a IS NOT NULL THEN b ELSE c END
    };

    // The Oracle type of a call's result, or the rule that finds it from the arguments' types.
    enum class ResultType {
        Number,
        Varchar2,
        Date,
        DateOrNumber, // a DATE for a DATE first argument, else a NUMBER (ROUND, TRUNC)
        FirstArgumentBaseType, // the first argument's declared type without its size (MAX, MIN)
        FirstNonNullArgument, // of all arguments, the first that is not NULL (NVL)
        FirstNonNullAfterFirst, // of the arguments after the first, the first not NULL (NVL2)
        FirstNonNullDecodeResult, // of the results and the default, the first not NULL (DECODE)
    };

    const char* name;
    int minArgs;
    int maxArgs;
    Kind kind;
    Writing writing;
    // The SQLite function a Writing::Call calls; null for the other writings.
    const char* sqliteName;
    ResultType resultType;

    // Null for a name the dialect does not cover.
    static const BuiltinFunction* find(const QString& upperName);
    static std::span<const BuiltinFunction> all();
};

} // namespace hostdb::oracle
