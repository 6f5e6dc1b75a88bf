/*
 * Appends messages to a text file chosen by prefix and day, opening and closing it for each
 * message so that no handle is held between calls. A save first checks the prefix, then builds the
 * path from the clock's date, creates the folder, composes the line and writes it encoded. The
 * prefix check comes first because the path is built from the prefix as given.
 */
#include "data/NotificationLog.h"

#include "data/AnsiCodePage.h"
#include "data/InputOutputError.h"
#include "data/LocaleSeparators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <iterator>
#include <stdexcept>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace data {

namespace {

constexpr auto kLineEnd = "\r\n";

// An empty prefix passes, since filePath() puts the default one in its place. A single dot passes
// too; two in a row are refused anywhere, even in "a..b".
bool leavesFolder(const QString& prefix)
{
    return prefix.contains(QLatin1Char('/')) || prefix.contains(QLatin1Char('\\')) || prefix.contains(QLatin1Char(':'))
        || prefix.contains(QChar(0)) || prefix.contains(QLatin1String(".."));
}

// The separators follow the default locale, the digits the C locale: with "/" and ":" the result
// is "05/03/2024 18:11:00". Quoting makes each separator literal text in the pattern.
QString timeStamp(const QDateTime& moment)
{
    const QString date = QString(LocaleSeparators::date());
    const QString time = QString(LocaleSeparators::time());
    const QString pattern = QStringLiteral("dd'%1'MM'%1'yyyy HH'%2'mm'%2'ss").arg(date, time);
    return QLocale::c().toString(moment, pattern);
}

} // namespace

NotificationLog::NotificationLog(QString programFolder, Clock clock)
    : programFolder_(std::move(programFolder))
    , clock_(std::move(clock))
{}

QString NotificationLog::programFolderOfProcess()
{
    // Qt knows the program's folder only once an application object exists; before that the system
    // is asked.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A returned length equal to the buffer size means the path was cut off, so it counts as a
    // failure like 0.
    if (length == 0 || length == std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, static_cast<qsizetype>(length))).absolutePath();
#else
    // The link must be resolved first, or the folder would be "/proc/self".
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
#endif
}

QString NotificationLog::folderPath() const
{
    return QDir(programFolder_).filePath(QLatin1String(kFolderName));
}

QString NotificationLog::filePath(const QString& prefix, const QDate& day) const
{
    // An empty prefix on 5 March 2024 gives "Notificacoes_240305.txt".
    const QString name = (prefix.isEmpty() ? QLatin1String(kDefaultPrefix) : prefix)
        + QLocale::c().toString(day, QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    return QDir(folderPath()).filePath(name);
}

QDateTime NotificationLog::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

void NotificationLog::save(const QString& message, const QString& prefix) const
{
    if (leavesFolder(prefix)) {
        throw std::invalid_argument(
            QStringLiteral("The log file prefix \"%1\" is refused: it must not contain \"/\", \"\\\", "
                           "\":\" or \"..\", so that the file stays in %2.")
                .arg(prefix, folderPath())
                .toStdString());
    }
    const QString path = filePath(prefix, now().date());
    if (!QDir().mkpath(folderPath()))
        return;

    // Opened without text mode, so the CR LF already in the text reaches the file unchanged on
    // every platform.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw InputOutputError(
            QStringLiteral("Cannot open the log file %1 for appending: %2").arg(path, file.errorString()));
    }
    QString text;
    // "INICIO" is tested first: a message holding both words gets one line end, not two.
    if (message.contains(QLatin1String("INICIO")))
        text = message + QLatin1String(kLineEnd);
    else if (message.contains(QLatin1String("FIM")))
        text = message + QLatin1String(kLineEnd) + QLatin1String(kLineEnd);
    else
        text = timeStamp(now()) + QStringLiteral(" - ") + message + QLatin1String(kLineEnd);

    const QByteArray bytes = AnsiCodePage::encode(text);
    // QFile buffers writes, so a full disk may show only at the flush. The count is compared in
    // encoded bytes, not characters.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw InputOutputError(QStringLiteral("Cannot write to the log file %1: %2").arg(path, file.errorString()));
    }
    // close() returns nothing; its failure can be seen only through error().
    file.close();
    if (file.error() != QFileDevice::NoError) {
        throw InputOutputError(QStringLiteral("Cannot close the log file %1: %2").arg(path, file.errorString()));
    }
}

} // namespace data
