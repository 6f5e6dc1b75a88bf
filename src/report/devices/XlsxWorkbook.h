#pragma once

#include "report/devices/FileWriteError.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <Qt>

#include <map>
#include <memory>
#include <vector>

class QTemporaryDir;

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

class OutputFile;
class XlsxWorkbook;

// How a spreadsheet cell looks: the few things a report's sheet needs.
struct XlsxCellStyle {
    bool bold = false;
    bool italic = false;
    double fontSize = 0; // points; 0 keeps the workbook's (11)
    QString numberFormat; // a spreadsheet format code ("dd/mm/yyyy"); empty is General
    Qt::Alignment alignment; // horizontal and vertical; none keeps the spreadsheet's own
    bool wrap = false; // long text wraps inside the cell
    bool border = false; // a thin line on every side
    QColor fill; // invalid: no fill

    bool operator==(const XlsxCellStyle&) const = default;
};

// Page set-up of a sheet when it is printed.
struct XlsxPrintLayout {
    bool landscape = false;
    bool a4 = true;
    bool fitToPageWidth = false; // one page wide, as many pages tall as the rows need
    int repeatedRows = 0; // the first rows, printed again at the top of every page
};

// One sheet of a workbook; rows and columns count from 0. A cell that cannot be written (past
// the sheet's last row or column, a text longer than a cell holds) throws ReportError naming
// the sheet and the cell.
class XlsxSheet {
public:
    void setColumnWidth(int column, double characters, const XlsxCellStyle& style = {});
    void writeText(int row, int column, const QString& text, const XlsxCellStyle& style = {});
    void writeNumber(int row, int column, double value, const XlsxCellStyle& style = {});
    // A date and time as the spreadsheet's own date value; the style's number format shows it.
    void writeDateTime(int row, int column, const QDateTime& value, const XlsxCellStyle& style);
    // A cell without a value that still shows its style (borders, fill).
    void writeBlank(int row, int column, const XlsxCellStyle& style);
    // One text over the cells from (row, firstColumn) to (row, lastColumn).
    void mergeText(int row, int firstColumn, int lastColumn, const QString& text, const XlsxCellStyle& style);
    // The first rows stay in view as the rest scrolls.
    void freezeRows(int rows);
    void setPrintLayout(const XlsxPrintLayout& layout);

    const QString& name() const { return name_; }

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet, QString name);
    void check(int error, int row, int column) const;

    XlsxWorkbook& book_;
    lxw_worksheet* sheet_;
    QString name_;
};

// A spreadsheet file (.xlsx, Office Open XML) written with libxlsxwriter. The workbook is put
// together in a private temporary folder and copied to its file only by finish(), through
// OutputFile: the file appears only when complete, an earlier file of that name survives any
// failure, and nothing is left behind by a workbook that is not finished.
//
// The file is opened when the workbook is made, so a missing folder, a folder's name or a
// folder without permission throws FileWriteError (OutputFileKind::Spreadsheet) before any cell
// is written; a full disk throws it from finish().
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& fileName);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Throws ReportError for a name a spreadsheet refuses (empty, longer than 31 characters,
    // holding []:*?/\ or used twice).
    XlsxSheet& addSheet(const QString& name);
    // The document properties a spreadsheet program shows (title, author, company, comments).
    void setProperties(const QString& title, const QString& author, const QString& company, const QString& comments);
    // Writes the file. Throws FileWriteError when it cannot be written.
    void finish();

    const QString& fileName() const { return fileName_; }

private:
    friend class XlsxSheet;
    lxw_format* format(const XlsxCellStyle& style);
    // The file could not be written: the cause read from the system's reason.
    [[noreturn]] void failWriting();
    // The workbook could not be put together before the file was written; `systemError` is the
    // errno the failure left, 0 when none.
    [[noreturn]] void failAssembling(const QString& reason, int systemError = 0);
    [[noreturn]] void fail(FileWriteCause cause, const QString& reason);

    QString fileName_;
    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<QTemporaryDir> scratch_; // where the library puts the workbook together
    lxw_workbook* book_ = nullptr;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
    std::vector<std::pair<XlsxCellStyle, lxw_format*>> formats_;
};

} // namespace report
