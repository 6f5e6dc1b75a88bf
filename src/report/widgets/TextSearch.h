#pragma once

#include "report/document/Page.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace report {

// Finds a text on a generated page the way a reader expects: case and accents do not count
// ("joao" finds "João"), each line of text is searched on its own, and a hit's place is the
// part of the line it covers, in millimetres on the paper.
class TextSearch {
public:
    explicit TextSearch(const QString& text);

    bool isEmpty() const { return folded_.isEmpty(); }
    // Every hit on the page, in the page's painting order, left to right within a line.
    std::vector<QRectF> find(const Page& page) const;

    // The text as it is compared: case-folded, without accents; `origins`, when given, gets for
    // each character of the result the index of the character of `text` it came from.
    static QString fold(const QString& text, std::vector<qsizetype>* origins = nullptr);

private:
    QString folded_;
};

} // namespace report
