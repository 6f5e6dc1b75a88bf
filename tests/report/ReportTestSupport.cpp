/*
 * Builds small reports and row sources for the tests and looks up printed texts in the generated
 * pages. The lookups by text all go through findTexts, which compares the whole text of a
 * primitive, so a part of a longer text is not found. The pointers they return lead into the page,
 * which must outlive them.
 */
#include "ReportTestSupport.h"

#include "report/model/Label.h"
#include "report/model/SystemVariable.h"

namespace report::test {

void addPageBands(Report& report)
{
    report.settings().margins = QMarginsF(10, 10, 10, 10);
    Band& header = report.addBand(BandKind::PageHeader, QStringLiteral("header"), 20);
    auto& title = header.add<Label>(QStringLiteral("headerLabel"));
    title.setText(QStringLiteral("Header"));
    title.setGeometry(0, 2, 60, 6);
    Band& footer = report.addBand(BandKind::PageFooter, QStringLiteral("footer"), 10);
    auto& page = footer.add<SystemVariable>(QStringLiteral("pageNumber"));
    page.setVariable(SystemVariableKind::PageNumber);
    // The box ends at 150 + 40 = 190 mm, the printable width of A4 within these margins, so the
    // right-aligned number ends at the right margin.
    page.setGeometry(150, 2, 40, 5);
    page.setAlignment(Qt::AlignRight);
}

MemoryPipeline lotPipeline(const QString& name, const std::vector<LotRow>& rows)
{
    MemoryPipeline pipeline(
        name, {QStringLiteral("LOT"), QStringLiteral("ID"), QStringLiteral("QTY"), QStringLiteral("TEXT")});
    // The values must follow the order of the four column names, since a row is matched to them by
    // position.
    for (const LotRow& row : rows)
        pipeline.addRow({row.lot, QStringLiteral("row %1").arg(row.id), row.qty, row.text});
    return pipeline;
}

QStringList textsOf(const Page& page)
{
    QStringList texts;
    for (const auto* text : primitivesOf<TextPrimitive>(page))
        texts.append(text->text);
    return texts;
}

std::vector<const TextPrimitive*> findTexts(const Page& page, const QString& text)
{
    std::vector<const TextPrimitive*> found;
    for (const auto* primitive : primitivesOf<TextPrimitive>(page)) {
        if (primitive->text == text)
            found.push_back(primitive);
    }
    return found;
}

const TextPrimitive* findText(const Page& page, const QString& text)
{
    // The vector is local, but its pointers lead into the page and stay valid after the return.
    const auto found = findTexts(page, text);
    return found.empty() ? nullptr : found.front();
}

int pageOf(const Document& document, const QString& text)
{
    // The first page wins: a text repeated on each page, such as the header, gives 0.
    for (int i = 0; i < document.pageCount(); ++i) {
        if (findText(document.page(i), text) != nullptr)
            return i;
    }
    return -1;
}

int countOf(const Document& document, const QString& text)
{
    int count = 0;
    for (const Page& page : document.pages())
        count += static_cast<int>(findTexts(page, text).size());
    return count;
}

} // namespace report::test
