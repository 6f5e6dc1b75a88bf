/*
 * Supports the form tests with recorders and window helpers. CapturedMessages replaces the message
 * presenter while it lives, and the recording controls note each key before handling it as usual.
 * The free functions collect visible texts, wait for activation, flush deferred deletions and
 * compute scaled positions.
 */
#include "FormsTestSupport.h"

#include "forms/C_Global_Form7.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QTest>

namespace formstest {

CapturedMessages::CapturedMessages()
{
    // The presenter captures this, so the object must stay in place until the destructor restores
    // the previous one. Nested captures must therefore end in reverse order.
    previous_ = forms::setMessagePresenter([this](QWidget*, forms::MessageKind kind, const QString& text) {
        texts << text;
        kinds << kind;
        // Runs after the message is recorded, so the callback can already read it from texts.
        if (whileShown)
            whileShown();
    });
}

CapturedMessages::~CapturedMessages()
{
    forms::setMessagePresenter(std::move(previous_));
}

void KeyRecordingEdit::keyPressEvent(QKeyEvent* event)
{
    keys << event->key();
    QLineEdit::keyPressEvent(event);
}

void KeyRecordingTableView::keyPressEvent(QKeyEvent* event)
{
    keys << event->key();
    QTableView::keyPressEvent(event);
}

QStringList shownTexts(const QWidget& window)
{
    // A control hidden inside the window is not offered, whether or not the window is on screen.
    const auto shown = [&window](const QWidget* control) { return control->isVisibleTo(&window); };
    QStringList texts{window.windowTitle()};
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        if (shown(box))
            texts.append(box->title());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (shown(label))
            texts.append(label->text());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (shown(button))
            texts.append(button->text());
    }
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!shown(combo))
            continue;
        // Lists every item and not just the chosen one.
        for (int index = 0; index < combo->count(); ++index)
            texts.append(combo->itemText(index));
    }
    return texts;
}

bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void releaseDeferred()
{
    // A test body does not return to the event loop that would handle these deletions, so they are
    // sent by hand, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect designedRect(const TCF_Global_Form7& window, int left, int top, int width, int height)
{
    // Scales both edges and subtracts, so neighbours that share an edge still meet. At factor 1.5
    // with halves rounded up, left 1 and width 3 give edges 2 and 6, so width 4; scaling the width
    // alone would give 5.
    const int x = window.scaled(left);
    const int y = window.scaled(top);
    return {x, y, window.scaled(left + width) - x, window.scaled(top + height) - y};
}

} // namespace formstest
