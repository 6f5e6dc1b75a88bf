/*
 * Sends each modal run through one replaceable function shared by the whole program, and falls
 * back to exec() while that function is empty.
 */
#include "lookup/ModalRunner.h"

#include <QDialog>

namespace lookup {

namespace {

ModalRunner& current()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

ModalRunner setModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(current());
    current() = std::move(runner);
    return previous;
}

int runModal(QDialog& dialog)
{
    if (current())
        return current()(dialog);
    return dialog.exec();
}

} // namespace lookup
