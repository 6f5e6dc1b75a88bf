#include "module/HostFloatingPoint.h"

#if defined(_WIN32)
#include <float.h>
#endif

namespace module {

#if defined(_WIN32)

HostFloatingPoint::HostFloatingPoint() noexcept : hostControl_(_controlfp(0, 0))
{
    _controlfp(_MCW_EM, _MCW_EM);
}

HostFloatingPoint::~HostFloatingPoint()
{
    // Flags raised under our mask would trap as soon as the host's mask is back.
    _clearfp();
    _controlfp(hostControl_, _MCW_EM);
}

#else

HostFloatingPoint::HostFloatingPoint() noexcept = default;
HostFloatingPoint::~HostFloatingPoint() = default;

#endif

} // namespace module
