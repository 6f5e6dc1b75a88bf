#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <functional>

class QIODevice;

namespace report {

// Reads CSV one record at a time, from text in memory or from a device (UTF-8), so a long file
// needs the memory of one record. The first record names the columns; every other record is a
// row of as many fields. Fields are separated by the separator and may be quoted with '"' (""
// inside quotes is a quote; quoted fields may span lines); a line end is LF, CR LF or CR; blank
// lines are skipped. An empty field reads as null.
class CsvRecordReader {
public:
    // Tells whether a line, standing where a record would start, ends the data (a section that
    // follows the rows in the same file); the line comes without its line end.
    using EndLine = std::function<bool(QStringView line)>;

    // Both constructors read the header and throw ReportError when there is none. `name` is
    // the source named in messages. The device must be open for reading and outlive the reader;
    // its data ends where a read gives nothing (a file, not a pipe that is still being written).
    CsvRecordReader(QString name, QString text, QChar separator = QLatin1Char(','), EndLine endLine = {});
    CsvRecordReader(QString name, QIODevice& device, QChar separator = QLatin1Char(','), EndLine endLine = {});

    const QString& name() const { return name_; }
    const QStringList& columns() const { return columns_; }

    // Reads the next row into `values`; false at the end of the data. Throws ReportError naming
    // the line for an unclosed quote, a row of the wrong length, or a device that fails.
    bool next(QVariantList& values);
    // The line (1-based) where the row last read starts.
    int rowLine() const { return recordLine_; }

    // Back to before the first row. A device must be able to seek; throws ReportError when it
    // cannot, or when the header read again is not the one read first.
    void rewind();

private:
    QStringList readHeader();
    bool readRecord(QStringList& fields);
    void readQuoted(QString& field);
    bool endsData();
    bool more();
    bool nextChar(QChar& c);
    bool nextIs(QChar c);

    QString name_;
    QIODevice* device_ = nullptr;
    QChar separator_;
    EndLine endLine_;
    QStringList columns_;
    QStringList fields_; // of the row being read, kept for its capacity

    qint64 start_ = 0; // where the device stood when the reader began
    QByteArray chunk_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString buffer_; // decoded text not yet parsed starts at pos_
    qsizetype pos_ = 0;
    bool ended_ = false; // the end line was met
    int line_ = 1;
    int recordLine_ = 0;
};

} // namespace report
