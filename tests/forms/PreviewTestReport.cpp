/*
 * Builds the report that the preview tests show, with its rows held in memory. The constructor
 * fills the rows, connects them to the report and lays out header, detail and footer bands. Two
 * before-print handlers share a row counter: the report's handler resets it for each run, and the
 * detail's advances it and can raise the requested error.
 */
#include "PreviewTestReport.h"

#include "report/model/DataText.h"
#include "report/model/Label.h"
#include "report/model/ReportError.h"
#include "report/model/Shape.h"
#include "report/model/SystemVariable.h"

namespace forms::test {

PreviewTestReport::PreviewTestReport(int rowCount)
    : rows(QStringLiteral("rows"), {QStringLiteral("LINHA"), QStringLiteral("LOTE"), QStringLiteral("ANIMAIS")})
    , report(QStringLiteral("Teste da visualização"))
{
    // Ten rows share a lot: row 31 gives 30 / 10 + 1 = 4, and so does row 40, while row 41 starts
    // lot 5.
    for (int row = 1; row <= rowCount; ++row)
        rows.addRow({QStringLiteral("Linha %1").arg(row), QStringLiteral("Lote %1").arg((row - 1) / 10 + 1), row % 37});
    report.setPipeline(&rows);
    report.settings().orientation = QPageLayout::Landscape;
    report.settings().margins = QMarginsF(10, 10, 10, 10);
    // Resetting the counter makes the failing row relative to the current run, so a second showing
    // fails at the same row.
    report.setBeforePrint([this] {
        ++generations;
        rowNumber_ = 0;
    });

    // 190 mm of printable height: header 20 + 25 rows of 6.3 + footer 10 leave no room for a 26th.
    report::Band& header = report.addBand(report::BandKind::PageHeader, QStringLiteral("header"), 20);
    auto& title = header.add<report::Label>(QStringLiteral("title"));
    title.setText(QStringLiteral("Relatório de teste da visualização"));
    title.setFont({QStringLiteral("Arial"), 14, true});
    title.setGeometry(0, 3, 200, 9);
    auto& rule = header.add<report::Shape>(QStringLiteral("rule"));
    rule.setFill(Qt::black);
    rule.setGeometry(0, 16, 277, 0.6);

    // 25 rows take 157.5 mm, 187.5 with header and footer, and the 2.5 left are less than a row.
    // Changing a height can break kRowsPerPage.
    report::Band& detail = report.addBand(report::BandKind::Detail, QStringLiteral("detail"), 6.3);
    detail.setBeforePrint([this] {
        ++rowNumber_;
        if (failAtRow > 0 && rowNumber_ == failAtRow)
            throw report::ReportError(QStringLiteral("Falha de teste na linha %1").arg(rowNumber_));
    });
    const struct {
        const char* name;
        const char* field;
        double left;
    } columns[] = {{"linha", "LINHA", 0}, {"lote", "LOTE", 60}, {"animais", "ANIMAIS", 120}};
    for (const auto& column : columns) {
        auto& text = detail.add<report::DataText>(QString::fromLatin1(column.name));
        text.setField(QString::fromLatin1(column.field));
        text.setGeometry(column.left, 1, 50, 5);
    }

    report::Band& footer = report.addBand(report::BandKind::PageFooter, QStringLiteral("footer"), 10);
    auto& page = footer.add<report::SystemVariable>(QStringLiteral("pageNumber"));
    page.setVariable(report::SystemVariableKind::PageNumber);
    // Ends at 217 + 60 = 277, in line with the rule in the header.
    page.setGeometry(217, 3, 60, 5);
    page.setAlignment(Qt::AlignRight);
}

} // namespace forms::test
