#include "hostdb/translator/BuiltinFunction.h"

#include <array>

namespace hostdb::oracle {

namespace {

using Kind = BuiltinFunction::Kind;

// Oracle allows at most 255 arguments to DECODE.
constexpr std::array builtins{
    BuiltinFunction{"DECODE", 3, 255, Kind::Scalar, nullptr},
    BuiltinFunction{"NVL", 2, 2, Kind::Scalar, "COALESCE"},
    BuiltinFunction{"NVL2", 3, 3, Kind::Scalar, nullptr},
    BuiltinFunction{"SUBSTR", 2, 3, Kind::Scalar, "ORA_SUBSTR"},
    BuiltinFunction{"ROUND", 1, 2, Kind::Scalar, "ORA_ROUND"},
    BuiltinFunction{"TRUNC", 1, 2, Kind::Scalar, "ORA_TRUNC"},
    BuiltinFunction{"TRIM", 1, 1, Kind::Scalar, "ORA_TRIM"},
    BuiltinFunction{"UPPER", 1, 1, Kind::Scalar, "ORA_UPPER"},
    BuiltinFunction{"LOWER", 1, 1, Kind::Scalar, "ORA_LOWER"},
    BuiltinFunction{"LENGTH", 1, 1, Kind::Scalar, "ORA_LENGTH"},
    BuiltinFunction{"TO_CHAR", 1, 2, Kind::Scalar, "ORA_TO_CHAR"},
    BuiltinFunction{"TO_DATE", 1, 2, Kind::Scalar, "ORA_TO_DATE"},
    BuiltinFunction{"TO_NUMBER", 1, 1, Kind::Scalar, "ORA_TO_NUMBER"},
    BuiltinFunction{"COUNT", 1, 1, Kind::Aggregate, "COUNT"},
    BuiltinFunction{"SUM", 1, 1, Kind::Aggregate, "SUM"},
    BuiltinFunction{"MAX", 1, 1, Kind::Aggregate, "MAX"},
    BuiltinFunction{"MIN", 1, 1, Kind::Aggregate, "MIN"},
    BuiltinFunction{"AVG", 1, 1, Kind::Aggregate, "AVG"},
    BuiltinFunction{"ROW_NUMBER", 0, 0, Kind::Ranking, "ROW_NUMBER"},
    BuiltinFunction{"RANK", 0, 0, Kind::Ranking, "RANK"},
    BuiltinFunction{"DENSE_RANK", 0, 0, Kind::Ranking, "DENSE_RANK"},
};

} // namespace

const BuiltinFunction* BuiltinFunction::find(const QString& upperName)
{
    for (const BuiltinFunction& function : builtins) {
        if (upperName == QLatin1String(function.name))
            return &function;
    }
    return nullptr;
}

} // namespace hostdb::oracle
