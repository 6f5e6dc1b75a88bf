/*
 * Checks the preview window as a user meets it: its layout, the status line, generation of the
 * report, the page box, the zoom list, shortcuts and printing. Most tests open a report of a
 * chosen number of rows, which at 25 a page fixes the page count, then send keys or clicks and
 * compare the viewer with the controls that follow it. Modal steps are replaced by callbacks, so
 * nothing waits for a user, and error messages are captured and counted. The suites are aliases of
 * one fixture or extend it with a table, so each test starts with a new window.
 */
#include "PreviewTestFixture.h"

#include "forms/WindowFont.h"

#include "report/widgets/PrintDialog.h"
#include "report/widgets/PrintDialogResult.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

using forms::test::PreviewFixture;

// Converts a design measure, made for 96 dots per inch, to the window's resolution. At 120 dpi a
// width of 941 becomes 1176.25 and is rounded to 1176; halves are rounded up.
int scaled(const QWidget& window, int designed)
{
    return static_cast<int>(std::lround(designed * window.logicalDpiX() / 96.0));
}

// Each value is rounded by itself, so the right edge can differ by a pixel from the scaled sum: at
// 120 dpi, left 1 and width 1 give 1 + 1 = 2, while 2 scales to 3.
QRect scaledRect(const QWidget& window, int left, int top, int width, int height)
{
    return QRect(scaled(window, left), scaled(window, top), scaled(window, width), scaled(window, height));
}

using PreviewLayout = PreviewFixture;

// Looks at the window before any report is executed, so these are the values it is built with,
// such as "..." in the status line.
TEST_F(PreviewLayout, ToolbarGroupsAndStatusLineAsDesigned)
{
    const TCF_Preview7& w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(w.size(), QSize(scaled(w, 941), scaled(w, 658)));
    EXPECT_EQ(w.ToolBar1->height(), scaled(w, 55));
    // Designed at 15 pixels; taller only as far as one line of its font needs.
    EXPECT_EQ(w.Panel1->height(), std::max(scaled(w, 15), scaled(w, 2) + w.L_Status->fontMetrics().height()));
    EXPECT_EQ(w.L_Status->text(), QStringLiteral("..."));
    EXPECT_TRUE(w.L_Status->font().bold());

    // Qt gives geometry relative to a widget's own parent, so these places are not positions in
    // the window and may seem to overlap.
    const struct {
        QToolButton* button;
        const char* text;
        const char* hint;
        QRect place;
    } buttons[] = {
        {w.B_Sair, "&Sair", "Fechar a janela", scaledRect(w, 0, 0, 65, 50)},
        {w.B_Imprime, "&Imprime", "Imprimir o relatório", scaledRect(w, 65, 0, 65, 50)},
        {w.SpeedButton3, "", "Primeira página", scaledRect(w, 7, 20, 25, 25)},
        {w.SpeedButton4, "", "Página anterior", scaledRect(w, 34, 20, 25, 25)},
        {w.SpeedButton5, "", "Próxima página", scaledRect(w, 98, 20, 25, 25)},
        {w.SpeedButton6, "", "Última página", scaledRect(w, 125, 20, 25, 25)},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->geometry(), b.place) << b.hint;
        EXPECT_TRUE(b.button->autoRaise());
        // A button that takes no focus leaves it in the page box when clicked, and the test of the
        // paging buttons relies on that.
        EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(b.button->icon().isNull());
    }
    for (QToolButton* captioned : {w.B_Sair, w.B_Imprime}) {
        EXPECT_EQ(captioned->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_TRUE(captioned->font().bold());
        EXPECT_EQ(captioned->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    }
    EXPECT_EQ(w.Panel2->geometry(), scaledRect(w, 0, 0, 155, 49));
    // Just the position is compared here, because the panel grows together with the zoom list,
    // which is checked further down.
    EXPECT_EQ(w.Panel3->pos(), scaledRect(w, 158, 0, 138, 49).topLeft());
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Paginação"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Zoom"));
    EXPECT_EQ(w.Label2->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    EXPECT_EQ(w.NumEdit1->geometry(), scaledRect(w, 61, 19, 34, 24));
    EXPECT_EQ(w.NumEdit1->toolTip(), QStringLiteral("Ir para a página ..."));
    EXPECT_EQ(w.NumEdit1->Alignment(), Qt::AlignCenter);
    EXPECT_EQ(w.NumEdit1->Decimals(), 0);
    EXPECT_TRUE(w.NumEdit1->ShowSeparator());
    // Both limits are 0, yet other tests type much larger numbers into this box, so these zeros do
    // not bound the input.
    EXPECT_EQ(w.NumEdit1->MinValue(), 0);
    EXPECT_EQ(w.NumEdit1->MaxValue(), 0);
    EXPECT_EQ(w.NumEdit1->Value(), 1);
    EXPECT_EQ(w.NumEdit1->font(), forms::WindowFont::font(w, 10, true));

    // Designed at 124 pixels; wider only as far as its longest item needs.
    const QRect zoom = w.AdrockComboBox1->geometry();
    EXPECT_EQ(zoom.topLeft(), scaledRect(w, 7, 21, 124, 22).topLeft());
    EXPECT_EQ(zoom.height(), scaled(w, 22));
    EXPECT_EQ(zoom.width(), std::max(scaled(w, 124), w.AdrockComboBox1->sizeHint().width()));
    // The panel keeps its designed margin around the list, 14 pixels at 96 dpi, however wide the
    // list has become.
    EXPECT_EQ(w.Panel3->width() - zoom.width(), scaled(w, 138) - scaled(w, 124));
    EXPECT_FALSE(w.AdrockComboBox1->isEditable());
    EXPECT_EQ(w.AdrockComboBox1->toolTip(), QStringLiteral("Zoom"));
    QStringList items;
    for (int i = 0; i < w.AdrockComboBox1->count(); ++i)
        items << w.AdrockComboBox1->itemText(i);
    // The order matters beyond the display: the zoom tests address these items by index, from 0
    // for page width to 8 for 150%.
    EXPECT_EQ(
        items,
        QStringList({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                     QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                     QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")}));
}

TEST_F(PreviewLayout, LongPageNumbersGetASmallerFontRatherThanBeingCutOff)
{
    forms::TNumEdit& box = *window->NumEdit1;
    // With the thousands dot, 1004 takes five characters, too many for a box designed 34 pixels
    // wide in the full font.
    box.setValue(1004);
    ASSERT_EQ(box.text(), QStringLiteral("1.004"));
    const QFont designed = forms::WindowFont::font(*window, 10, true);
    EXPECT_LT(box.font().pixelSize(), designed.pixelSize());
    EXPECT_LT(QFontMetrics(box.font()).horizontalAdvance(box.text()), box.contentsRect().width() - 4);
    EXPECT_TRUE(box.font().bold());

    // A short number brings back exactly the designed font, so the reduction does not build up
    // from one value to the next.
    box.setValue(7);
    EXPECT_EQ(box.font(), designed);
}

TEST_F(PreviewLayout, PopupMenuItemsAndShortcuts)
{
    QStringList entries;
    for (const QAction* action : window->PopupMenu1->actions())
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->text() + QLatin1Char(' ') + action->shortcut().toString());
    EXPECT_EQ(
        entries,
        QStringList({QStringLiteral("Abrir... Ctrl+O"), QStringLiteral("-"), QStringLiteral("Imprime Ctrl+P"),
                     QStringLiteral("-"), QStringLiteral("Ir para página ... Ctrl+G"), QStringLiteral("Zoom Ctrl+Z"),
                     QStringLiteral("Ampliar Ctrl++"), QStringLiteral("Reduzir Ctrl+-"),
                     QStringLiteral("Localizar... Ctrl+F"), QStringLiteral("Próxima ocorrência F3"),
                     QStringLiteral("Ocorrência anterior Shift+F3"), QStringLiteral("-"), QStringLiteral("Sair Esc")}));
    // A shortcut with window context works through the widgets that hold its action. Holding the
    // actions in the window itself lets the keys work while the menu is closed.
    for (const QAction* action :
         {window->Abrir1, window->Imprime1, window->Irparapgina1, window->Zoom1, window->Ampliar1, window->Reduzir1,
          window->Localizar1, window->LocalizarProxima1, window->LocalizarAnterior1, window->Sair1}) {
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
        EXPECT_TRUE(window->actions().contains(action)) << action->text().toStdString();
    }
}

TEST_F(PreviewLayout, OpensMaximisedWithTheFocusInThePageBoxAndPageWidthSelected)
{
    // Selects another item first, so index 0 afterwards shows that opening resets the list.
    window->AdrockComboBox1->setCurrentIndex(4);
    ASSERT_TRUE(open(60));
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(window->NumEdit1->hasFocus());
    EXPECT_EQ(window->AdrockComboBox1->currentIndex(), 0);
    EXPECT_EQ(viewer().zoomMode(), report::ZoomMode::PageWidth);
    EXPECT_EQ(viewer().report(), &testReport->report);
}

TEST_F(PreviewLayout, CtrlPlusAndMinusStepTheZoomAndTheListShowsThePercentage)
{
    ASSERT_TRUE(open(30));
    ASSERT_TRUE(window->NumEdit1->hasFocus());
    QComboBox& list = *window->AdrockComboBox1;
    // The number of items before stepping is also the index that an item appended later will get.
    const int listed = list.count();

    // Stepping goes from 100 to 125, which the list lacks and so adds, and then to 150, which it
    // has. Two steps back pass 125 again and end at 100, with one item added in total.
    window->ppViewer1->setZoomPercentage(100);
    QTest::keyClick(window->NumEdit1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(viewer().shownPercentage(), 125);
    EXPECT_EQ(list.currentText(), QStringLiteral("125%"));
    QTest::keyClick(window->NumEdit1, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(list.currentText(), QStringLiteral("150%"));
    EXPECT_EQ(list.count(), listed + 1) << "the added item is reused, the list's own 150% chosen";
    QTest::keyClick(window->NumEdit1, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(window->NumEdit1, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(viewer().shownPercentage(), 100);
    EXPECT_EQ(list.currentText(), QStringLiteral("100%"));
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("1")) << "the page box took no key";

    // The added item can be chosen again from the list.
    QTest::keyClick(window->NumEdit1, Qt::Key_Plus, Qt::ControlModifier);
    // Leaves percentage mode first, so that choosing the added item has a visible effect.
    window->ppViewer1->setZoomMode(report::ZoomMode::WholePage);
    list.setCurrentIndex(listed);
    // QComboBox emits activated when a user chooses an item, not when the index is set in code, so
    // the test emits it itself.
    Q_EMIT list.activated(listed);
    EXPECT_EQ(viewer().zoomMode(), report::ZoomMode::Percentage);
    EXPECT_EQ(viewer().shownPercentage(), 125);
}

TEST_F(PreviewLayout, RightClickAnywhereOpensTheWindowsMenu)
{
    ASSERT_TRUE(open(30));
    // The viewport, the page box and the status panel stand for the parts of the window. The box
    // is a case of its own, because a line edit normally opens an editing menu on a right click.
    for (QWidget* control : {static_cast<QWidget*>(window->ppViewer1->viewport()),
                             static_cast<QWidget*>(window->NumEdit1), static_cast<QWidget*>(window->Panel1)}) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &click);
        EXPECT_TRUE(window->PopupMenu1->isVisible()) << control->metaObject()->className();
        // Closing the menu makes the visibility check of the next pass count for the next control.
        window->PopupMenu1->close();
    }
}

using PreviewGeneration = PreviewFixture;

TEST_F(PreviewGeneration, TheStatusLineKeepsTheCallersNoticeAfterTheViewersStatus)
{
    // The notice is set before the window is executed, so it has to survive the status changes
    // that generation causes.
    window->setNotice(QStringLiteral("Nenhum recebimento da linha 10 em 15/03/2025."));
    ASSERT_TRUE(open(30));
    EXPECT_EQ(window->L_Status->text(),
              QStringLiteral("Página 1 de 2 \u2014 Nenhum recebimento da linha 10 em 15/03/2025."));
    window->SpeedButton5->click();
    EXPECT_EQ(window->L_Status->text(),
              QStringLiteral("Página 2 de 2 \u2014 Nenhum recebimento da linha 10 em 15/03/2025."));
    // An empty notice takes the dash away with it, leaving the viewer's status alone.
    window->setNotice(QString());
    EXPECT_EQ(window->L_Status->text(), QStringLiteral("Página 2 de 2"));
}

TEST_F(PreviewGeneration, OncePerShowingOnTheFirstFocusOfThePageBox)
{
    ASSERT_TRUE(open(120));
    EXPECT_EQ(testReport->generations, 1);
    EXPECT_TRUE(window->executed());
    EXPECT_EQ(viewer().pageCount(), 5);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(window->L_Status->text(), QStringLiteral("Página 1 de 5"));

    // Moves the focus away and back by hand, because the first arrival of the focus in the box is
    // what starts generation.
    window->AdrockComboBox1->setFocus(Qt::TabFocusReason);
    window->NumEdit1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(window->NumEdit1->hasFocus());
    EXPECT_EQ(testReport->generations, 1) << "focus out and back does not generate again";

    window->close();
    // Executes the same report object again, so its run counter goes on from 1 instead of starting
    // at 0.
    ASSERT_TRUE(execute());
    EXPECT_EQ(testReport->generations, 2) << "a new showing generates anew";
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PreviewGeneration, AnErrorOnTheFirstPageIsShownOnceAndTheWindowStaysOpen)
{
    // The report is made here and shown with execute(), because open() would replace it with a new
    // one that has no failing row.
    testReport = std::make_unique<forms::test::PreviewTestReport>(60);
    testReport->failAtRow = 1;
    ASSERT_TRUE(execute());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Falha de teste na linha 1")});
    EXPECT_EQ(messages.kinds.value(0), forms::MessageKind::Error);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->L_Status->text().contains(QStringLiteral("Falha de teste na linha 1")));
}

TEST_F(PreviewGeneration, AnErrorOnALaterPageIsShownOnceAndThePagesMadeStay)
{
    testReport = std::make_unique<forms::test::PreviewTestReport>(200);
    // Row 60 belongs to page 3, which holds rows 51 to 75. Pages 1 and 2 are complete by then and
    // remain.
    testReport->failAtRow = 60;
    ASSERT_TRUE(execute());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Falha de teste na linha 60")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(viewer().pageCount(), 2);
    EXPECT_EQ(viewer().currentPage(), 1);
}

// An error of a legend statement comes with the statement's own line: the status line shows the
// first line whole, its tooltip all of it.
TEST_F(PreviewGeneration, AStatusOfTwoLinesShowsItsFirstLineWholeAndAllOfItInTheTooltip)
{
    ASSERT_TRUE(open(60));
    const QString status = QStringLiteral("Erro ao gerar a página 2: ORA-00942: table or view does not exist\n"
                                          "qLegendaHabilitacoes");
    // Emits the viewer's signal directly, so the two-line text arrives without an engine error
    // having to be caused.
    Q_EMIT viewer().statusChanged(status);
    // Lets pending layout work finish before the heights are measured.
    QCoreApplication::processEvents();

    const QLabel& line = *window->L_Status;
    EXPECT_EQ(line.text(), QStringLiteral("Erro ao gerar a página 2: ORA-00942: table or view does not exist \u2026"));
    EXPECT_EQ(line.toolTip(), status);
    EXPECT_GE(line.height(), line.fontMetrics().height()) << "the line is not cut at top or bottom";
    // QRect counts its bottom row as part of the rectangle, so the last row inside the panel is
    // its height minus 1.
    EXPECT_LE(line.geometry().bottom(), window->Panel1->height() - 1);

    // A status of one line must also clear the tooltip, or it would still show the earlier error.
    Q_EMIT viewer().statusChanged(QStringLiteral("Página 2 de 3"));
    EXPECT_EQ(line.text(), QStringLiteral("Página 2 de 3"));
    EXPECT_TRUE(line.toolTip().isEmpty());
}

TEST_F(PreviewGeneration, ClosingTheWindowStopsAGenerationStillRunning)
{
    // 2500 rows make 100 pages, enough for generation to be still running when the window is
    // closed.
    ASSERT_TRUE(open(2500, false));
    ASSERT_TRUE(viewer().isGenerating());
    window->close();
    EXPECT_FALSE(viewer().isGenerating());
}

using PreviewPageBox = PreviewFixture;

TEST_F(PreviewPageBox, TypingAPageAndEnterGoesThereAndTheBoxBeepsForEnter)
{
    ASSERT_TRUE(open(120));
    // The box shows a selected "1", so the digit replaces it; otherwise the text would be "13".
    // After Enter the new number is selected in the same way.
    QTest::keyClick(window->NumEdit1, '3');
    QTest::keyClick(window->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 3);
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("3"));
    EXPECT_EQ(window->NumEdit1->selectedText(), QStringLiteral("3"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(window->isVisible()) << "Enter does not close the window";
}

TEST_F(PreviewPageBox, LeavingTheBoxGoesToTheTypedPage)
{
    ASSERT_TRUE(open(120));
    QTest::keyClick(window->NumEdit1, '4');
    // Tab moves on to the zoom list, and losing the focus commits the number just as Enter does,
    // without its beep being checked here.
    QTest::keyClick(window->NumEdit1, Qt::Key_Tab);
    EXPECT_TRUE(window->AdrockComboBox1->hasFocus());
    EXPECT_EQ(viewer().currentPage(), 4);
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("4"));
}

TEST_F(PreviewPageBox, LettersOnlyBeep)
{
    ASSERT_TRUE(open(120));
    QTest::keyClicks(window->NumEdit1, QStringLiteral("abc"));
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("1"));
    EXPECT_EQ(viewer().currentPage(), 1);
}

// Alt+X and Alt+K are shortcuts of nothing: they beep and leave the page alone, where they used
// to type "xk", which Enter took for page 1. The window's own Alt keys still work from the box.
TEST_F(PreviewPageBox, AltLettersBeepAndTheWindowsAltKeysStillWork)
{
    ASSERT_TRUE(open(120));
    viewer().goToPage(3);
    // The number is selected, so an accepted letter would have replaced it. The unchanged text
    // therefore shows that both letters were refused.
    ASSERT_EQ(window->NumEdit1->selectedText(), QStringLiteral("3"));
    QTest::keyClick(window->NumEdit1, 'x', Qt::AltModifier);
    QTest::keyClick(window->NumEdit1, 'k', Qt::AltModifier);
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("3"));
    EXPECT_EQ(beeps, 2);
    QTest::keyClick(window->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 3);

    int printDialogs = 0;
    // The callback takes the place of the modal dialog. Returning false acts as a cancelled print,
    // so the window stays usable for the next key.
    window->setPrintDialogRunner([&printDialogs](report::PrintDialog&) {
        ++printDialogs;
        return false;
    });
    // A mnemonic clicks its button once the pressed look has shown.
    QTest::keyClick(window->NumEdit1, 'i', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&printDialogs] { return printDialogs == 1; })) << "Alt+I is \"&Imprime\"";
    QTest::keyClick(window->NumEdit1, 's', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << "Alt+S is \"&Sair\"";
    EXPECT_EQ(beeps, 3) << "only Enter beeped since";
}

TEST_F(PreviewPageBox, FollowsThePagingButtons)
{
    ASSERT_TRUE(open(120));
    const struct {
        QToolButton* button;
        int page;
    } steps[] = {{window->SpeedButton5, 2},
                 {window->SpeedButton6, 5},
                 {window->SpeedButton4, 4},
                 {window->SpeedButton3, 1},
                 {window->SpeedButton4, 1}};
    for (const auto& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(viewer().currentPage(), step.page) << step.button->toolTip().toStdString();
        EXPECT_EQ(window->NumEdit1->Value(), step.page);
        EXPECT_TRUE(window->NumEdit1->hasFocus()) << "a paging button never takes the focus";
    }
}

// A number the page conversion cannot take: one invalid-integer message, the page unchanged.
struct InvalidPageCase {
    // The name becomes the test's name. The leave key covers both ways to commit a number: Enter
    // inside the box and Tab out of it.
    const char* name;
    const char* typed;
    Qt::Key leaveKey;
    const char* message;
};

class PreviewInvalidPage : public PreviewFixture, public ::testing::WithParamInterface<InvalidPageCase> {};

TEST_P(PreviewInvalidPage, ShowsOneInvalidIntegerMessageAndStaysOnThePage)
{
    const InvalidPageCase& c = GetParam();
    ASSERT_TRUE(open(120));
    viewer().goToPage(2);
    // The typed digits replace the selected 2. After the refusal the viewer must still be on page
    // 2, which differs from the opening page, so a jump back to page 1 would be noticed.
    QTest::keyClicks(window->NumEdit1, QString::fromLatin1(c.typed));
    QTest::keyClick(window->NumEdit1, c.leaveKey);
    EXPECT_EQ(messages.texts, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_TRUE(window->isVisible());
}

// The message quotes the number in its general form, not as typed. Eleven nines stay in full,
// while the 18-digit number is rounded to 15 significant digits and becomes 1,23456789012346e+17.
// 2147483648 is the first value above the range of an int.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewInvalidPage,
    ::testing::Values(InvalidPageCase{"BeyondTheIntegerRangeWithEnter", "99999999999", Qt::Key_Return,
                                      "'99999999999' is not a valid integer value"},
                      InvalidPageCase{"BeyondTheIntegerRangeLeavingTheBox", "2147483648", Qt::Key_Tab,
                                      "'2147483648' is not a valid integer value"},
                      InvalidPageCase{"MoreDigitsThanTheGeneralFormatWrites", "123456789012345678", Qt::Key_Return,
                                      "'1,23456789012346e+17' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<InvalidPageCase>& param) { return std::string(param.param.name); });

// Each zoom item and the viewer setting it gives; afterwards the focus is back in the box.
struct ZoomCase {
    // The index in the zoom list. The percentage is compared just in percentage mode, so the two
    // fitting modes carry a 0 that is not looked at.
    int item;
    report::ZoomMode setting;
    int percentage;
};

class PreviewZoom : public PreviewFixture, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(PreviewZoom, SetsTheViewerAndGivesTheFocusBackToTheBox)
{
    const ZoomCase& c = GetParam();
    ASSERT_TRUE(open(60));
    // Ctrl+Z moves to the list; an arrow chooses the item next to the one shown.
    window->AdrockComboBox1->setCurrentIndex(c.item == 0 ? 1 : c.item - 1);
    QTest::keyClick(window->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(window->AdrockComboBox1->hasFocus());
    QTest::keyClick(window->AdrockComboBox1, c.item == 0 ? Qt::Key_Up : Qt::Key_Down);

    EXPECT_EQ(window->AdrockComboBox1->currentIndex(), c.item);
    EXPECT_EQ(viewer().zoomMode(), c.setting);
    if (c.setting == report::ZoomMode::Percentage) {
        EXPECT_EQ(viewer().zoomPercentage(), c.percentage);
        // An inch has 25.4 mm, so 96 dpi at 150 % gives 96 / 25.4 * 1.5, about 5.67 pixels per mm.
        // The tolerance allows for rounding.
        EXPECT_NEAR(viewer().pixelsPerMm(), window->logicalDpiX() / 25.4 * c.percentage / 100.0, 0.01);
    }
    EXPECT_TRUE(window->NumEdit1->hasFocus());
}

// Items 2 and 7 both give 100 %, so the check of the current index is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Items, PreviewZoom,
    ::testing::Values(ZoomCase{0, report::ZoomMode::PageWidth, 0}, ZoomCase{1, report::ZoomMode::WholePage, 0},
                      ZoomCase{2, report::ZoomMode::Percentage, 100}, ZoomCase{3, report::ZoomMode::Percentage, 10},
                      ZoomCase{4, report::ZoomMode::Percentage, 25}, ZoomCase{5, report::ZoomMode::Percentage, 50},
                      ZoomCase{6, report::ZoomMode::Percentage, 75}, ZoomCase{7, report::ZoomMode::Percentage, 100},
                      ZoomCase{8, report::ZoomMode::Percentage, 150}));

using PreviewShortcuts = PreviewFixture;

// A QDialog also rejects itself on Escape, so one key could close the window by two routes.
// Counting the clicks of the button and the rejections shows that a single route ran, through the
// button.
TEST_F(PreviewShortcuts, EscClosesFromAnyControlThroughSairOnce)
{
    ASSERT_TRUE(open(60));
    for (QWidget* control : {static_cast<QWidget*>(window->NumEdit1), static_cast<QWidget*>(window->AdrockComboBox1),
                             static_cast<QWidget*>(window->ppViewer1)}) {
        // The previous pass closed the window, so it is executed again before the next control is
        // tried.
        if (!window->isVisible()) {
            ASSERT_TRUE(execute());
        }
        // New spies on each pass start from zero, so the counts belong to this control alone.
        QSignalSpy sair(window->B_Sair, &QToolButton::clicked);
        QSignalSpy rejected(window.get(), &QDialog::rejected);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();

        QTest::keyClick(control, Qt::Key_Escape);

        EXPECT_FALSE(window->isVisible()) << control->objectName().toStdString();
        EXPECT_EQ(sair.count(), 1) << control->objectName().toStdString();
        EXPECT_EQ(rejected.count(), 1) << control->objectName().toStdString();
    }
}

TEST_F(PreviewShortcuts, MenuShortcutsWorkFromAnyControl)
{
    ASSERT_TRUE(open(60));
    int printDialogs = 0;
    window->setPrintDialogRunner([&printDialogs](report::PrintDialog&) {
        ++printDialogs;
        return false;
    });

    window->ppViewer1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window->ppViewer1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(window->NumEdit1->hasFocus()) << "Ctrl+G goes to the page box";

    // QLineEdit has its own undo on Ctrl+Z, so this also shows that the window's shortcut comes
    // before the box's editing keys.
    QTest::keyClick(window->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->AdrockComboBox1->hasFocus()) << "Ctrl+Z goes to the zoom list";

    // Prints once from the zoom list and once from the page box, hence two dialogs.
    QTest::keyClick(window->AdrockComboBox1, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(window->NumEdit1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialogs, 2) << "Ctrl+P prints";
    EXPECT_EQ(beeps, 0) << "the box does not take the window's shortcuts as characters";
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The viewer's print dialog speaks the framework's language: its captions with the page shown,
// and the message for pages the report does not have.
TEST_F(PreviewShortcuts, PrintingShowsThePrintDialogInPortuguese)
{
    ASSERT_TRUE(open(60)); // three pages
    viewer().goToPage(2);
    QStringList shown;
    QString refusal;
    window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
        // The captions are read first, while the dialog is as the window prepared it. A printer is
        // then supplied, so the outcome does not depend on those installed on the machine.
        shown = formstest::shownTexts(dialog);
        dialog.setPrinters({QStringLiteral("Laser")}, QStringLiteral("Laser"));
        report::PrintDialogResult pastTheEnd = dialog.choice();
        pastTheEnd.range = report::PrintRange::FromTo;
        pastTheEnd.fromPage = 7;
        pastTheEnd.toPage = 9;
        dialog.setChoice(pastTheEnd);
        // Accepting with pages 7 to 9 of a three-page report leaves an error text in the dialog.
        // It is copied out here because the dialog is at hand just during the callback.
        dialog.accept();
        refusal = dialog.errorText();
        return false;
    });

    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);

    EXPECT_TRUE(shown.contains(QStringLiteral("Imprimir")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Página atua&l (2)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Intervalo de páginas")));
    EXPECT_EQ(refusal, QStringLiteral("O relatório tem 3 página(s); a página 7 não existe."));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PreviewShortcuts, TheStatusLineSaysWhereTheFileWasWritten)
{
    ASSERT_TRUE(open(60));
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("relatorio.pdf"));
    window->setPrintDialogRunner([&written](report::PrintDialog& dialog) {
        report::PrintDialogResult choice = dialog.choice();
        choice.destination = report::PrintDestination::PdfFile;
        choice.filePath = written;
        dialog.setChoice(choice);
        dialog.accept();
        // Passes on whether the dialog accepted the choice, as running it modally would.
        return dialog.result() == QDialog::Accepted;
    });

    QTest::keyClick(window->NumEdit1, Qt::Key_P, Qt::ControlModifier);

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(written).size() > 0);
    EXPECT_EQ(window->L_Status->text(), QStringLiteral("Arquivo gravado em %1").arg(written));
}

TEST_F(PreviewShortcuts, APrintingErrorIsShownOnceAndTheWindowStaysOpen)
{
    ASSERT_TRUE(open(60));
    QTemporaryDir dir;
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/relatorio.pdf"));
    window->setPrintDialogRunner([&unwritable](report::PrintDialog& dialog) {
        report::PrintDialogResult choice = dialog.choice();
        choice.destination = report::PrintDestination::PdfFile;
        choice.filePath = unwritable;
        dialog.setChoice(choice);
        // Returns true without calling accept(), so the choice reaches the printing code without
        // the dialog's own check and the missing folder comes to light when the file is written.
        return true;
    });

    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);

    // Asserted, not just expected, because front() needs a message to be there.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts.front(),
              QStringLiteral("Não foi possível gravar o arquivo PDF %1: a pasta %2 não existe.")
                  .arg(unwritable, dir.filePath(QStringLiteral("no such folder"))))
        << "in the window's language";
    EXPECT_TRUE(window->isVisible());
}

} // namespace
