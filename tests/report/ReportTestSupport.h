#pragma once

#include "report/document/Document.h"
#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace report::test {

// An A4 portrait report with 10 mm margins: 277 mm of printable height. With the page header
// of 20 mm and footer of 10 mm that pagedReport() adds, the body holds 247 mm.
constexpr double kBodyHeight = 247.0;

// A report whose page header shows "Header" and whose footer shows the page number (item
// "pageNumber"); no detail band yet.
void addPageBands(Report& report);

// Rows of (LOT, ID, QTY, TEXT) for tests of groups and totals; ID prints as "row <id>".
struct LotRow {
    QString lot;
    int id;
    int qty;
    QString text;
};
MemoryPipeline lotPipeline(const QString& name, const std::vector<LotRow>& rows);

// The texts of a page, top to bottom as painted.
QStringList textsOf(const Page& page);
// Every text primitive of a page whose text equals `text`.
std::vector<const TextPrimitive*> findTexts(const Page& page, const QString& text);
const TextPrimitive* findText(const Page& page, const QString& text);
// The page (0-based) holding a text, -1 when none does.
int pageOf(const Document& document, const QString& text);
// How many times a text is printed in the whole document.
int countOf(const Document& document, const QString& text);

template <typename T>
std::vector<const T*> primitivesOf(const Page& page)
{
    std::vector<const T*> result;
    for (const Primitive& primitive : page.primitives) {
        if (const T* typed = std::get_if<T>(&primitive))
            result.push_back(typed);
    }
    return result;
}

// Keeps numbers and dates printing the same on every machine.
class CLocaleScope {
public:
    CLocaleScope() : saved_(QLocale()) { QLocale::setDefault(QLocale::c()); }
    ~CLocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace report::test
