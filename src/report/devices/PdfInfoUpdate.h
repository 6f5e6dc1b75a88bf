#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace report {

// What a PDF's document information says: title, author and creator.
struct PdfDocumentInfo {
    QString title;
    QString author;
    QString creator;
};

// Qt's PDF writer names a title and a creator but has no author. The author goes in afterwards
// as an incremental update, the PDF's own way of changing a finished file: a new information
// dictionary, a cross-reference section for it and a trailer that points to both are appended,
// and readers take the last trailer's information over the first.
//
// The update needs the end of the file as written (its trailer); PdfTail passes the writer's
// bytes on to the file and keeps the last ones.
class PdfTail : public QIODevice {
public:
    explicit PdfTail(QIODevice& target);

    qint64 size() const override { return written_; }
    bool isSequential() const override { return true; }
    const QByteArray& tail() const { return tail_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QIODevice& target_;
    qint64 written_ = 0;
    QByteArray tail_;
};

// The bytes to append to a PDF of `fileSize` bytes ending in `tail` so that its document
// information is `info`. Empty when the tail holds no trailer this code understands (then the
// file stays as Qt wrote it).
QByteArray pdfInfoUpdate(const QByteArray& tail, qint64 fileSize, const PdfDocumentInfo& info);

} // namespace report
