#pragma once

#include <QLineEdit>

#include <functional>

// A single-line numeric edit: shows its value with thousands separators while it does not have
// the focus and the plain number while it has; accepts digits, Backspace and the clipboard
// keys; "-" toggles the sign; everything else (Enter included) is refused with a beep.
// With MinValue and MaxValue both 0 there is no range check.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const;
    void setAlignment(Qt::Alignment alignment);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    // Read from the text: its digits (and the first decimal separator), negative when the text
    // begins with "-", 0 when it holds no digits.
    double Value() const;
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

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int decimals_ = 0;
    bool showSeparator_ = false;
    double minValue_ = 0;
    double maxValue_ = 0;
};
