#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace r01tool {

// Where pdf and report put their pages: the file --out (-o) names, or standard output for
// "--out -". For standard output the writer writes a file in a private temporary folder, which
// is copied out once complete: a run that fails sends nothing, and the pipe never holds half a
// PDF.
class PageOutput {
public:
    static QCommandLineOption option(const QString& valueName);

    // Throws UsageError for "-" when standard output is a terminal (a PDF is no text to show).
    explicit PageOutput(const QString& outOption);

    bool toStandardOutput() const { return scratch_ != nullptr; }
    // The --out value as given ("-" for standard output).
    const QString& name() const { return name_; }
    // The file the page writer writes.
    QString writerPath() const;
    // After the writer has finished: copies its file to standard output (nothing for a named
    // file). Throws ToolError when standard output cannot take it.
    void deliver() const;
    // The summary "NAME: N page(s)": on standard output after a file, on standard error after
    // standard output (which holds the PDF alone); nothing when quiet.
    void printSummary(const QString& name, int pages, bool quiet) const;

private:
    QString name_;
    std::unique_ptr<QTemporaryDir> scratch_;
};

// --quiet, for the commands that report progress.
QCommandLineOption quietOption();

} // namespace r01tool
