#pragma once

#include <httplib.h>

namespace lumora::service {

// Checks on the raw request that run before any route: framing the service
// cannot trust (two different Content-Length headers, or one beside
// Transfer-Encoding) is refused with 400 and the connection closed, since the
// next request's first byte is unknown. Range headers are dropped: every
// answer is sent whole with 200, never a slice a client could take for the
// whole file.
httplib::Server::HandlerResponse guardRequest(const httplib::Request& req, httplib::Response& res);

} // namespace lumora::service
