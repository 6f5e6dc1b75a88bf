#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace xlsxtest {

// One cell as openpyxl sees it: "number", "text", "date" (a number in a date format) or "bool".
struct Cell {
    QString type;
    QJsonValue value; // a date as ISO 8601 text
    QString format; // the number format code
    bool bold = false;
};

struct Sheet {
    QString name;
    int rowCount = 0;
    std::map<QString, Cell> cells; // by reference, "A1"; empty cells are left out

    // The cell, or an empty one (type "") when the sheet has nothing there.
    Cell at(const QString& reference) const;
    // The texts of one row from column A to `columns` letters on, "" for an empty cell.
    QStringList rowTexts(int row, int columns) const;
};

struct Workbook {
    std::vector<Sheet> sheets;
    QString title;
    QString author;

    QStringList sheetNames() const;
    const Sheet& sheet(const QString& name) const; // throws std::out_of_range
};

// Reads a workbook through tests/support/xlsx_cells.py (python3 and openpyxl). Nothing, with
// the reason in `whyNot`, when python3 or openpyxl is missing; a failing read is a test failure.
std::optional<Workbook> readWorkbook(const QString& path, QString* whyNot);

} // namespace xlsxtest
