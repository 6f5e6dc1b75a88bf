/*
 * Copies the line list out of its query into plain values, so that lookups and messages no longer
 * depend on the query's position. read() fills the list once, and lineOf() searches it by id.
 */
#include "r01/ProductionLines.h"

#include "r01/CsvWriter.h"
#include "r01/ToolError.h"

#include "dac/Field.h"
#include "dac/Query.h"

#include <QStringList>

namespace r01tool {

ProductionLines ProductionLines::read(dac::Query& lineList)
{
    ProductionLines list;
    for (lineList.first(); !lineList.eof(); lineList.next()) {
        list.lines_.append({lineList.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asDouble(),
                            lineList.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDouble(),
                            lineList.fieldByName(QStringLiteral("DESCRICAO")).asString()});
    }
    return list;
}

QString ProductionLines::describe(const Line& line)
{
    return QStringLiteral("%1  company %2  %3")
        .arg(CsvWriter::formatNumber(line.id), CsvWriter::formatNumber(line.company), line.description);
}

// The reference points into this object's list and is valid only while the object lives. Ids are
// compared for exact equality.
const ProductionLines::Line& ProductionLines::lineOf(double id) const
{
    // Descriptions gather during the search, so a miss has passed every line and can name them
    // all; an empty list gives "none".
    QStringList known;
    for (const Line& line : lines_) {
        if (line.id == id)
            return line;
        known.append(describe(line));
    }
    throw ToolError(QStringLiteral("--line: production line %1 is not in the line list; the lines are: %2")
                        .arg(CsvWriter::formatNumber(id),
                             known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral("; "))));
}

} // namespace r01tool
