#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

namespace forms {

// A single-line numeric edit. While it does not have the focus it shows Value with Decimals
// decimals and, with ShowSeparator, thousands separated ("1.234"); while it has the focus it
// shows the plain number, which entering the box selects whole. Numbers are written the
// module's way ("." thousands, "," decimals), never the machine locale's.
//
// Typing: digits, Backspace and the clipboard keys are accepted, except that while the number
// is negative and the caret stands at its start with nothing selected only "-" is. "-" toggles a
// leading minus (adds it to a positive number, removes it from a negative one, leaves zero
// alone) unless the whole text is selected, which it then replaces. "," or "." puts the decimal
// separator in when the box has decimals and none yet; otherwise it is refused. Every other
// character, Enter included, is refused with a beep, and so is a character typed with Alt or
// Meta held that no shortcut of the window took. Keys that are not characters (arrows, Home,
// End, Delete, with or without Shift or Ctrl) move the caret and edit as in any line edit;
// Page Up, Page Down, Esc, function keys and Alt with keys that are no characters pass on to the
// window.
//
// With MinValue and MaxValue both 0 there is no range check; with limits set, leaving the box
// with a value outside them runs OnOutOfRange (or beeps when there is none), selects the text
// and keeps the focus in the box.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment alignment) { QLineEdit::setAlignment(alignment); }
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    // Read from the text: its digits (and the first decimal separator), negative when the text
    // begins with "-", 0 when it holds no digits.
    double Value() const;
    // Writes the number with Decimals decimals and no separators; selects it all when the box
    // has the focus, and shows it with separators when it does not.
    void setValue(double value);
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }

    // Runs when the box is left with a value outside MinValue..MaxValue; without one the box
    // beeps. Either way the text is selected and the focus stays.
    std::function<void(TNumEdit&)> OnOutOfRange;
    // How a refused key is answered; QApplication::beep() unless a test replaces it.
    std::function<void()> beep;

Q_SIGNALS:
    // The focus came into the box from another control of its window, or with the window's
    // showing; not when the window is merely activated again or a popup closes (OnEnter).
    void entered();
    // The focus left the box for another control of its window, the value within the limits;
    // not when another window or a popup takes the focus (OnExit).
    void exited();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isRangeChecked() const { return minValue_ != 0 || maxValue_ != 0; }
    bool isOutOfRange() const;
    // Whether the box itself uses the key, so that no window shortcut may take it.
    bool usesKey(const QKeyEvent& event) const;
    void typeCharacter(QKeyEvent* event);
    void toggleSign();
    void insertDecimalSeparator(QKeyEvent* event);
    void refuse(QKeyEvent* event);
    void showValue(double value);

    int decimals_ = 0;
    bool showSeparator_ = false;
    double minValue_ = 0;
    double maxValue_ = 0;
    // The box is the window's focus control: entered and not yet left, whether or not the
    // window is active just now.
    bool inside_ = false;
};

} // namespace forms
