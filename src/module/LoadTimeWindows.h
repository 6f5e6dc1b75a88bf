#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace r01 {

// A window the library creates once at load, hidden, and destroys in LibExit.
struct LoadTimeWindow {
    // The unit's variable that refers to the window; cleared before the window is destroyed.
    QWidget** reference;
    // Creates the window hidden.
    std::function<QWidget*()> create;
};

// The load-time windows in the order they are created and destroyed. The lookup dialogs
// (single choice, then multi-select) belong here.
const std::vector<LoadTimeWindow>& loadTimeWindows();

} // namespace r01
