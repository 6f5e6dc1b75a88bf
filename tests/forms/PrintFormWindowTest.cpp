/*
 * Checks the print form as a user meets it: fixed size and frame, toolbar buttons, popup menu,
 * ways of closing, and the print dialog behind B_ConfiguraClick. The fixture builds a fresh window
 * per test and puts one recording handler on both run buttons, so a run shows up as an entry in a
 * list of senders. Messages are captured instead of shown. The dialog tests install their own
 * runner, which works on the dialog from a callback and whose result decides whether a choice is
 * kept.
 */
#include "FormsTestSupport.h"
#include "PrintFormTestWindow.h"

#include "forms/FormCreation.h"
#include "report/model/Report.h"
#include "report/widgets/PrintDialog.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

class PrintFormWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One handler serves both buttons; the recorded sender tells which of them was clicked.
        const auto record = [this](QObject* Sender) { senders << Sender; };
        window.reset(forms::CreateForm<PrintFormTestWindow>(nullptr, record, record));
    }

    // Declared before the window, so the capture is in force while the window is built and until
    // it has been destroyed.
    formstest::CapturedMessages messages;
    std::unique_ptr<PrintFormTestWindow> window;
    QList<QObject*> senders;
};

TEST_F(PrintFormWindow, HasItsCaptionFixedClientAreaAndOnlyASystemMenuAndCloseButton)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Relatorio"));
    // 481 by 199 are design units; minimum and maximum both equal to the scaled size are what keep
    // the user from resizing the window.
    const QSize client(window->scaled(481), window->scaled(199));
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    // The flags hold the window type together with the hints, so the type is compared only after
    // masking the hints away.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->ToolBar1->width(), client.width());
}

// One row per toolbar button. The member pointer lets a single test body reach a different button
// each time; `left` is in design units, before scaling.
struct ButtonCase {
    const char* name;
    QToolButton* PrintFormTestWindow::*button;
    const char* caption;
    const char* hint;
    int left;
};

// GoogleTest calls this to describe the parameter in its output, which would otherwise be a dump
// of the struct's bytes.
void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

// Deriving from the window fixture gives each row a window of its own, built in SetUp.
class PrintFormButtons : public PrintFormWindow, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PrintFormButtons, AreFlatBoldNavyAndSitWhereDesigned)
{
    const ButtonCase& c = GetParam();
    const QToolButton* button = window.get()->*c.button;
    EXPECT_EQ(button->objectName(), QString::fromUtf8(c.name));
    EXPECT_EQ(button->parentWidget(), window->ToolBar1);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
    // Only the left edge varies. B_Visualiza covers 5 to 70, where B_Imprime starts; that one ends
    // at 70 + 65 = 135, the divider takes 8 more, and B_Sair starts at 143.
    EXPECT_EQ(button->geometry(), formstest::designedRect(*window, c.left, 2, 65, 26));
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->font().family(), TCF_Global_Form7::fontFamily());
    EXPECT_EQ(button->font().pixelSize(), window->scaled(11));
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintFormButtons,
    ::testing::Values(ButtonCase{"B_Visualiza", &PrintFormTestWindow::B_Visualiza, "&Visualiza",
                                 "Exibir o relatório em vídeo", 5},
                      ButtonCase{"B_Imprime", &PrintFormTestWindow::B_Imprime, "&Imprime", "Imprimir o relatório", 70},
                      ButtonCase{"B_Sair", &PrintFormTestWindow::B_Sair, "&Sair", "Fechar a janela", 143}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PrintFormWindow, DividerSitsBetweenImprimeAndSair)
{
    EXPECT_EQ(window->Template_Separator2->geometry(), formstest::designedRect(*window, 135, 2, 8, 26));
    EXPECT_EQ(window->Template_Separator2->parentWidget(), window->ToolBar1);
}

TEST_F(PrintFormWindow, AltLetterClicksTheButton)
{
    // Shortcuts are delivered only in an active window, so the test stops here if the window can't
    // be activated.
    ASSERT_TRUE(formstest::showActive(*window));
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return senders.size() == 1; }, 2000));
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return senders.size() == 2; }, 2000));
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Imprime, window->B_Visualiza}));

    // B_Sair carries no recorder, so its click is seen by the window closing.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
}

TEST_F(PrintFormWindow, PopupMenuIsBuiltWithItsShortcutsButAttachedToNothing)
{
    const QList<QAction*> items = window->Print_PopupMenu->actions();
    ASSERT_EQ(items, (QList<QAction*>{window->Visualiza1, window->Imprime1, window->N2, window->Sair1}));
    EXPECT_EQ(window->Visualiza1->text(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(window->Visualiza1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(window->Imprime1->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(window->Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(window->N2->isSeparator());
    EXPECT_EQ(window->Sair1->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(window->Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    ASSERT_TRUE(formstest::showActive(*window));
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_F4})
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
    // There is no event to wait for when nothing should happen, so a fixed pause gives a late
    // click the time to show up before the checks.
    QTest::qWait(200);
    EXPECT_TRUE(senders.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PrintFormWindow, SairInAModalWindowEndsItsLoopWithTheCancelResult)
{
    // The timer fires only once exec() runs its loop, so the click lands inside the modal run. A
    // click made before exec() would have no loop to end.
    QTimer::singleShot(0, window.get(), [this] { window->B_Sair->click(); });
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());

    // The second run calls the menu's handler directly and shows that the same window can be run
    // again after closing.
    QTimer::singleShot(0, window.get(), [this] { window->Sair1Click(window->Sair1); });
    EXPECT_EQ(window->exec(), QDialog::Rejected);
}

TEST_F(PrintFormWindow, SairClosesAModelessWindow)
{
    ASSERT_TRUE(formstest::showActive(*window));
    bool closed = false;
    // Ends the connection when the test body returns. It is declared after `closed`, so it goes
    // first, and a later finished() from the longer-lived window can't write to a dead variable.
    const QObject connectionScope;
    QObject::connect(window.get(), &QDialog::finished, &connectionScope, [&] { closed = true; });
    QTest::mouseClick(window->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(closed);
}

TEST_F(PrintFormWindow, ConfiguraWithoutAReportSaysSo)
{
    bool shown = false;
    // The runner only sets the flag; it staying false shows that the missing report is noticed
    // before any dialog is run.
    window->setPrintDialogRunner([&](report::PrintDialog&) { return shown = true; });
    window->B_ConfiguraClick(window.get());
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds.at(0), forms::MessageKind::Error);
    EXPECT_TRUE(messages.texts.at(0).contains(QStringLiteral("relatório"))) << messages.texts.at(0).toStdString();
}

TEST_F(PrintFormWindow, ConfiguraShowsThePrintDialogForTheReportAndKeepsTheAcceptedChoice)
{
    report::Report report(QStringLiteral("ppRelatorio"));
    report.settings().printFileName = QStringLiteral("/tmp/r01.pdf");
    window->setPrintDialogReport(&report);

    // A cancelled run comes first: with false returned, no choice may be kept, so the one found
    // later must stem from the accepted run.
    window->setPrintDialogRunner([](report::PrintDialog&) { return false; });
    window->B_ConfiguraClick(window.get());
    EXPECT_EQ(window->printDialogChoice(), nullptr);

    report::PrintDialogResult wanted;
    wanted.destination = report::PrintDestination::PdfFile;
    wanted.filePath = QStringLiteral("/tmp/r01.pdf");
    wanted.copies = 1;
    QWidget* dialogParent = nullptr;
    window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
        dialogParent = dialog.parentWidget();
        EXPECT_EQ(dialog.objectName(), QStringLiteral("PrintDialog1"));
        dialog.setChoice(wanted);
        dialog.accept();
        // accept() can refuse a choice, so the dialog's own result is returned rather than a plain
        // true.
        return dialog.result() == QDialog::Accepted;
    });
    window->B_ConfiguraClick(window.get());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogParent, window.get());
    ASSERT_NE(window->printDialogChoice(), nullptr);
    EXPECT_EQ(window->printDialogChoice()->destination, report::PrintDestination::PdfFile);
    EXPECT_EQ(window->printDialogChoice()->filePath, QStringLiteral("/tmp/r01.pdf"));
    // `wanted` never sets a range, yet the kept choice must read as all pages.
    EXPECT_EQ(window->printDialogChoice()->range, report::PrintRange::All);
}

// The engine's print dialog speaks the framework's language here: every caption, and the
// message of a refused choice. No page exists yet, so only every page is offered.
TEST_F(PrintFormWindow, ConfiguraShowsThePrintDialogInPortuguese)
{
    report::Report report(QStringLiteral("ppRelatorio"));
    window->setPrintDialogReport(&report);
    QStringList shown;
    QString refusal;
    window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
        shown = formstest::shownTexts(dialog);
        // A PDF destination without a file path is refused by accept(), which leaves the reason in
        // errorText().
        report::PrintDialogResult unnamed;
        unnamed.destination = report::PrintDestination::PdfFile;
        dialog.setChoice(unnamed);
        dialog.accept();
        refusal = dialog.errorText();
        return false;
    });
    window->B_ConfiguraClick(window.get());

    for (const char* caption : {"Imprimir", "Impressora", "&Impressora:", "Arquivo", "Imprimir em arqui&vo",
                                "&Formato:", "PDF", "Arquivo de relatório (.raf)", "&Nome do arquivo:", "Pr&ocurar...",
                                "Intervalo de páginas", "&Todas", "&Cópias:", "OK", "Cancelar"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << caption;
    }
    for (const char* caption : {"Página atua&l (1)", "Página atua&l (0)", "&Páginas", "&de", "&até"})
        EXPECT_FALSE(shown.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(refusal, QStringLiteral("Informe o nome do arquivo."));
    EXPECT_EQ(window->printDialogChoice(), nullptr);
}

} // namespace
