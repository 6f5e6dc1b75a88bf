#include "FormsTestSupport.h"

#include "forms/C_Global_Form7.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

namespace formstest {

CapturedMessages::CapturedMessages()
{
    previous_ = forms::setMessagePresenter(
        [this](QWidget*, forms::MessageKind kind, const QString& text) {
            texts << text;
            kinds << kind;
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

bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void releaseDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect designedRect(const TCF_Global_Form7& window, int left, int top, int width, int height)
{
    const int x = window.scaled(left);
    const int y = window.scaled(top);
    return {x, y, window.scaled(left + width) - x, window.scaled(top + height) - y};
}

} // namespace formstest
