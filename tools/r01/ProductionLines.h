#pragma once

#include <QList>
#include <QString>

namespace dac {
class Query;
}

namespace r01tool {

// The production lines of the report window's line list (Q_LinhaProducao, in its order): the
// ids --line takes, each with its company and description. `r01 lines` prints them and an
// unknown --line names them, both through describe().
class ProductionLines {
public:
    struct Line {
        double id = 0;
        double company = 0;
        QString description;
    };

    // Reads the open line list from its first row.
    static ProductionLines read(dac::Query& lineList);

    const QList<Line>& lines() const { return lines_; }
    // "10  company 1  Bovinos": the id, its company and its description.
    static QString describe(const Line& line);
    // The line of the id; throws ToolError naming every line when the list lacks it.
    const Line& lineOf(double id) const;
    double companyOf(double id) const { return lineOf(id).company; }

private:
    QList<Line> lines_;
};

} // namespace r01tool
