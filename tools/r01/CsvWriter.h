#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QIODevice;

namespace dac {
class Query;
}

namespace r01tool {

// Writes rows as CSV (RFC 4180: fields with a comma, a double quote or a line break are quoted,
// quotes doubled, records end with CR LF), UTF-8. Values are written so that another program
// reads them back unchanged: numbers with "." and no grouping, integral values without a
// fraction, date-times as YYYY-MM-DD HH:MM:SS, null as an empty field, binary as base64.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice& device) : device_(device) {}

    void writeRecord(const QStringList& fields);
    void writeValues(const std::vector<QVariant>& values);
    // The column names, then every row from the query's first; returns the number of rows.
    int writeQuery(dac::Query& query);

    static QString formatValue(const QVariant& value);
    static QString formatNumber(double value);
    static QString quoteField(const QString& field);

private:
    QIODevice& device_;
};

} // namespace r01tool
