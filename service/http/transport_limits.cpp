#include "service/http/transport_limits.h"

#include <algorithm>
#include <thread>

namespace lumora::service {

std::size_t TransportLimits::workerCount() const
{
    if (workers > 0)
        return workers;
    // Most workers wait on a client, not on a processor; the floor covers a
    // few dozen open client connections on a small machine.
    return std::max<std::size_t>(128, 32 * std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace lumora::service
