#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace forms {

// A date typed as dd/mm/yyyy, the module's format whatever the machine's locale, in a masked
// line edit: the two slashes stay in place, only digits go in, typing overwrites, and Backspace
// and Delete blank digits, as in any masked edit.
//
// - Entering the box from the keyboard (Tab, Shift+Tab, Enter, a mnemonic) selects the whole
//   date, as Ctrl+A does, so a date typed next replaces it.
// - A click puts the caret at the start of the part clicked (day, month or year), so typing
//   rewrites the date from there.
// - A typed "/" ends the part being typed: after a part the mask has already stepped over it is
//   skipped; after a single digit of the day or the month a leading zero goes in ("1/5/2025" is
//   01/05/2025). Anywhere else it is refused with a beep, as are letters.
//
// date() is the date only when the text is a whole, real date; 31/02/2025, 00/00/0000 or a part
// left blank give no date, never another day.
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);

    // The date the text holds; an invalid QDate when it holds none.
    QDate date() const;
    // Writes `date` as dd/mm/yyyy; an invalid date blanks the box.
    void setDate(const QDate& date);
    // The date the text holds; when it holds none, nothing, after telling the user
    // "Data inválida: <text>" through the standard message and putting the focus back into the
    // box with the text selected.
    std::optional<QDate> checkedDate();

    // How a refused key is answered; QApplication::beep() unless a test replaces it.
    std::function<void()> beep;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void typeSeparator();
};

} // namespace forms
