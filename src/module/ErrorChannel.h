#pragma once

#include "module/HostFloatingPoint.h"
#include "module/r01module.h"

#include <QString>

#include <string>

namespace module {

// How errors cross the library boundary: an export runs its body through guard(), which
// catches every exception, keeps its message as the last error and hands it to the host's
// callback, with the floating-point state the module expects. No exception ever leaves an
// export.
class ErrorChannel {
public:
    template <typename Body>
    static void guard(Body&& body) noexcept
    {
        const HostFloatingPoint floatingPoint;
        clear();
        try {
            body();
        } catch (...) {
            recordCurrentException();
        }
    }

    static void record(const QString& message) noexcept;
    static void clear() noexcept;
    static const std::string& last() noexcept;
    static int copyLast(char* buffer, int size) noexcept;
    static void setCallback(R01_ErrorCallback callback, void* context) noexcept;

private:
    static void recordCurrentException() noexcept;
};

} // namespace module
