#pragma once

class QAbstractButton;

namespace forms {

// Alt+letter on a button normally animates a click: Qt holds the button down for 100 ms and
// only then emits clicked. A report window's buttons act at once instead; the press is painted
// before the handler runs, so the user still sees which button answered the key.
void clickAtOnceOnMnemonic(QAbstractButton& button);

} // namespace forms
