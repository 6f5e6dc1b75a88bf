/*
 * Decides where finished PDF pages end up and hides the difference from the commands. The
 * constructor makes a temporary folder for "-", and from then on the presence of that folder tells
 * the other methods which case they are in. A command builds the object, lets its writer fill
 * writerPath(), finishes the writer, then calls deliver() and printSummary() in that order.
 */
#include "r01/PageOutput.h"

#include "r01/ToolError.h"

#include <QDir>
#include <QFile>

#include <cstdio>

#include <unistd.h>

namespace r01tool {

namespace {

constexpr const char* kStandardOutput = "-";
constexpr const char* kScratchName = "pages.pdf";

} // namespace

QCommandLineOption PageOutput::option(const QString& valueName)
{
    // The long name first: messages name an option by its first name.
    return QCommandLineOption({QStringLiteral("out"), QStringLiteral("o")},
                              QStringLiteral("File to write; - writes the PDF to standard output (a pipe or a file, "
                                             "not a terminal)."),
                              valueName);
}

PageOutput::PageOutput(const QString& outOption) : name_(outOption)
{
    if (outOption != QLatin1String(kStandardOutput))
        return;
    if (isatty(STDOUT_FILENO) != 0)
        throw UsageError(QStringLiteral("--out -: standard output is a terminal; send the PDF to a pipe or a file "
                                        "(r01 ... --out - > FILE.pdf)"));
    // QTemporaryDir replaces the XXXXXX with characters of its own and removes the folder with
    // this object, so the object must outlive both the writer and deliver().
    scratch_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("r01-out-XXXXXX")));
    if (!scratch_->isValid())
        throw ToolError(QStringLiteral("--out -: cannot make a temporary folder: %1").arg(scratch_->errorString()));
}

QString PageOutput::writerPath() const
{
    return scratch_ ? scratch_->filePath(QLatin1String(kScratchName)) : name_;
}

void PageOutput::deliver() const
{
    if (!scratch_)
        return;
    QFile pages(writerPath());
    if (!pages.open(QIODevice::ReadOnly))
        throw ToolError(QStringLiteral("--out -: cannot read the written pages: %1").arg(pages.errorString()));
    constexpr qint64 kChunk = 1 << 16;
    while (!pages.atEnd()) {
        const QByteArray chunk = pages.read(kChunk);
        // An empty chunk alone is no failure; only together with the error state does it end the
        // run.
        if (chunk.isEmpty() && pages.error() != QFileDevice::NoError)
            throw ToolError(QStringLiteral("--out -: cannot read the written pages: %1").arg(pages.errorString()));
        if (std::fwrite(chunk.constData(), 1, static_cast<size_t>(chunk.size()), stdout)
            != static_cast<size_t>(chunk.size()))
            throw ToolError(QStringLiteral("cannot write to standard output"));
    }
    // fwrite may only have filled the buffer of stdout, so a full disk or a closed pipe can first
    // show up here.
    if (std::fflush(stdout) != 0)
        throw ToolError(QStringLiteral("cannot write to standard output"));
}

void PageOutput::printSummary(const QString& name, int pages, bool quiet) const
{
    if (quiet)
        return;
    // With "-" the stream stdout already carries the PDF, and a line of text there would be
    // appended to it.
    std::FILE* stream = toStandardOutput() ? stderr : stdout;
    std::fprintf(stream, "%s: %d page(s)\n",
                 (toStandardOutput() ? QStringLiteral("standard output") : name).toLocal8Bit().constData(), pages);
}

QCommandLineOption quietOption()
{
    return QCommandLineOption(QStringLiteral("quiet"),
                              QStringLiteral("Print no progress and no page count; errors and warnings only."));
}

} // namespace r01tool
