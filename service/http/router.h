#pragma once

#include <functional>
#include <string>
#include <vector>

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

// The shape of a route that changes data, in two steps. `read` passes the
// gate and turns the path, query and body into a checked Input without
// touching the database (it cannot take the lock); `apply` then takes the
// lock and makes the change from the Input alone (the body is closed to it).
// So a large or malformed body is refused before anyone waits for the
// database, and every refusal of the request itself comes before a lookup.
template <class Input>
struct Change
{
    std::function<Input(RequestContext&)> read;
    std::function<Reply(RequestContext&, const Input&)> apply;
};

template <class Input>
Change(Input (*)(RequestContext&), Reply (*)(RequestContext&, const Input&)) -> Change<Input>;

// Registers handlers on the HTTP server. Patterns are cpp-httplib regular
// expressions matched against the whole path ("/api/branches/([^/]+)"); their
// captures are read with RequestContext::pathPart(1...). The router resolves
// the caller, runs the handler, and turns ApiError (and any other failure)
// into the error envelope.
// One registered route, as listed for checks over every area.
struct RouteEntry
{
    std::string method;
    std::string pattern;
    Access access;
};

class Router
{
public:
    // `listing`, when given, receives every route registered through this router.
    Router(httplib::Server& server, Services& services, std::vector<RouteEntry>* listing = nullptr);

    void get(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void post(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void put(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void patch(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void del(const std::string& pattern, Handler handler, Access access = Access::SignedIn);

    template <class Input>
    void post(const std::string& pattern, Change<Input> change, Access access = Access::SignedIn)
    {
        post(pattern, handlerOf(std::move(change)), access);
    }
    template <class Input>
    void put(const std::string& pattern, Change<Input> change, Access access = Access::SignedIn)
    {
        put(pattern, handlerOf(std::move(change)), access);
    }
    template <class Input>
    void patch(const std::string& pattern, Change<Input> change, Access access = Access::SignedIn)
    {
        patch(pattern, handlerOf(std::move(change)), access);
    }
    template <class Input>
    void del(const std::string& pattern, Change<Input> change, Access access = Access::SignedIn)
    {
        del(pattern, handlerOf(std::move(change)), access);
    }

    Services& services() const { return m_services; }

private:
    httplib::Server::Handler wrap(Handler handler, Access access);
    void list(const char* method, const std::string& pattern, Access access);

    template <class Input>
    static Handler handlerOf(Change<Input> change)
    {
        return [change = std::move(change)](RequestContext& ctx) {
            ctx.enterStage(RequestContext::Stage::Reading);
            const Input input = change.read(ctx);
            ctx.enterStage(RequestContext::Stage::Applying);
            return change.apply(ctx, input);
        };
    }

    httplib::Server& m_server;
    Services& m_services;
    std::vector<RouteEntry>* m_listing;
};

// Writes a Reply onto the transport's response.
void writeReply(const Reply& reply, httplib::Response& res);

} // namespace lumora::service
