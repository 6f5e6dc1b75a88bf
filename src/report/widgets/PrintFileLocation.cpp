#include "report/widgets/PrintFileLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace report {

namespace {

QString& rememberedFolder()
{
    static QString folder;
    return folder;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString settingsFileName(const ReportSettings& settings, PrintDestination destination)
{
    switch (destination) {
    case PrintDestination::ArchiveFile:
        return settings.archiveFileName;
    case PrintDestination::SpreadsheetFile: {
        // The settings name no spreadsheet: the PDF's name with the spreadsheet's suffix.
        const QFileInfo pdf(settings.printFileName);
        if (pdf.fileName().isEmpty())
            return {};
        return QDir(pdf.path()).filePath(pdf.completeBaseName() + PrintFileLocation::suffix(destination));
    }
    case PrintDestination::Printer:
    case PrintDestination::PdfFile:
        break;
    }
    return settings.printFileName;
}

bool hasSuffix(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) // ".pdf" alone is a name
        return false;
    const QString tail = fileName.mid(dot + 1);
    const auto blank = [](QChar c) { return c.isSpace(); };
    const auto letter = [](QChar c) { return c.isLetter(); };
    return !tail.isEmpty() && tail.size() <= 5 && std::none_of(tail.begin(), tail.end(), blank)
        && std::any_of(tail.begin(), tail.end(), letter);
}

} // namespace

QString PrintFileLocation::suffix(PrintDestination destination)
{
    switch (destination) {
    case PrintDestination::ArchiveFile:
        return QStringLiteral(".raf");
    case PrintDestination::SpreadsheetFile:
        return QStringLiteral(".xlsx");
    case PrintDestination::Printer:
    case PrintDestination::PdfFile:
        break;
    }
    return QStringLiteral(".pdf");
}

QString PrintFileLocation::offered(const ReportSettings& settings, PrintDestination destination)
{
    const QFileInfo configured(settingsFileName(settings, destination));
    QString name = safeFileName(settings.suggestedFileName);
    if (name.isEmpty())
        name = configured.fileName();

    QString folder;
    for (const QString& candidate :
         {rememberedFolder(), configured.fileName().isEmpty() ? QString() : configured.absolutePath(),
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        if (isFolder(candidate)) {
            folder = candidate;
            break;
        }
    }
    return completed(name, folder, destination);
}

QString PrintFileLocation::completed(const QString& typed, const QString& folder, PrintDestination destination)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return path;
    if (QDir::isRelativePath(path) && !folder.isEmpty())
        path = QDir(folder).filePath(path);
    // A folder gets no suffix (the dialog says it is a folder rather than write beside it), nor
    // does a device or pipe that is written in place.
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || (info.exists() && !info.isFile()))
        return path;
    // A name ending in dots ("relatorio.") gets its suffix after them, not a second dot.
    while (path.endsWith(QLatin1Char('.')) && !QFileInfo(path).fileName().isEmpty())
        path.chop(1);
    if (!hasSuffix(QFileInfo(path).fileName()))
        path += suffix(destination);
    return path;
}

void PrintFileLocation::remember(const QString& filePath)
{
    rememberedFolder() = QFileInfo(filePath).absolutePath();
}

void PrintFileLocation::forget()
{
    rememberedFolder().clear();
}

QString PrintFileLocation::safeFileName(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    QString safe = name;
    safe.replace(forbidden, QStringLiteral("-"));
    // Windows drops blanks and dots at the end of a name; blanks in front only hide it.
    while (!safe.isEmpty() && (safe.back().isSpace() || safe.back() == QLatin1Char('.')))
        safe.chop(1);
    return safe.trimmed();
}

} // namespace report
