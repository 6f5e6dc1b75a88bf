#pragma once

#include "forms/StandardMessage.h"

#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTableView>

class QWidget;
class TCF_Global_Form7;

namespace formstest {

// Records what the standard message would have shown, for the life of the object.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    QStringList texts;
    QList<forms::MessageKind> kinds;
    // Runs while each message is shown.
    std::function<void()> whileShown;

private:
    forms::MessagePresenter previous_;
};

// Controls that remember which keys reached them.
class KeyRecordingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class KeyRecordingTableView : public QTableView {
public:
    using QTableView::QTableView;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows `window` and waits until it is the active window; false when it never becomes active.
bool showActive(QWidget& window);

// Destroys what deleteLater() released.
void releaseDeferred();

// Every text `window` shows: its title, group boxes, labels, buttons and list items.
QStringList shownTexts(const QWidget& window);

// Where place() puts a control designed at left, top, width, height in `window`.
QRect designedRect(const TCF_Global_Form7& window, int left, int top, int width, int height);

} // namespace formstest
