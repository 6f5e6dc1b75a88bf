/*
 * Checks the text search of the preview: the search box, the hit counter beside it and the keys
 * and buttons that walk the hits. Typing updates the counter without moving the page; Enter, F3
 * and the buttons then move to a hit and bring the viewer, the counter and the page box along.
 * Generated reports with known row texts make the number of hits and their pages predictable.
 */
#include "PreviewTestFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using PreviewSearch = forms::test::PreviewFixture;

// 100 rows, 25 a page: "Lote 4" names rows 31 to 40, all on page 2.
TEST_F(PreviewSearch, CtrlFTypeAndEnterWalkTheHitsWithTheirCount)
{
    ASSERT_TRUE(open(100));
    QLineEdit& box = *window->E_Localizar;
    // Old text in the box shows that Ctrl+F selects it, so the typing that follows replaces it
    // instead of adding to it.
    box.setText(QStringLiteral("velho"));
    QTest::keyClick(window->NumEdit1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_EQ(box.selectedText(), QStringLiteral("velho"));

    QTest::keyClicks(&box, QStringLiteral("lote 4"));
    EXPECT_EQ(window->L_Ocorrencias->text(), QStringLiteral("0 de 10"));
    EXPECT_EQ(viewer().currentPage(), 1);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* count;
        int page;
    };
    // Going back from hit 1 wraps to hit 10, and going forward from 10 wraps to 1. Enter on the
    // keypad counts like Return.
    for (const Step step :
         {Step{Qt::Key_Return, Qt::NoModifier, "1 de 10", 2}, Step{Qt::Key_Enter, Qt::KeypadModifier, "2 de 10", 2},
          Step{Qt::Key_Return, Qt::ShiftModifier, "1 de 10", 2}, Step{Qt::Key_Return, Qt::ShiftModifier, "10 de 10", 2},
          Step{Qt::Key_F3, Qt::NoModifier, "1 de 10", 2}, Step{Qt::Key_F3, Qt::ShiftModifier, "10 de 10", 2}}) {
        QTest::keyClick(&box, step.key, step.modifiers);
        EXPECT_EQ(window->L_Ocorrencias->text(), QString::fromUtf8(step.count)) << step.count;
        EXPECT_EQ(viewer().currentPage(), step.page) << step.count;
        EXPECT_EQ(window->NumEdit1->text(), QString::number(step.page)) << step.count;
    }
    EXPECT_TRUE(box.hasFocus());
    EXPECT_TRUE(messages.texts.isEmpty());

    // F3 works from anywhere in the window, and the buttons do the same.
    window->NumEdit1->setFocus();
    QTest::keyClick(window->NumEdit1, Qt::Key_F3);
    EXPECT_EQ(window->L_Ocorrencias->text(), QStringLiteral("1 de 10"));
    window->SB_Anterior->click();
    EXPECT_EQ(window->L_Ocorrencias->text(), QStringLiteral("10 de 10"));

    box.clear();
    EXPECT_TRUE(window->L_Ocorrencias->text().isEmpty());
    // Without hits, Enter has nowhere to go, so page 2 from the earlier search stays.
    box.setText(QStringLiteral("Maria"));
    EXPECT_EQ(window->L_Ocorrencias->text(), QStringLiteral("0 de 0"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 2);
}

TEST_F(PreviewSearch, F3WithAnEmptyBoxAsksForTheText)
{
    ASSERT_TRUE(open(30));
    QTest::keyClick(window->NumEdit1, Qt::Key_F3);
    EXPECT_TRUE(window->E_Localizar->hasFocus());
    EXPECT_EQ(viewer().currentPage(), 1);
}

TEST_F(PreviewSearch, PagesStillBeingGeneratedAddTheirHitsToTheCount)
{
    // The text is entered before generation ends, so the total must grow as pages arrive. The
    // capitals also show that case is ignored.
    ASSERT_TRUE(open(400, false));
    ASSERT_TRUE(viewer().isGenerating());
    window->E_Localizar->setText(QStringLiteral("LINHA 40"));
    ASSERT_TRUE(finishGeneration());
    // "Linha 40" and "Linha 400", on pages 2 and 16.
    EXPECT_EQ(window->L_Ocorrencias->text(), QStringLiteral("0 de 2"));
    // The first Enter goes to row 40 on page 2, the second to row 400 on page 16.
    QTest::keyClick(window->E_Localizar, Qt::Key_Return);
    QTest::keyClick(window->E_Localizar, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 16);
}

} // namespace
