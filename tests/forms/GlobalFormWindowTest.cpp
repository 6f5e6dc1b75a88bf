/*
 * Checks how the base form window presents itself: caption, fixed size, DPI scaling, centring,
 * font and the white toolbar strip. Each test builds its own window, so nothing carries over from
 * one to the next. Expected sizes go through the window's own scaled(), which keeps the tests
 * independent of the screen, while one test ties scaled() to the logical DPI so that a wrong
 * factor cannot cancel itself out.
 */
#include "FormsTestSupport.h"

#include "forms/C_Global_Form7.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A window of the framework with its designed placing opened for the test.
class DesignedWindow : public TCF_Global_Form7 {
public:
    using TCF_Global_Form7::place;
};

TEST(GlobalFormWindow, HasThePlaceholderCaptionAndAFixedClientArea)
{
    TCF_Global_Form7 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("<Inserir um Título>"));
    const QSize client(window.scaled(615), window.scaled(335));
    EXPECT_EQ(window.size(), client);
    EXPECT_EQ(window.minimumSize(), client);
    EXPECT_EQ(window.maximumSize(), client);
    EXPECT_FALSE(window.isSizeGripEnabled());

    ASSERT_TRUE(formstest::showActive(window));
    // Minimum and maximum are equal, so Qt clamps the request to that one size, even on a screen
    // where 900x700 is smaller than the scaled client area.
    window.resize(900, 700);
    EXPECT_EQ(window.size(), client);
}

TEST(GlobalFormWindow, ScalesDesignedPixelsByTheScreensLogicalDpi)
{
    TCF_Global_Form7 window;
    // 96 dpi means no scaling. At 120 dpi the factor is 1.25, and 615 becomes 768.75, rounded to
    // 769.
    const double factor = window.logicalDpiX() / 96.0;
    EXPECT_EQ(window.scaled(615), qRound(615 * factor));
    EXPECT_EQ(window.scaled(0), 0);

    DesignedWindow designedWindow;
    auto* control = new QWidget(&designedWindow);
    designedWindow.place(control, 32, 87, 75, 13);
    EXPECT_EQ(control->geometry(), formstest::designedRect(designedWindow, 32, 87, 75, 13));
}

TEST(GlobalFormWindow, IsCentredOnTheScreenWhenShown)
{
    TCF_Global_Form7 window;
    ASSERT_TRUE(formstest::showActive(window));
    const QRect available = window.screen()->availableGeometry();
    const QPoint offset = window.frameGeometry().center() - available.center();
    // QRect::center() works in whole pixels, so an odd width inside an even one can leave the
    // centres a pixel apart.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST(GlobalFormWindow, UsesTheNearestFaceToMsSansSerifAt11Pixels)
{
    TCF_Global_Form7 window;
    // QFontInfo names the face the system really picked, where window.font() would just repeat the
    // requested name.
    EXPECT_EQ(QFontInfo(window.font()).family(), TCF_Global_Form7::fontFamily());
    EXPECT_EQ(window.font().pixelSize(), window.scaled(11));
    EXPECT_EQ(window.palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));

    QProcess fcMatch;
    fcMatch.start(QStringLiteral("fc-match"),
                  {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QStringLiteral("MS Sans Serif")});
    if (!fcMatch.waitForFinished(10000) || fcMatch.exitCode() != 0)
        GTEST_SKIP() << "fc-match is not available";
    const QString fontconfigFace = QString::fromUtf8(fcMatch.readAllStandardOutput()).trimmed();
    // fontconfig has the face itself only where it is installed; elsewhere the nearest in width.
    QString expected = fontconfigFace;
    // An answer such as DejaVu Sans lacks the wanted name, so Liberation Sans is expected if
    // installed; otherwise fontconfig's own pick stands.
    if (!fontconfigFace.contains(QStringLiteral("Sans Serif"))
        && QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        expected = QStringLiteral("Liberation Sans");
    EXPECT_EQ(TCF_Global_Form7::fontFamily(), expected);
}

TEST(GlobalFormWindow, ToolbarAreaIsWhiteAcrossTheTopWithItsBevelAtTheBottom)
{
    TCF_Global_Form7 window;
    const int width = window.width();
    EXPECT_EQ(window.Panel_ToolBar->geometry(), QRect(0, 0, width, window.scaled(37)));
    EXPECT_EQ(window.Panel_TopToolBar->geometry(), QRect(0, 0, width, window.scaled(5)));
    EXPECT_EQ(window.ToolBar1->geometry(), QRect(0, window.scaled(5), width, window.scaled(30)));
    // The height is the difference of two scaled edges, so the bevel ends exactly at the panel's
    // bottom. At 120 dpi that is 46 - 43 = 3, where scaled(3) would give 4 and stick out.
    EXPECT_EQ(window.Bevel_Panel->geometry(),
              QRect(0, window.scaled(34), width, window.scaled(37) - window.scaled(34)));
    EXPECT_EQ(window.Bevel_Panel->frameShape(), QFrame::HLine);
    EXPECT_EQ(window.Template_Separator1->geometry(), formstest::designedRect(window, 0, 2, 4, 26));
    EXPECT_EQ(window.Panel_Separator_1->geometry(), formstest::designedRect(window, 4, 2, 1, 26));
    for (QWidget* white : {window.Panel_ToolBar, window.Panel_TopToolBar, static_cast<QWidget*>(window.ToolBar1),
                           window.Panel_Separator_1}) {
        EXPECT_EQ(white->palette().color(white->backgroundRole()), QColor(Qt::white))
            << white->objectName().toStdString();
        EXPECT_TRUE(white->autoFillBackground()) << white->objectName().toStdString();
    }

    // The window is not shown in this test and no events are processed, so the new widths must be
    // in place when setClientSize() returns.
    window.setClientSize(554, 198);
    EXPECT_EQ(window.Panel_ToolBar->width(), window.scaled(554));
    EXPECT_EQ(window.ToolBar1->width(), window.scaled(554));
}

} // namespace
