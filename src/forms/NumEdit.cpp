#include "forms/NumEdit.h"

#include "forms/NumberText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

enum class KeyKind {
    Clipboard, // copy, cut, paste
    Navigation, // moves the caret or deletes, as in any line edit
    Character, // what the box judges: digits, "-", separators, Backspace, Enter, Ctrl+letter
    Other, // not the box's: Esc, Tab, Page Up/Down, function keys, Alt combinations
};

Qt::KeyboardModifiers commandModifiers(const QKeyEvent& event)
{
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

KeyKind kindOf(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Paste))
        return KeyKind::Clipboard;
    const Qt::KeyboardModifiers command = commandModifiers(event);
    const bool alt = command.testAnyFlags(Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
        return alt ? KeyKind::Other : KeyKind::Navigation;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
        return alt ? KeyKind::Other : KeyKind::Character;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyKind::Other;
    default:
        break;
    }
    if (alt)
        return KeyKind::Other;
    // Ctrl with a letter is a control character (Ctrl+A, Ctrl+Z); with anything else, no
    // character at all.
    if (command.testFlag(Qt::ControlModifier))
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? KeyKind::Character : KeyKind::Other;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() ? KeyKind::Character : KeyKind::Other;
}

// A character typed with Alt or Meta held: a shortcut the window did not take, never text.
bool isAltCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    return commandModifiers(event).testAnyFlags(Qt::AltModifier | Qt::MetaModifier) && !text.isEmpty()
        && text.at(0).isPrint();
}

bool isMinus(const QKeyEvent& event)
{
    return commandModifiers(event) == Qt::NoModifier
        && (event.key() == Qt::Key_Minus || event.text() == QStringLiteral("-"));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent), beep([] { QApplication::beep(); })
{
    showValue(0);
}

void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    decimals_ = std::max(0, decimals);
    showValue(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    const double value = Value();
    showSeparator_ = show;
    showValue(value);
}

double TNumEdit::Value() const
{
    return forms::NumberText::parse(text());
}

void TNumEdit::setValue(double value)
{
    showValue(value);
    if (inside_)
        selectAll();
}

void TNumEdit::showValue(double value)
{
    setText(forms::NumberText::format(value, decimals_, showSeparator_ && !inside_));
}

bool TNumEdit::isOutOfRange() const
{
    const double value = Value();
    return value < minValue_ || value > maxValue_;
}

bool TNumEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Only keys the box uses win over the window's shortcuts: Ctrl+Z, Ctrl+P or Esc stay
        // the window's even while the box has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        key->setAccepted(usesKey(*key));
        return true;
    }
    return QLineEdit::event(event);
}

bool TNumEdit::usesKey(const QKeyEvent& event) const
{
    switch (kindOf(event)) {
    case KeyKind::Clipboard:
    case KeyKind::Navigation:
        return true;
    case KeyKind::Character:
        return !commandModifiers(event).testFlag(Qt::ControlModifier);
    case KeyKind::Other:
        break;
    }
    return false;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (inside_)
        return;
    inside_ = true;
    showValue(Value());
    selectAll();
    Q_EMIT entered();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is no leaving: the box is still the window's
    // focus control and gets it back when the window is active again.
    if (!inside_ || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (isRangeChecked() && isOutOfRange()) {
        if (OnOutOfRange)
            OnOutOfRange(*this);
        else if (beep)
            beep();
        // Taking the focus back from inside the focus change would fight it; once it is done.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    inside_ = false;
    const double value = Value();
    // A number too long for a double keeps its digits rather than turning into "inf".
    if (std::isfinite(value))
        showValue(value);
    Q_EMIT exited();
}

void TNumEdit::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    // A window that is closed and shown again enters the box afresh; minimising does not count.
    if (!event->spontaneous() && inside_) {
        inside_ = false;
        const double value = Value();
        if (std::isfinite(value))
            showValue(value);
    }
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const KeyKind kind = kindOf(*event);
    // The window's shortcuts (Alt+S, Alt+I) have taken theirs before the key gets here; what is
    // left would go in as a plain letter ("xk" for Alt+X, Alt+K), as QLineEdit types it.
    if (kind == KeyKind::Other && isAltCharacter(*event)) {
        refuse(event);
        return;
    }
    if (kind == KeyKind::Navigation || kind == KeyKind::Other) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Nothing may go in front of the minus sign.
    const bool caretBeforeMinus = text().startsWith(QLatin1Char('-')) && cursorPosition() == 0 && !hasSelectedText();
    if (caretBeforeMinus && !isMinus(*event)) {
        refuse(event);
        return;
    }
    if (kind == KeyKind::Clipboard) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    typeCharacter(event);
}

void TNumEdit::typeCharacter(QKeyEvent* event)
{
    if (commandModifiers(*event).testFlag(Qt::ControlModifier)) {
        refuse(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        refuse(event);
        return;
    }
    if (isMinus(*event)) {
        event->accept();
        if (hasSelectedText() && selectedText() == text())
            insert(QStringLiteral("-"));
        else
            toggleSign();
        return;
    }
    const QChar typed = event->text().at(0);
    if (isDigit(typed)) {
        event->accept();
        insert(QString(typed));
        return;
    }
    if (typed == QLatin1Char(',') || typed == QLatin1Char('.')) {
        insertDecimalSeparator(event);
        return;
    }
    refuse(event);
}

void TNumEdit::toggleSign()
{
    const double value = Value();
    const int caret = cursorPosition();
    if (value > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(caret + 1);
    } else if (value < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, caret - 1));
    }
}

void TNumEdit::insertDecimalSeparator(QKeyEvent* event)
{
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    if (decimals_ == 0 || kept.contains(forms::NumberText::kDecimalSeparator)) {
        refuse(event);
        return;
    }
    event->accept();
    insert(QString(forms::NumberText::kDecimalSeparator));
}

void TNumEdit::refuse(QKeyEvent* event)
{
    event->accept();
    if (beep)
        beep();
}

} // namespace forms
