/*
 * Parses CSV by pulling characters through nextChar and nextIs, which call more() when the buffer
 * runs out. The constructors read the header with readRecord, and next() uses the same parser for
 * each row and then checks its width against the header. Text already parsed lies before pos_ and
 * is dropped at each refill, so a position in the buffer holds only until the next call that may
 * refill. line_ advances as line ends are consumed, and recordLine_ keeps the line where the
 * current record began.
 */
#include "report/pipeline/CsvRecordReader.h"

#include "report/model/ReportError.h"

#include <QIODevice>

namespace report {

namespace {

// Big enough that reading costs little per byte, small enough not to matter in memory.
constexpr qint64 kChunkBytes = 64 * 1024;

} // namespace

CsvRecordReader::CsvRecordReader(QString name, QString text, QChar separator, EndLine endLine)
    : name_(std::move(name))
    , separator_(separator)
    , endLine_(std::move(endLine))
    , buffer_(std::move(text))
{
    columns_ = readHeader();
}

CsvRecordReader::CsvRecordReader(QString name, QIODevice& device, QChar separator, EndLine endLine)
    : name_(std::move(name))
    , device_(&device)
    , separator_(separator)
    , endLine_(std::move(endLine))
    , start_(device.pos())
{
    columns_ = readHeader();
}

bool CsvRecordReader::next(QVariantList& values)
{
    if (!readRecord(fields_))
        return false;
    if (fields_.size() != columns_.size()) {
        throw ReportError(QStringLiteral("CSV %1, line %2: %3 fields, expected %4 (%5)")
                              .arg(name_)
                              .arg(recordLine_)
                              .arg(fields_.size())
                              .arg(columns_.size())
                              .arg(columns_.join(QStringLiteral(", "))));
    }
    // The caller's list is touched only once the width is known to be right, so a failed or
    // finished read leaves it as it was.
    values.clear();
    values.reserve(fields_.size());
    // A quoted empty field is null too: a,"",b gives a, null, b.
    for (const QString& field : std::as_const(fields_))
        values.append(field.isEmpty() ? QVariant() : QVariant(field));
    return true;
}

void CsvRecordReader::rewind()
{
    if (device_ != nullptr) {
        if (device_->isSequential() || !device_->seek(start_)) {
            throw ReportError(QStringLiteral("CSV %1: cannot read the rows again from the start: %2")
                                  .arg(name_, device_->errorString()));
        }
        // Text left from the old position, or a character half decoded at a chunk's end, would
        // otherwise run into the data read again. Text given in memory is never refilled, so its
        // buffer is still whole and only the position goes back.
        buffer_.clear();
        decoder_.resetState();
    }
    pos_ = 0;
    line_ = 1;
    recordLine_ = 0;
    ended_ = false;
    // Reading the header again also places the reader before the first row.
    if (readHeader() != columns_)
        throw ReportError(QStringLiteral("CSV %1: the column names changed while the rows were read").arg(name_));
}

QStringList CsvRecordReader::readHeader()
{
    QStringList header;
    if (!readRecord(header))
        throw ReportError(
            QStringLiteral("CSV %1: expected a first line with the column names, found nothing").arg(name_));
    return header;
}

bool CsvRecordReader::readRecord(QStringList& fields)
{
    fields.clear();
    for (;;) {
        // The end line stays unread in the buffer, and ended_ keeps later calls returning false
        // until rewind().
        if (ended_ || endsData()) {
            ended_ = true;
            return false;
        }
        recordLine_ = line_;
        QString field;
        bool fieldWasQuoted = false;
        bool hasData = false;
        bool lineEnded = false;
        QChar c;
        while (!lineEnded && nextChar(c)) {
            // A quote opens a quoted field only at the field's start, so ab"c keeps its quote as a
            // plain character.
            if (c == u'"' && field.isEmpty() && !fieldWasQuoted) {
                fieldWasQuoted = true;
                hasData = true;
                readQuoted(field);
            } else if (c == separator_) {
                fields.append(std::move(field));
                field = QString();
                fieldWasQuoted = false;
                hasData = true;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r')
                    nextIs(u'\n');
                ++line_;
                lineEnded = true;
            } else {
                // The plain characters that follow go in one piece.
                const qsizetype from = pos_ - 1;
                while (pos_ < buffer_.size()) {
                    const QChar next = buffer_.at(pos_);
                    if (next == u'"' || next == separator_ || next == u'\r' || next == u'\n')
                        break;
                    ++pos_;
                }
                field.append(QStringView(buffer_).mid(from, pos_ - from));
                hasData = true;
            }
        }
        // A blank line leaves hasData false and is skipped, while a lone separator makes two empty
        // fields, and a last line without a line end still counts as a record.
        if (hasData) {
            fields.append(std::move(field));
            return true;
        }
        if (!lineEnded)
            return false; // the end of the input
    }
}

void CsvRecordReader::readQuoted(QString& field)
{
    const int openedOn = line_;
    QChar c;
    while (nextChar(c)) {
        if (c == u'"') {
            // A second quote is consumed and stands for one quote, so "a""b" reads as a"b; with
            // anything else next, the field is closed.
            if (!nextIs(u'"'))
                return;
            field.append(c);
            continue;
        }
        if (c == u'\n')
            ++line_;
        const qsizetype from = pos_ - 1;
        while (pos_ < buffer_.size() && buffer_.at(pos_) != u'"' && buffer_.at(pos_) != u'\n')
            ++pos_;
        field.append(QStringView(buffer_).mid(from, pos_ - from));
    }
    throw ReportError(
        QStringLiteral("CSV %1: the quoted field opened on line %2 is never closed").arg(name_).arg(openedOn));
}

bool CsvRecordReader::endsData()
{
    if (!endLine_)
        return false;
    qsizetype end = pos_;
    for (;;) {
        while (end < buffer_.size() && buffer_.at(end) != u'\n' && buffer_.at(end) != u'\r')
            ++end;
        if (end < buffer_.size())
            break;
        // more() drops the parsed text and moves pos_ to 0, so the end is kept as a distance: with
        // pos_ at 100 and end at 160, the search resumes at 60.
        const qsizetype scanned = end - pos_;
        if (!more())
            break;
        end = pos_ + scanned;
    }
    return endLine_(QStringView(buffer_).mid(pos_, end - pos_));
}

bool CsvRecordReader::more()
{
    if (device_ == nullptr)
        return false;
    for (;;) {
        chunk_.resize(kChunkBytes);
        const qint64 count = device_->read(chunk_.data(), chunk_.size());
        if (count < 0) {
            throw ReportError(QStringLiteral("CSV %1: cannot read on from line %2: %3")
                                  .arg(name_)
                                  .arg(line_)
                                  .arg(device_->errorString()));
        }
        if (count == 0)
            return false;
        // What was parsed goes, so a long file never fills the buffer.
        buffer_.remove(0, pos_);
        pos_ = 0;
        const qsizetype before = buffer_.size();
        buffer_.append(decoder_.decode(QByteArrayView(chunk_.constData(), count)));
        // A chunk can decode to no characters, for instance when it holds only part of a
        // multi-byte one, so reading goes on until text arrives or the device gives nothing.
        if (buffer_.size() > before)
            return true;
    }
}

bool CsvRecordReader::nextChar(QChar& c)
{
    if (pos_ >= buffer_.size() && !more())
        return false;
    c = buffer_.at(pos_++);
    return true;
}

bool CsvRecordReader::nextIs(QChar c)
{
    if (pos_ >= buffer_.size() && !more())
        return false;
    if (buffer_.at(pos_) != c)
        return false;
    ++pos_;
    return true;
}

} // namespace report
