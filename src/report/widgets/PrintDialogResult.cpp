/*
 * Checks a print choice and turns it into page numbers. validate() needs no page count and finds
 * what is wrong in the choice itself; pages() fits the choice to a document's length.
 */
#include "report/widgets/PrintDialogResult.h"

#include "report/model/ReportError.h"

#include <algorithm>

namespace report {

PrintDialogResult PrintDialogResult::defaultsFor(const ReportSettings& settings)
{
    PrintDialogResult result;
    result.filePath = settings.printFileName;
    return result;
}

PageSpan PrintDialogResult::pages(int currentPage, int pageCount, const PrintDialogTexts& texts) const
{
    if (pageCount <= 0)
        throw ReportError(texts.nothingToPrint);

    switch (range) {
    case PrintRange::All:
        return PageSpan{1, pageCount};
    case PrintRange::CurrentPage: {
        // std::clamp() needs an upper bound of at least 1, which the check above ensures. A
        // current page of 0 gives page 1.
        const int page = std::clamp(currentPage, 1, pageCount);
        return PageSpan{page, page};
    }
    case PrintRange::FromTo:
        break;
    }
    if (fromPage > pageCount)
        throw ReportError(texts.pagesPastTheEnd.arg(fromPage).arg(toPage).arg(pageCount));
    // With 10 pages, 8 to 20 becomes 8 to 10. Reversed ends are not swapped: 5 to 3 gives an empty
    // span, which validate() refuses beforehand.
    return PageSpan{std::max(1, fromPage), std::min(toPage, pageCount)};
}

QString PrintDialogResult::validate(const PrintDialogTexts& texts) const
{
    if (destination != PrintDestination::Printer && filePath.trimmed().isEmpty())
        return texts.fileNameMissing;
    if (range == PrintRange::FromTo) {
        if (fromPage < 1 || toPage < 1)
            return texts.pagesStartAtOne.arg(fromPage).arg(toPage);
        if (fromPage > toPage)
            return texts.firstPageAfterLast.arg(fromPage).arg(toPage);
    }
    if (copies < 1)
        return texts.tooFewCopies.arg(copies);
    return {};
}

} // namespace report
