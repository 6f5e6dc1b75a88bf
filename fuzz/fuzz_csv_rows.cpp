// The CSV text `r01 pdf` reads: receiving rows, then the two legends. The rows go both ways the
// module reads them: whole (CsvRows) and one at a time up to the legends (CsvRowStream), read
// twice as a report's first() does.
#include "report/model/ReportError.h"
#include "reports/r01/CsvLegends.h"
#include "reports/r01/CsvRowStream.h"
#include "reports/r01/CsvRows.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        r01::CsvRows::fromText(QStringLiteral("fuzz.csv"), r01::CsvLegends::textBeforeLegends(text),
                               r01::CsvRows::r01Types());
    } catch (const report::ReportError&) {
    }
    try {
        r01::CsvRowStream stream(QStringLiteral("fuzz.csv"), text, r01::CsvRows::r01Types(), {},
                                 &r01::CsvLegends::isSectionLine);
        for (int pass = 0; pass < 2; ++pass) {
            for (stream.first(); !stream.eof(); stream.next())
                stream.value(0);
        }
    } catch (const report::ReportError&) {
    }
    try {
        r01::CsvLegends::fromText(QStringLiteral("fuzz.csv"), text);
    } catch (const report::ReportError&) {
    }
    return 0;
}
