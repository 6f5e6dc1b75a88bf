/*
 * Builds a spreadsheet with libxlsxwriter in a temporary folder and copies the closed result to
 * its destination. A sheet hands its cells to the library with formats from the workbook's cache,
 * and check() turns a refused cell into a ReportError that names it. Trouble with the file itself
 * goes through failWriting() or failAssembling() to fail(), which cancels the output and throws
 * FileWriteError. Sheets, cells and properties have to come before finish(), because that call
 * gives up the library's workbook.
 */
#include "report/devices/XlsxWorkbook.h"

#include "report/devices/FileWriteError.h"
#include "report/devices/OutputFile.h"
#include "report/model/ReportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <utility>

#include <xlsxwriter.h>

namespace report {

namespace {

// Column letters count in base 26 without a zero, hence the c - 1 in each step. Row 4, column 27
// starts with c = 28, which gives B, then c = 1, which gives A: the name is AB5.
QString cellName(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (c - 1) % 26)));
    return letters + QString::number(row + 1);
}

QString reason(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// The first flag found wins, in the order left, right, centre. LXW_ALIGN_NONE tells format() to
// set nothing.
uint8_t horizontal(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return LXW_ALIGN_LEFT;
    if (alignment & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_NONE;
}

uint8_t vertical(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        return LXW_ALIGN_VERTICAL_TOP;
    if (alignment & Qt::AlignBottom)
        return LXW_ALIGN_VERTICAL_BOTTOM;
    if (alignment & Qt::AlignVCenter)
        return LXW_ALIGN_VERTICAL_CENTER;
    return LXW_ALIGN_NONE;
}

} // namespace

XlsxSheet::XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet, QString name)
    : book_(book)
    , sheet_(sheet)
    , name_(std::move(name))
{}

// The code comes as an int because the header does not declare the library's error type.
void XlsxSheet::check(int error, int row, int column) const
{
    if (error == LXW_NO_ERROR)
        return;
    throw ReportError(QStringLiteral("Spreadsheet %1, sheet \"%2\", cell %3: %4")
                          .arg(QDir::toNativeSeparators(book_.fileName()), name_, cellName(row, column),
                               reason(static_cast<lxw_error>(error))));
}

void XlsxSheet::setColumnWidth(int column, double characters, const XlsxCellStyle& style)
{
    // First and last column are the same, so one column is set. A column has no row to report, so
    // an error names its top cell.
    check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), characters,
                               book_.format(style)),
          0, column);
}

void XlsxSheet::writeText(int row, int column, const QString& text, const XlsxCellStyle& style)
{
    check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), book_.format(style)),
          row, column);
}

void XlsxSheet::writeNumber(int row, int column, double value, const XlsxCellStyle& style)
{
    check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                 book_.format(style)),
          row, column);
}

void XlsxSheet::writeDateTime(int row, int column, const QDateTime& value, const XlsxCellStyle& style)
{
    const QDate day = value.date();
    const QTime time = value.time();
    // Takes the date and time as the value shows them, without converting a time zone.
    // Milliseconds become a fraction of the second: 30 s and 250 ms are passed as 30.25.
    lxw_datetime when = {day.year(),  day.month(),   day.day(),
                         time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    check(worksheet_write_datetime(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), &when,
                                   book_.format(style)),
          row, column);
}

void XlsxSheet::writeBlank(int row, int column, const XlsxCellStyle& style)
{
    check(
        worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), book_.format(style)),
        row, column);
}

void XlsxSheet::mergeText(int row, int firstColumn, int lastColumn, const QString& text, const XlsxCellStyle& style)
{
    // The range needs at least two cells: the library refuses to merge a single one, which ends in
    // a ReportError for firstColumn.
    check(worksheet_merge_range(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(firstColumn),
                                static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(lastColumn),
                                text.toUtf8().constData(), book_.format(style)),
          row, firstColumn);
}

void XlsxSheet::freezeRows(int rows)
{
    // The split lies above the row with this index, so 1 keeps row 0 in view; no column is frozen.
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(rows), 0);
}

void XlsxSheet::setPrintLayout(const XlsxPrintLayout& layout)
{
    if (layout.landscape)
        worksheet_set_landscape(sheet_);
    if (layout.a4)
        worksheet_set_paper(sheet_, 9);
    // One page across; the 0 leaves the number of pages down open.
    if (layout.fitToPageWidth)
        worksheet_fit_to_pages(sheet_, 1, 0);
    // The library wants the last row's index, so 2 repeated rows are rows 0 to 1. Without the
    // test, 0 would become -1 and wrap round in the unsigned row type.
    if (layout.repeatedRows > 0)
        check(worksheet_repeat_rows(sheet_, 0, static_cast<lxw_row_t>(layout.repeatedRows - 1)), 0, 0);
}

XlsxWorkbook::XlsxWorkbook(const QString& fileName) : fileName_(fileName), file_(std::make_unique<OutputFile>(fileName))
{
    // The destination is opened before anything is put together, so a bad path shows up at once.
    // The destructor does not run when a constructor throws, which is why the failure paths cancel
    // the file themselves.
    if (!file_->open())
        failWriting();
    scratch_ = std::make_unique<QTemporaryDir>();
    if (!scratch_->isValid())
        failAssembling(QStringLiteral("no temporary folder could be made (%1)").arg(scratch_->errorString()));
    const QByteArray assembled = QFile::encodeName(scratch_->filePath(QStringLiteral("workbook.xlsx")));
    const QByteArray scratch = QFile::encodeName(scratch_->path());
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(scratch.constData());
    book_ = workbook_new_opt(assembled.constData(), &options);
    if (book_ == nullptr)
        failAssembling(QStringLiteral("the spreadsheet library could not start a workbook"));
}

// After a successful finish() both members are empty and nothing is left to do here.
XlsxWorkbook::~XlsxWorkbook()
{
    if (book_ != nullptr) {
        // Unfinished: the workbook is freed without being written.
        lxw_workbook_free(book_);
    }
    if (file_)
        file_->cancel();
}

XlsxSheet& XlsxWorkbook::addSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // Asked before adding, so that an unsuitable name gives a ReportError with the reason, and
    // only other trouble counts as a failure to assemble.
    const lxw_error problem = workbook_validate_sheet_name(book_, utf8.constData());
    if (problem != LXW_NO_ERROR || name.isEmpty()) {
        throw ReportError(QStringLiteral("Spreadsheet %1: a sheet cannot be named \"%2\": %3")
                              .arg(QDir::toNativeSeparators(fileName_), name,
                                   name.isEmpty() ? QStringLiteral("the name is empty") : reason(problem)));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book_, utf8.constData());
    if (sheet == nullptr)
        failAssembling(QStringLiteral("the sheet \"%1\" could not be added").arg(name));
    // Plain new, since make_unique cannot reach the private constructor. Each sheet has its own
    // allocation, so references handed out earlier stay valid as the vector grows.
    sheets_.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(*this, sheet, name)));
    return *sheets_.back();
}

void XlsxWorkbook::setProperties(const QString& title, const QString& author, const QString& company,
                                 const QString& comments)
{
    // The property structure holds bare pointers, so the UTF-8 texts need named variables that
    // live until the library call returns.
    const QByteArray titleText = title.toUtf8();
    const QByteArray authorText = author.toUtf8();
    const QByteArray companyText = company.toUtf8();
    const QByteArray commentsText = comments.toUtf8();
    lxw_doc_properties properties = {};
    properties.title = const_cast<char*>(titleText.constData());
    properties.author = const_cast<char*>(authorText.constData());
    properties.company = const_cast<char*>(companyText.constData());
    properties.comments = const_cast<char*>(commentsText.constData());
    const lxw_error error = workbook_set_properties(book_, &properties);
    if (error != LXW_NO_ERROR)
        failAssembling(reason(error));
}

// Equal styles share one library format, found by a linear search, so a sheet with thousands of
// cells makes only as many formats as it has different styles. The default style needs none and
// gives nullptr. The formats belong to the workbook and go when it is freed.
lxw_format* XlsxWorkbook::format(const XlsxCellStyle& style)
{
    if (style == XlsxCellStyle())
        return nullptr;
    for (const auto& [known, made] : formats_) {
        if (known == style)
            return made;
    }
    lxw_format* made = workbook_add_format(book_);
    if (made == nullptr)
        failAssembling(QStringLiteral("the spreadsheet library could not make a cell format"));
    if (style.bold)
        format_set_bold(made);
    if (style.italic)
        format_set_italic(made);
    if (style.fontSize > 0)
        format_set_font_size(made, style.fontSize);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(made, style.numberFormat.toUtf8().constData());
    if (const uint8_t h = horizontal(style.alignment); h != LXW_ALIGN_NONE)
        format_set_align(made, h);
    if (const uint8_t v = vertical(style.alignment); v != LXW_ALIGN_NONE)
        format_set_align(made, v);
    if (style.wrap)
        format_set_text_wrap(made);
    if (style.border)
        format_set_border(made, LXW_BORDER_THIN);
    if (style.fill.isValid()) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        // rgb() carries alpha in its top byte and the library wants plain RGB: 0xffffc000 becomes
        // 0xffc000.
        format_set_bg_color(made, static_cast<lxw_color_t>(style.fill.rgb() & 0xffffff));
    }
    formats_.emplace_back(style, made);
    return made;
}

void XlsxWorkbook::finish()
{
    // Emptied before the close, so that the destructor does not free the workbook a second time,
    // whether or not the close succeeds.
    lxw_workbook* book = std::exchange(book_, nullptr);
    // Closing writes the workbook into the temporary folder and frees it, also on failure.
    errno = 0;
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        failAssembling(reason(error), errno);
    QFile assembled(scratch_->filePath(QStringLiteral("workbook.xlsx")));
    if (!assembled.open(QIODevice::ReadOnly))
        failAssembling(assembled.errorString());
    QFileDevice& out = file_->device();
    // Copies in pieces of 64 KiB to keep memory use small: 150,000 bytes go as 65,536, 65,536 and
    // 18,928. A failed read counts as trouble in assembling, a short write as trouble with the
    // destination, because the cause is worked out differently for each.
    while (!assembled.atEnd()) {
        const QByteArray chunk = assembled.read(qint64{64} * 1024);
        if (chunk.isEmpty() && assembled.error() != QFileDevice::NoError)
            failAssembling(assembled.errorString());
        if (out.write(chunk) != chunk.size())
            failWriting();
    }
    if (!file_->commit())
        failWriting();
    // Dropped once committed, so the destructor has no file to cancel.
    file_.reset();
}

void XlsxWorkbook::failWriting()
{
    // Fetched before fail() cancels the file, since the cause is derived from this text.
    const QString reason = file_->errorString();
    fail(file_->failureCause(reason), reason);
}

void XlsxWorkbook::failAssembling(const QString& reason, int systemError)
{
    // The library says only that its file failed; the system's error says why: a full disk or
    // a size limit where the workbook is put together fails the spreadsheet as it would there.
    switch (systemError) {
    // A full disk and an exhausted quota are reported alike. EDQUOT is not defined on every
    // platform, hence the condition around it.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        fail(FileWriteCause::DiskFull, reason + QStringLiteral(" (%1)").arg(qt_error_string(systemError)));
    case EFBIG:
        fail(FileWriteCause::TooLarge, reason + QStringLiteral(" (%1)").arg(qt_error_string(systemError)));
    // Includes 0, when the system gave no error; the library's reason then stands alone.
    default:
        break;
    }
    fail(FileWriteCause::Other, reason);
}

void XlsxWorkbook::fail(FileWriteCause cause, const QString& reason)
{
    // Cancelled before the throw, which also covers a failure in the constructor.
    if (file_)
        file_->cancel();
    throw FileWriteError(OutputFileKind::Spreadsheet, fileName_, cause, reason,
                         QStringLiteral("Cannot write the spreadsheet %1: %2").arg(fileName_, reason));
}

} // namespace report
