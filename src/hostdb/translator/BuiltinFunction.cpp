/*
 * Holds the fixed table of Oracle functions the dialect knows and looks them up by name. Each row
 * gives the argument limits, the kind of function, how the call is written for SQLite and the rule
 * for its result type. Rows written as a call name either a function of SQLite itself, such as
 * COALESCE for NVL, or an ORA_ function that DialectFunctions.cpp registers, so those names must
 * match there. Rows written as CASE have no SQLite name.
 */
#include "hostdb/translator/BuiltinFunction.h"

#include <array>

namespace hostdb::oracle {

namespace {

using Kind = BuiltinFunction::Kind;
using Writing = BuiltinFunction::Writing;
using Type = BuiltinFunction::ResultType;

// Oracle allows at most 255 arguments to DECODE.
constexpr std::array builtins{
    BuiltinFunction{"DECODE", 3, 255, Kind::Scalar, Writing::DecodeAsCase, nullptr, Type::FirstNonNullDecodeResult},
    BuiltinFunction{"NVL", 2, 2, Kind::Scalar, Writing::Call, "COALESCE", Type::FirstNonNullArgument},
    BuiltinFunction{"NVL2", 3, 3, Kind::Scalar, Writing::Nvl2AsCase, nullptr, Type::FirstNonNullAfterFirst},
    BuiltinFunction{"SUBSTR", 2, 3, Kind::Scalar, Writing::Call, "ORA_SUBSTR", Type::Varchar2},
    BuiltinFunction{"ROUND", 1, 2, Kind::Scalar, Writing::Call, "ORA_ROUND", Type::DateOrNumber},
    BuiltinFunction{"TRUNC", 1, 2, Kind::Scalar, Writing::Call, "ORA_TRUNC", Type::DateOrNumber},
    BuiltinFunction{"TRIM", 1, 1, Kind::Scalar, Writing::Call, "ORA_TRIM", Type::Varchar2},
    BuiltinFunction{"UPPER", 1, 1, Kind::Scalar, Writing::Call, "ORA_UPPER", Type::Varchar2},
    BuiltinFunction{"LOWER", 1, 1, Kind::Scalar, Writing::Call, "ORA_LOWER", Type::Varchar2},
    BuiltinFunction{"LENGTH", 1, 1, Kind::Scalar, Writing::Call, "ORA_LENGTH", Type::Number},
    BuiltinFunction{"TO_CHAR", 1, 2, Kind::Scalar, Writing::Call, "ORA_TO_CHAR", Type::Varchar2},
    BuiltinFunction{"TO_DATE", 1, 2, Kind::Scalar, Writing::Call, "ORA_TO_DATE", Type::Date},
    BuiltinFunction{"TO_NUMBER", 1, 1, Kind::Scalar, Writing::Call, "ORA_TO_NUMBER", Type::Number},
    BuiltinFunction{"COUNT", 1, 1, Kind::Aggregate, Writing::Call, "COUNT", Type::Number},
    BuiltinFunction{"SUM", 1, 1, Kind::Aggregate, Writing::Call, "SUM", Type::Number},
    BuiltinFunction{"MAX", 1, 1, Kind::Aggregate, Writing::Call, "MAX", Type::FirstArgumentBaseType},
    BuiltinFunction{"MIN", 1, 1, Kind::Aggregate, Writing::Call, "MIN", Type::FirstArgumentBaseType},
    BuiltinFunction{"AVG", 1, 1, Kind::Aggregate, Writing::Call, "AVG", Type::Number},
    BuiltinFunction{"ROW_NUMBER", 0, 0, Kind::Ranking, Writing::Call, "ROW_NUMBER", Type::Number},
    BuiltinFunction{"RANK", 0, 0, Kind::Ranking, Writing::Call, "RANK", Type::Number},
    BuiltinFunction{"DENSE_RANK", 0, 0, Kind::Ranking, Writing::Call, "DENSE_RANK", Type::Number},
};

} // namespace

// Scans the table from the start and compares exactly, so the caller must pass the name in upper
// case: "NVL" is found, "nvl" is not. The returned pointer refers to the constant table and stays
// valid for the whole program.
const BuiltinFunction* BuiltinFunction::find(const QString& upperName)
{
    for (const BuiltinFunction& function : builtins) {
        if (upperName == QLatin1String(function.name))
            return &function;
    }
    return nullptr;
}

// The span views the same constant table, so nothing is copied or owned by the caller.
std::span<const BuiltinFunction> BuiltinFunction::all()
{
    return builtins;
}

} // namespace hostdb::oracle
