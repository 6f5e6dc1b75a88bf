/*
 * Holds a date as ten fixed places, so a caret position alone tells which part is being edited.
 * The input mask rejects wrong characters, and the key and mouse handlers add slash handling and
 * caret placement on top of it. They share the arithmetic of partStart(), so the format, the mask
 * and the two start positions must change together.
 */
#include "forms/MaskedDateEdit.h"

#include "forms/StandardMessage.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace forms {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");
// Digits required in every place; "_" shows a place still blank.
const QString kMask = QStringLiteral("99/99/9999;_");

constexpr int kMonthStart = 3;
constexpr int kYearStart = 6;

// Where the part (day, month, year) that holds text position `position` begins.
int partStart(int position)
{
    // A slash counts with the part before it: position 2 gives 0 and 5 gives 3, while 10, the end
    // of the text, gives 6.
    if (position >= kYearStart)
        return kYearStart;
    return position >= kMonthStart ? kMonthStart : 0;
}

bool isSeparatorKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event.modifiers() & command) == 0 && event.text() == QStringLiteral("/");
}

} // namespace

MaskedDateEdit::MaskedDateEdit(QWidget* parent) : QLineEdit(parent), beep([] { QApplication::beep(); })
{
    setInputMask(kMask);
    // The lambda looks up beep at each refusal, so a replacement assigned later takes effect here
    // too.
    connect(this, &QLineEdit::inputRejected, this, [this] { beep(); });
}

QDate MaskedDateEdit::date() const
{
    // The mask only guarantees digits in every place; fromString() then turns down impossible
    // dates such as 31/02/2025.
    if (!hasAcceptableInput())
        return {};
    return QDate::fromString(text(), kFormat);
}

void MaskedDateEdit::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(kFormat) : QString());
}

std::optional<QDate> MaskedDateEdit::checkedDate()
{
    const QDate typed = date();
    if (typed.isValid())
        return typed;
    showMessage(this, MessageKind::Error, QStringLiteral("Data inválida: %1").arg(displayText()));
    setFocus(Qt::OtherFocusReason);
    // Needed because focusInEvent() does not select for OtherFocusReason.
    selectAll();
    return std::nullopt;
}

void MaskedDateEdit::focusInEvent(QFocusEvent* event)
{
    // The base class places the caret itself, so it must run before the selection is made.
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void MaskedDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isSeparatorKey(*event)) {
        typeSeparator();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedDateEdit::typeSeparator()
{
    if (hasSelectedText()) {
        beep();
        return;
    }
    const int caret = cursorPosition();
    const int start = partStart(caret);
    const int typed = caret - start;
    if (typed == 0 && start != 0)
        return; // the mask has stepped over this slash already
    if (typed == 0 || start == kYearStart) {
        beep(); // nothing typed yet, or in the year, which no slash ends
        return;
    }
    if (typed == 1) {
        // displayText() keeps blanks as "_", so indexes match caret positions; text() drops them.
        const QChar digit = displayText().at(start);
        if (!digit.isDigit()) {
            beep();
            return;
        }
        setCursorPosition(start);
        insert(QStringLiteral("0") + digit); // overwrites the part and steps over the slash
        return;
    }
    // Both places are passed, so the caret is on the slash at 2 or 5 and moves to 3 or 6.
    setCursorPosition(caret + 1);
}

void MaskedDateEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A selection made by dragging is left alone.
    if (event->button() == Qt::LeftButton && !hasSelectedText())
        setCursorPosition(partStart(cursorPosition()));
}

} // namespace forms
