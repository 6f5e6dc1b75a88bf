/*
 * Starts the lookup tool as a separate process on a virtual X server, sends it real key presses
 * and reads the picked value from its output. The server has to be running before the program
 * starts, and the keys are sent only once the window has appeared.
 */
#include "LookupFixture.h"

#include "xsupport/ImageRegion.h"
#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using LookupCommandXvfbTest = LookupFixture;

// `r01 lookup` on a real X server: the user types a search and Enter; the one row found closes
// the dialog and its value is printed.
TEST_F(LookupCommandXvfbTest, TypingASearchThatFindsOneRowPrintsItsValue)
{
    // Declared before the program, so it is destroyed after it and the display outlives its
    // client.
    xtest::XvfbServer server;
    // A machine where the X server cannot start skips the test instead of failing it.
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();
    xtest::XProgram program;
    // Result column 2 is codigo and search field 3 is descricao in kMotivos. The settings file
    // points the process at the fixture's own database.
    ASSERT_TRUE(program.start(server, QStringLiteral(R01_TOOL),
                              {QStringLiteral("lookup"), QStringLiteral("--settings"), writeSettingsFile(),
                               QStringLiteral("--result"), QStringLiteral("2"), QStringLiteral("--field"),
                               QStringLiteral("3"), QStringLiteral("--operator"), QStringLiteral("1"),
                               QStringLiteral("--order"), QStringLiteral("CODIGO"), QLatin1String(kMotivos)}))
        << program.error().toStdString();
    const QString window = server.waitForWindow(QStringLiteral("^Pesquisa"));
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << program.output().toStdString();

    // Removed with the picture in it when the test ends.
    QTemporaryDir pictures;
    const QString shot = QDir(pictures.path()).filePath(QStringLiteral("lookup.png"));
    ASSERT_TRUE(server.screenshot(shot)) << server.error().toStdString();
    const QSize screen = server.screenSize();
    EXPECT_TRUE(xtest::ImageRegion::inspect(shot, QRect(QPoint(0, 0), screen)).hasContent()) << "the dialog is drawn";

    // Of the seven rows only DOENÇA contains "doe", so the search leaves one row although the keys
    // are lower case.
    ASSERT_TRUE(server.sendKeys(window, {"d", "o", "e", "Return"})) << server.error().toStdString();
    ASSERT_TRUE(program.waitForExit(30000)) << program.error().toStdString() << program.output().toStdString();
    EXPECT_FALSE(program.crashed()) << program.output().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    // Looks for a whole line equal to 3, so other output may surround it but a line such as 13
    // would not count.
    EXPECT_TRUE(program.output().split(QLatin1Char('\n')).contains(QStringLiteral("3")))
        << "DOENÇA is row 3: " << program.output().toStdString();
}

} // namespace
