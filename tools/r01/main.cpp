#include "r01/DemoDbCommand.h"
#include "r01/LinesCommand.h"
#include "r01/LookupCommand.h"
#include "r01/PageWritingHeap.h"
#include "r01/PdfCommand.h"
#include "r01/PrivateRuntimeFolder.h"
#include "r01/ReportCommand.h"
#include "r01/RowsCommand.h"
#include "r01/SqlCommand.h"
#include "r01/ToolError.h"
#include "r01/ViewCommand.h"

#include "dac/DatabaseError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
};

// One line per command; a command's arguments start with "r01 <name>".
const Command kCommands[] = {
    {"demo-db", "create a demo host database and its settings file", &r01tool::DemoDbCommand::run},
    {"sql", "run one Oracle-dialect statement against a host database", &r01tool::SqlCommand::run},
    {"pdf", "render an R01 layout from CSV rows to a PDF file", &r01tool::PdfCommand::run},
    {"lines", "list the production lines (the ids --line takes) with their company", &r01tool::LinesCommand::run},
    {"rows", "print the R01 receiving rows (and legends) of a line and date", &r01tool::RowsCommand::run},
    {"lookup", "open a lookup dialog on a statement and print the chosen value(s)", &r01tool::LookupCommand::run},
    {"report", "run report R01 for a line and date and write it to PDF or a page archive",
     &r01tool::ReportCommand::run},
    {"view", "open a saved page archive (.raf) in the preview window", &r01tool::ViewCommand::run},
};

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

void printUsage(std::FILE* stream)
{
    printLine(stream, QStringLiteral("usage: r01 <command> [options]   (r01 <command> --help for its options)"));
    printLine(stream, QStringLiteral("       r01 --version"));
    printLine(stream, QStringLiteral("commands:"));
    for (const Command& command : kCommands)
        printLine(stream,
                  QStringLiteral("  %1  %2").arg(QLatin1String(command.name), -8).arg(QLatin1String(command.summary)));
}

// Errors are one line: a database message may carry line breaks, and a message quoting outside
// text may carry a NUL (which would cut the line) or terminal controls (escaped here), or be
// very long (cut here).
QString oneLine(QString message)
{
    constexpr qsizetype kLongest = 2000;
    message.replace(QLatin1String("\r\n"), QLatin1String(" "));
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    message.replace(QLatin1Char('\r'), QLatin1Char(' '));
    message = message.trimmed();
    if (message.size() > kLongest)
        message = message.left(kLongest) + QStringLiteral("… (message cut)");
    QString line;
    for (const QChar character : message) {
        if (character.category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += character;
    }
    return line;
}

// Output that never reached its file (a full disk, a closed pipe) is a failure, not a result.
bool standardOutputWritten()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

int runCommand(const Command& command, const QStringList& arguments)
{
    const QString prefix = QStringLiteral("r01 %1: error: ").arg(QLatin1String(command.name));
    try {
        const int code = command.run(arguments);
        if (!standardOutputWritten()) {
            printLine(stderr, prefix + QStringLiteral("cannot write to standard output"));
            return 1;
        }
        return code;
    } catch (const r01tool::UsageError& error) {
        printLine(stderr, prefix + oneLine(error.message()));
        return 2;
    } catch (const r01tool::ToolError& error) {
        printLine(stderr, prefix + oneLine(error.message()));
    } catch (const dac::DatabaseError& error) {
        printLine(stderr, prefix + oneLine(error.text()));
    } catch (const std::exception& error) {
        printLine(stderr, prefix + oneLine(QString::fromLocal8Bit(error.what())));
    }
    return 1;
}

QtMessageHandler qtMessageHandler = nullptr;

// Qt's notes while a platform starts (a missing XDG_RUNTIME_DIR, say) are not the tool's output,
// whose errors are one line; anything graver still goes through.
void dropStartUpNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtMessageHandler(type, context, message);
}

// A command's help is printed before it needs anything, a display included.
bool asksForHelp(int argc, char* argv[])
{
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0
            || std::strcmp(argv[i], "--help-all") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    r01tool::usePrivateRuntimeFolder();
    // Only pdf and report measure fonts; they need no screen, so the other commands stay free of
    // a display.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && (std::strcmp(argv[1], "lookup") == 0 || std::strcmp(argv[1], "view") == 0)
        && !asksForHelp(argc, argv)) {
        // The lookup dialogs and the preview are windows on a real display.
        if (!r01tool::LookupCommand::displayAvailable()) {
            printLine(stderr,
                      QStringLiteral("r01 %1: error: no display; set DISPLAY (or WAYLAND_DISPLAY)")
                          .arg(QString::fromLocal8Bit(argv[1])));
            return 1;
        }
        application = std::make_unique<QApplication>(argc, argv);
    } else if (argc > 1 && (std::strcmp(argv[1], "pdf") == 0 || std::strcmp(argv[1], "report") == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        r01tool::keepFreedMemoryForNextPages();
        qtMessageHandler = qInstallMessageHandler(dropStartUpNotes);
        application = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(qtMessageHandler);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("r01"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--version")) {
        printLine(stdout, QStringLiteral("r01 " R01_VERSION));
        if (standardOutputWritten())
            return 0;
        printLine(stderr, QStringLiteral("r01: error: cannot write to standard output"));
        return 1;
    }
    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h")
        || arguments[1] == QLatin1String("--help-all")) {
        if (arguments.size() < 2) {
            printUsage(stderr);
            return 2;
        }
        printUsage(stdout);
        if (standardOutputWritten())
            return 0;
        printLine(stderr, QStringLiteral("r01: error: cannot write to standard output"));
        return 1;
    }
    for (const Command& command : kCommands) {
        if (arguments[1] == QLatin1String(command.name)) {
            QStringList commandArguments = arguments.mid(2);
            commandArguments.prepend(QStringLiteral("r01 ") + arguments[1]);
            return runCommand(command, commandArguments);
        }
    }
    printLine(stderr, oneLine(QStringLiteral("r01: error: unknown command \"%1\"").arg(arguments[1])));
    printUsage(stderr);
    return 2;
}
