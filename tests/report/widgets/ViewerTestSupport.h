#pragma once

#include "report/model/Band.h"
#include "report/model/DataText.h"
#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"
#include "report/widgets/ReportViewer.h"

#include <QCoreApplication>

#include <functional>

namespace viewer_test {

// A portrait A4 report whose detail band is 50 mm tall: five rows fit inside the margins
// (284.3 mm), so `rowCount` rows make ceil(rowCount / 5) pages. Each row prints "Linha <n>".
struct SmallReport {
    explicit SmallReport(int rowCount) : rows(QStringLiteral("rows"), {QStringLiteral("LINHA")})
    {
        for (int row = 1; row <= rowCount; ++row)
            rows.addRow({QStringLiteral("Linha %1").arg(row)});
        report.setPipeline(&rows);

        report::Band& detail = report.addBand(report::BandKind::Detail, QStringLiteral("detail"), 50);
        auto& text = detail.add<report::DataText>(QStringLiteral("linha"));
        text.setField(QStringLiteral("LINHA"));
        text.setGeometry(0, 5, 100, 6);
    }

    report::MemoryPipeline rows;
    report::Report report{QStringLiteral("Teste")};
};

// Lets the event loop run until `done` holds, at most `passes` times; the viewer generates
// one page per pass.
inline bool processEventsUntil(const std::function<bool()>& done, int passes = 1000)
{
    for (int pass = 0; pass < passes && !done(); ++pass)
        QCoreApplication::processEvents();
    return done();
}

inline bool finishGeneration(const report::ReportViewer& viewer)
{
    return processEventsUntil([&viewer] { return !viewer.isGenerating(); });
}

} // namespace viewer_test
