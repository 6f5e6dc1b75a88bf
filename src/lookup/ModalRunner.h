#pragma once

#include <functional>

class QDialog;

namespace lookup {

// How the lookup dialogs run modally: exec() unless a test replaces it. A replacement must
// return the dialog's result once it has closed the dialog or done its checks.
using ModalRunner = std::function<int(QDialog&)>;

// Returns the previous runner; an empty one restores exec().
ModalRunner setModalRunner(ModalRunner runner);
int runModal(QDialog& dialog);

} // namespace lookup
