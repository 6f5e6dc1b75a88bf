// The CSV text `r01 pdf` reads: receiving rows, then the two legends.
#include "report/model/ReportError.h"
#include "reports/r01/CsvLegends.h"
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
        r01::CsvLegends::fromText(QStringLiteral("fuzz.csv"), text);
    } catch (const report::ReportError&) {
    }
    return 0;
}
