#pragma once

#include <span>

class QWidget;

namespace module {

// A window the library creates once at load, hidden, and destroys in LibExit.
struct LoadTimeWindow {
    // The unit's variable that refers to the window; cleared before the window is destroyed.
    QWidget** reference;
    // Creates the window hidden.
    QWidget* (*create)();
};

// The load-time windows in the order they are created and destroyed. The lookup dialogs
// (single choice, then multi-select) belong here. The list is constant data: the unload
// walks it after the C runtime has run its exit handlers, so it may not be an object with a
// destructor.
std::span<const LoadTimeWindow> loadTimeWindows();

} // namespace module
