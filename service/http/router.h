#pragma once

#include <functional>
#include <string>

#include <httplib.h>

#include "service/app/services.h"
#include "service/http/reply.h"
#include "service/http/request_context.h"

namespace lumora::service {

enum class Access {
    Public,   // no token needed (sign-in, downloads)
    SignedIn, // a live session; 401 otherwise
};

using Handler = std::function<Reply(RequestContext&)>;

// Registers handlers on the HTTP server. Patterns are cpp-httplib regular
// expressions matched against the whole path ("/api/branches/([^/]+)"); their
// captures are read with RequestContext::pathPart(1...). The router resolves
// the caller, runs the handler, and turns ApiError (and any other failure)
// into the error envelope.
class Router
{
public:
    Router(httplib::Server& server, Services& services);

    void get(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void post(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void put(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void patch(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void del(const std::string& pattern, Handler handler, Access access = Access::SignedIn);

    Services& services() const { return m_services; }

private:
    httplib::Server::Handler wrap(Handler handler, Access access);

    httplib::Server& m_server;
    Services& m_services;
};

// Writes a Reply onto the transport's response.
void writeReply(const Reply& reply, httplib::Response& res);

} // namespace lumora::service
