#pragma once

#include <httplib.h>

namespace lumora::service {

// Connection settings shared by the service and the throughput benchmark's
// bare server, so the two differ only in their handlers.
void configureTransport(httplib::Server& server);

} // namespace lumora::service
