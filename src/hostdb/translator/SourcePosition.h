#pragma once

#include <QString>

namespace hostdb::oracle {

// Where a token starts in the statement text, both counted from 1.
struct SourcePosition {
    int line = 1;
    int column = 1;

    QString toString() const { return QStringLiteral("%1:%2").arg(line).arg(column); }
};

} // namespace hostdb::oracle
