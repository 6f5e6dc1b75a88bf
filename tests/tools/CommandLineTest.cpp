/*
 * Runs the r01 program as a child process through runTool and checks exit code, error text and
 * standard output. The first test goes through a table of `view` calls that must be refused, each
 * with its own environment. The second covers --version, which prints the program's version when
 * it stands alone but is another name for --layout after a command. Nothing is shared between the
 * two tests, so they can run in any order.
 */
#include "ToolProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demotest::runTool;

// What r01 view refuses before any window opens; the window itself is driven in the preview's
// own tests.
TEST(ViewCommand, RefusesWhatIsNoArchiveInOneLineBeforeAnyWindowOpens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name ends in .raf but the content is plain text, so the refusal has to come from reading
    // the file and not from its extension. The inner block closes the file, which flushes the text
    // to disk before the tool reads it.
    const QString text = dir.filePath(QStringLiteral("texto.raf"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("isto não é um arquivo de páginas");
    }
    QProcessEnvironment screen = QProcessEnvironment::systemEnvironment();
    // A display is named but never reached: every case fails before the window.
    screen.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    screen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Starts as a copy of the other environment and loses all three variables, so a display
    // inherited from the test run cannot slip in.
    QProcessEnvironment noScreen = screen;
    noScreen.remove(QStringLiteral("DISPLAY"));
    noScreen.remove(QStringLiteral("WAYLAND_DISPLAY"));
    noScreen.remove(QStringLiteral("QT_QPA_PLATFORM"));

    // The expected error is matched as a beginning, so a message may carry more detail after it.
    // The name only labels failures.
    struct Case {
        const char* name;
        QStringList arguments;
        QProcessEnvironment environment;
        int exitCode;
        QString error;
    };
    const QString missing = dir.filePath(QStringLiteral("nenhum.raf"));
    // Code 2 is expected where the arguments themselves are wrong, 1 where the file or the display
    // is. The last case passes the same foreign file as the first but expects the word on the
    // display, so that check has to come before the file's content is complained about.
    const Case cases[] = {
        {"foreign file",
         {QStringLiteral("view"), text},
         screen,
         1,
         QStringLiteral("r01 view: error: Report archive %1: not a report archive").arg(text)},
        {"missing file",
         {QStringLiteral("view"), missing},
         screen,
         1,
         QStringLiteral("r01 view: error: %1: no such file").arg(missing)},
        {"folder",
         {QStringLiteral("view"), dir.path()},
         screen,
         1,
         QStringLiteral("r01 view: error: %1: not a file").arg(dir.path())},
        {"no file named",
         {QStringLiteral("view")},
         screen,
         2,
         QStringLiteral("r01 view: error: expected one page archive, found 0 arguments")},
        {"no display",
         {QStringLiteral("view"), text},
         noScreen,
         1,
         QStringLiteral("r01 view: error: no display; set DISPLAY (or WAYLAND_DISPLAY)")},
    };
    for (const Case& c : cases) {
        const demotest::ToolRun run = runTool(c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.errorIsOneLine()) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.errorLine().startsWith(c.error)) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
}

} // namespace

namespace {

TEST(VersionOption, TheProgramsVersionBeforeACommandAndTheLayoutByEitherNameAfterIt)
{
    const demotest::ToolRun version = runTool({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Accepts two or three numeric parts, such as "r01 1.4" or "r01 1.4.2", and nothing else but
    // the closing newline, so a new release does not break the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^r01 \\d+\\.\\d+(\\.\\d+)?\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();

    // The message says --layout even when the option was typed as --version, and it names the bad
    // value although no rows or output file are given.
    for (const QString& name : {QStringLiteral("--layout"), QStringLiteral("--version")}) {
        const demotest::ToolRun refused = runTool({QStringLiteral("pdf"), name, QStringLiteral("7")});
        EXPECT_EQ(refused.exitCode, 2) << name.toStdString();
        EXPECT_EQ(refused.errorLine(), QStringLiteral("r01 pdf: error: --layout: expected 8 or 6, found \"7\""))
            << refused.err.toStdString();
    }
    const demotest::ToolRun help = runTool({QStringLiteral("report"), QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains("--layout, --version <8|6>")) << help.out.toStdString();
}

} // namespace
