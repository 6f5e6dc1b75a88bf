#pragma once

namespace module {

// Hosts built with Delphi run with floating-point exceptions unmasked (its default control
// word), where Qt and the C++ library expect IEEE results: a division by zero inside a layout
// would end the host. While an export runs, the exceptions are masked as the C run time
// expects; the host's own state comes back when it returns. Elsewhere this does nothing.
class HostFloatingPoint {
public:
    HostFloatingPoint() noexcept;
    // Restores the host's control word on Windows, so not trivial there.
    ~HostFloatingPoint(); // NOLINT(performance-trivially-destructible)
    HostFloatingPoint(const HostFloatingPoint&) = delete;
    HostFloatingPoint& operator=(const HostFloatingPoint&) = delete;

private:
    [[maybe_unused]] unsigned int hostControl_ = 0; // read on Windows only
};

} // namespace module
