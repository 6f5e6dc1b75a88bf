/*
 * Drives the report preview program end to end on an X server. Each test starts a server, runs the
 * program with a row count, finds its window by title, sends keys and judges the result from the
 * program's output, in two of them also from screenshots. The program runs in its own process, so
 * the helpers poll its output against a deadline and leave the verdict to the caller. The order
 * matters: server, program, window, page 1 reported, and only then the first keys. A server that
 * does not start skips the test, while a program that does not start fails it.
 */
#include "PreviewTestReport.h"

#include "report/devices/PageArchive.h"
#include "report/generation/Generator.h"

#include "xsupport/ImageRegion.h"
#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The last "PAGE <n> AREA <x> <y> <w> <h>" line the program wrote.
struct PageLine {
    // Stays 0 while no line has matched, a value no test waits for, since they count pages from 1.
    int page = 0;
    // In global screen coordinates, as the program maps them, so they serve directly as pixel
    // positions in a screenshot.
    QRect area;
};

// Scans the whole output and lets each match overwrite the one before: after a line for page 1 and
// one for page 12 the result is page 12. Without any match the page is 0 and the area empty.
PageLine lastPageLine(const QString& output)
{
    // MultilineOption lets ^ and $ match at every line instead of only at the ends of the output.
    // Just x and y may carry a minus sign, because a global position can be negative.
    static const QRegularExpression pattern(QStringLiteral("^PAGE (\\d+) AREA (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    PageLine line;
    for (auto it = pattern.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        line.page = match.captured(1).toInt();
        line.area = QRect(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt(),
                          match.captured(5).toInt());
    }
    return line;
}

// Waits until the program has reported page `page` and the screen shows something there.
PageLine waitForPage(const xtest::XProgram& program, int page, int timeoutMs = 20000)
{
    // Only the output is polled, so the page may not be painted yet on return. After a timeout the
    // last line seen comes back whatever its page, which is why callers compare the page
    // themselves.
    const QDeadlineTimer deadline(timeoutMs);
    PageLine line = lastPageLine(program.output());
    while (line.page != page && !deadline.hasExpired()) {
        QThread::msleep(50);
        line = lastPageLine(program.output());
    }
    return line;
}

TEST(PreviewOnAnXServer, PagesWithTheKeyboardShowsThePageAndClosesWithEsc)
{
    xtest::XvfbServer server;
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();
    // Twelve full pages of rows, so Ctrl+End is expected to report page 12.
    const int rows = 12 * forms::test::PreviewTestReport::kRowsPerPage;
    xtest::XProgram program;
    ASSERT_TRUE(program.start(server, QStringLiteral(R01_PREVIEW_XVFB_PROGRAM), {QString::number(rows)}))
        << program.error().toStdString();

    const QString window = server.waitForWindow(QStringLiteral("^Visualiza"));
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << "\n" << program.output().toStdString();
    ASSERT_EQ(waitForPage(program, 1).page, 1) << program.output().toStdString();

    // "Next" is the X name of the Page Down key. The page it reaches is not checked, only that
    // Ctrl+End after it ends on the last one.
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("Next"), QStringLiteral("ctrl+End")}))
        << server.error().toStdString();
    const PageLine last = waitForPage(program, 12);
    ASSERT_EQ(last.page, 12) << "Ctrl+End goes to the last page\n" << program.output().toStdString();
    ASSERT_FALSE(last.area.isEmpty());

    const QString screenshot = QStringLiteral(QT_TESTCASE_BUILDDIR "/preview_xvfb_last_page.png");
    xtest::ImageRegion page;
    // The PAGE line can come before the pixels reach the screen, so a new screenshot is taken
    // every 200 ms until the area has content or ten seconds have passed.
    const QDeadlineTimer painted(10000);
    do {
        QThread::msleep(200);
        ASSERT_TRUE(server.screenshot(screenshot)) << server.error().toStdString();
        page = xtest::ImageRegion::inspect(screenshot, last.area);
    } while (!page.hasContent() && !painted.hasExpired());
    EXPECT_TRUE(page.hasContent()) << "the page area is blank: " << page.describe().toStdString() << " in "
                                   << screenshot.toStdString();

    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("Escape")})) << server.error().toStdString();
    ASSERT_TRUE(program.waitForExit(30000)) << program.error().toStdString();
    EXPECT_FALSE(program.crashed()) << program.output().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    // The program writes CLOSED after Execute has returned, so this ties the exit to the preview
    // having been closed.
    EXPECT_TRUE(program.output().contains(QStringLiteral("CLOSED")));
}

// Alt with a letter reaches the page box from the X server with the letter as its text. It is
// refused there: Alt+X, Alt+K and Enter stay on the page shown, where they typed "xk" and went
// to page 1. The window's own Alt+S ("&Sair") still closes it from the box.
TEST(PreviewOnAnXServer, AltLettersDoNotTypeIntoThePageBoxAndAltSCloses)
{
    xtest::XvfbServer server;
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();
    const int rows = 3 * forms::test::PreviewTestReport::kRowsPerPage;
    xtest::XProgram program;
    ASSERT_TRUE(program.start(server, QStringLiteral(R01_PREVIEW_XVFB_PROGRAM), {QString::number(rows)}))
        << program.error().toStdString();
    const QString window = server.waitForWindow(QStringLiteral("^Visualiza"));
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << "\n" << program.output().toStdString();
    ASSERT_EQ(waitForPage(program, 1).page, 1) << program.output().toStdString();
    // Starting from page 3 makes a jump to page 1 visible; on page 1 it would look like staying.
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("ctrl+End")})) << server.error().toStdString();
    ASSERT_EQ(waitForPage(program, 3).page, 3) << program.output().toStdString();

    // The page is expected to stay 3, so waiting for a page number could not tell a new answer
    // from the old line. Counting the lines can, as each report writes "PAGE " once.
    const qsizetype linesBefore = program.output().count(QStringLiteral("PAGE "));
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+x"), QStringLiteral("alt+k"), QStringLiteral("Return")}))
        << server.error().toStdString();
    // Enter answers with the page it went to, whichever it is.
    const QDeadlineTimer answered(20000);
    while (program.output().count(QStringLiteral("PAGE ")) == linesBefore && !answered.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(lastPageLine(program.output()).page, 3) << program.output().toStdString();

    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();
    ASSERT_TRUE(program.waitForExit(30000)) << program.error().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    EXPECT_TRUE(program.output().contains(QStringLiteral("CLOSED")));
}

} // namespace

namespace {

// The keys xdotool types for a text of letters, digits, spaces and a path's punctuation.
QStringList keysTyping(const QString& text)
{
    // Letters and digits are their own key names, while the punctuation has to be spelled out:
    // "LOTE 7" becomes L, O, T, E, space, 7. A character without a case here is passed on
    // unchanged, so a new kind of punctuation needs its own case.
    QStringList keys;
    for (const QChar character : text) {
        switch (character.unicode()) {
        case ' ':
            keys << QStringLiteral("space");
            break;
        case '/':
            keys << QStringLiteral("slash");
            break;
        case '.':
            keys << QStringLiteral("period");
            break;
        case '_':
            keys << QStringLiteral("underscore");
            break;
        case '-':
            keys << QStringLiteral("minus");
            break;
        default:
            keys << QString(character);
            break;
        }
    }
    return keys;
}

// Waits until the program has written `line` `times` times.
bool waitForOutput(const xtest::XProgram& program, const QString& line, qsizetype times = 1, int timeoutMs = 20000)
{
    // The count covers everything written since the program started, so a line that has already
    // appeared needs a higher `times` to be awaited again.
    const QDeadlineTimer deadline(timeoutMs);
    while (program.output().count(line) < times && !deadline.hasExpired())
        QThread::msleep(50);
    // Counted once more, so a line that arrives just as the deadline passes still succeeds.
    return program.output().count(line) >= times;
}

// Ctrl+F, a text and Enter find the hits and mark them on the page; Ctrl+O opens a saved
// archive through the file dialog, where F3 finds the same text again.
TEST(PreviewOnAnXServer, FindsTextAndOpensASavedArchive)
{
    // Declared before the server and the program, so it is destroyed after them and the archive
    // stays on disk while they exist.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The full path is typed into the file dialog later, so the name keeps to characters
    // keysTyping can spell.
    const QString archive = dir.filePath(QStringLiteral("arquivo.raf"));
    {
        // Four pages, against twelve in the running preview, still include page 3 with the rows of
        // "Lote 7", so the same search has the same ten hits in both. The inner scope releases the
        // report and generator before the preview starts.
        forms::test::PreviewTestReport saved(4 * forms::test::PreviewTestReport::kRowsPerPage);
        report::Generator generator(saved.report);
        generator.generateAll();
        report::PageArchive::write(*generator.document(), archive);
    }
    xtest::XvfbServer server;
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();
    xtest::XProgram program;
    ASSERT_TRUE(program.start(server, QStringLiteral(R01_PREVIEW_XVFB_PROGRAM),
                              {QString::number(12 * forms::test::PreviewTestReport::kRowsPerPage)}))
        << program.error().toStdString();
    const QString window = server.waitForWindow(QStringLiteral("^Visualiza"));
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << "\n" << program.output().toStdString();
    ASSERT_EQ(waitForPage(program, 1).page, 1) << program.output().toStdString();

    // "Lote 7" names rows 61 to 70, on page 3.
    ASSERT_TRUE(server.sendKeys(window,
                                QStringList{QStringLiteral("ctrl+f")} + keysTyping(QStringLiteral("LOTE 7"))
                                    + QStringList{QStringLiteral("Return")}))
        << server.error().toStdString();
    // Ten hits for text typed in capitals also show that the search ignores case. Enter makes the
    // first hit the current one.
    ASSERT_TRUE(waitForOutput(program, QStringLiteral("SEARCH 1 OF 10"))) << program.output().toStdString();
    const PageLine found = waitForPage(program, 3);
    ASSERT_EQ(found.page, 3) << program.output().toStdString();

    const QString screenshot = QStringLiteral(QT_TESTCASE_BUILDDIR "/preview_xvfb_search.png");
    bool marked = false;
    const QDeadlineTimer painted(10000);
    do {
        QThread::msleep(200);
        ASSERT_TRUE(server.screenshot(screenshot)) << server.error().toStdString();
        const QImage shot(screenshot);
        // Every second pixel in each direction is enough to find a filled mark and reads about a
        // quarter of the area. Both loops stop at the first match.
        for (int y = found.area.top(); y <= found.area.bottom() && !marked; y += 2)
            for (int x = found.area.left(); x <= found.area.right() && !marked; x += 2) {
                const QColor pixel = shot.pixelColor(x, y);
                // Accepts orange tones: (255, 150, 50) passes, while white fails on green, and
                // black text fails on red.
                marked = pixel.red() > 200 && pixel.green() > 100 && pixel.green() < 190 && pixel.blue() < 90;
            }
    } while (!marked && !painted.hasExpired());
    EXPECT_TRUE(marked) << "no hit marked on the page in " << screenshot.toStdString();

    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("ctrl+o")})) << server.error().toStdString();
    // The dialog is a window of its own, so the path has to be sent to it and not to the preview.
    const QString chooser = server.waitForWindow(QStringLiteral("^Abrir arquivo"));
    ASSERT_FALSE(chooser.isEmpty()) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(chooser, keysTyping(archive) + QStringList{QStringLiteral("Return")}))
        << server.error().toStdString();
    // Opening the archive keeps the search text and counts its hits again, with none current yet,
    // hence 0 of 10. Waiting for this line keeps F3 from being sent before the archive is loaded.
    ASSERT_TRUE(waitForOutput(program, QStringLiteral("SEARCH 0 OF 10"))) << program.output().toStdString();
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("F3")})) << server.error().toStdString();
    // The first "SEARCH 1 OF 10" came from the search in the generated report, so only a second
    // one proves that F3 found the hit in the archive.
    ASSERT_TRUE(waitForOutput(program, QStringLiteral("SEARCH 1 OF 10"), 2)) << program.output().toStdString();
    EXPECT_EQ(waitForPage(program, 3).page, 3) << program.output().toStdString();

    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("Escape")})) << server.error().toStdString();
    ASSERT_TRUE(program.waitForExit(30000)) << program.error().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
}

} // namespace
