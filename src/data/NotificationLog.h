#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace data {

// Daily notification log files in the folder "LogPDV" beside the host's program file, one per
// name prefix and day ("<prefix>yymmdd.txt"), in the host's 8-bit code page with CR LF line
// ends. A message containing "INICIO" or "FIM" (case-sensitive, anywhere) is a marker line
// written without a time stamp; "FIM" is followed by an empty line. Every other message gets
// the local date and time in front.
class NotificationLog {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr auto kFolderName = "LogPDV";
    static constexpr auto kDefaultPrefix = "Notificacoes_";

    // The program folder and the clock can be given for tests; by default they are the
    // folder of the running process's program file and the local clock.
    explicit NotificationLog(QString programFolder = programFolderOfProcess(), Clock clock = {});

    // Appends one message. Does nothing when the log folder cannot be created. Throws
    // InputOutputError when the file cannot be opened, written or closed (lines already
    // written stay), and std::invalid_argument for a prefix that would place the file
    // outside the log folder (a path separator, ":" or "..").
    void save(const QString& message, const QString& prefix) const;

    QString folderPath() const;
    QString filePath(const QString& prefix, const QDate& day) const;

    static QString programFolderOfProcess();

private:
    QDateTime now() const;

    QString programFolder_;
    Clock clock_;
};

} // namespace data
