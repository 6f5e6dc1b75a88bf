/*
 * Builds a small report with known content, turns reports into documents, and reads finished PDF
 * files back through the command line tools pdftotext and pdfinfo. The readers return empty
 * results when a tool cannot do its work, so a caller should ask hasPdfToText() before it judges
 * the text of a PDF.
 */
#include "DeviceTestSupport.h"

#include "ReportTestSupport.h"

#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Image.h"
#include "report/model/Line.h"
#include "report/model/Shape.h"

#include <QProcess>
#include <QStandardPaths>

namespace report::test {

DeviceTestReport::DeviceTestReport(int rowCount)
    : rows(QStringLiteral("rows"), {QStringLiteral("ID")})
    , report(QStringLiteral("devices"))
{
    // The rows are numbered from 1, so the texts run from "row 1" to "row N"; with a count of 0
    // the report has no rows.
    for (int i = 1; i <= rowCount; ++i)
        rows.addRow({QStringLiteral("row %1").arg(i)});
    report.settings().documentName = QStringLiteral("Monitoramento Teste");
    addPageBands(report);
    report.setPipeline(&rows);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    auto& image = report.band(BandKind::PageHeader)->add<Image>(QStringLiteral("logo"));
    image.setGeometry(150, 1, 40, 15);
    image.setPicture(logo);

    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
    auto& frame = detail.add<Shape>(QStringLiteral("frame"));
    frame.setGeometry(0, 0, 190, 10);
    frame.setFill(QColor(0xEE, 0xEE, 0xEE));
    auto& id = detail.add<DataText>(QStringLiteral("id"));
    id.setField(QStringLiteral("ID"));
    id.setGeometry(2, 2, 40, 5);
    auto& rule = detail.add<Line>(QStringLiteral("rule"));
    rule.setSide(LineSide::Right);
    rule.setGeometry(50, 0, 1, 10);
}

// The document is held by a shared pointer and so outlives the local generator.
std::shared_ptr<Document> generateAll(Report& report)
{
    Generator generator(report);
    generator.generateAll();
    return generator.document();
}

std::shared_ptr<Document> threePageDocument()
{
    // The page count follows from 60 detail bands of height 10; changing either can change it.
    DeviceTestReport devices(60);
    return generateAll(devices.report);
}

bool hasPdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QStringList pdfPages(const QString& fileName)
{
    QProcess process;
    // The final dash sends the text to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last of
    // them blank.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Trimming the page first drops the blank lines below the footer; a page ending in "  2" and empty
// lines gives "2". The result has one entry for each page.
QStringList footerNumbers(const QStringList& pages)
{
    QStringList numbers;
    for (const QString& page : pages)
        numbers.append(page.trimmed().split(QLatin1Char('\n')).last().trimmed());
    return numbers;
}

QString pdfInfo(const QString& fileName, const QString& field)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return {};
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {fileName});
    if (!process.waitForFinished(60000))
        return {};
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The colon makes the name match as a whole: "Page" does not find "Pages: 3", while
        // "Pages" gives "3".
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

} // namespace report::test
