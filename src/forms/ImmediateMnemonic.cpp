#include "forms/ImmediateMnemonic.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace forms {
namespace {

class ImmediateMnemonicFilter : public QObject {
public:
    explicit ImmediateMnemonicFilter(QAbstractButton& button) : QObject(&button), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &button_ || event->type() != QEvent::Shortcut)
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // An ambiguous mnemonic moves the focus between its owners; Qt does that itself.
        if (shortcut->isAmbiguous() || shortcut->key() != button_.shortcut() || !button_.isEnabled())
            return false;
        QPointer<QAbstractButton> button(&button_);
        button->setDown(true);
        button->repaint();
        button->click();
        // The handler may have closed the window and deleted the button.
        if (button) {
            button->setDown(false);
            button->update();
        }
        return true;
    }

private:
    QAbstractButton& button_;
};

} // namespace

void clickAtOnceOnMnemonic(QAbstractButton& button)
{
    button.installEventFilter(new ImmediateMnemonicFilter(button));
}

} // namespace forms
