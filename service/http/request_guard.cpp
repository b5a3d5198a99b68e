#include "service/http/request_guard.h"

#include "service/http/api_error.h"
#include "service/http/http_server.h"
#include "service/http/reply.h"

namespace lumora::service {

namespace {

bool hasConflictingFraming(const httplib::Request& req)
{
    const auto lengths = req.headers.equal_range("Content-Length");
    for (auto it = lengths.first; it != lengths.second; ++it) {
        if (it->second != lengths.first->second)
            return true;
    }
    return lengths.first != lengths.second && req.has_header("Transfer-Encoding");
}

} // namespace

httplib::Server::HandlerResponse guardRequest(const httplib::Request& req, httplib::Response& res)
{
    // The request object is the server's own (not const there); the library
    // would otherwise slice every answer, error envelopes included, by a
    // Range it never checks against the answer's length.
    const_cast<httplib::Request&>(req).ranges.clear();
    if (hasConflictingFraming(req)) {
        closeConnectionAfterReply();
        res.status = 400;
        res.set_header("Connection", "close");
        res.set_content(jsonText(errorBody("BAD_REQUEST", "Panjang isi permintaan tidak jelas.")),
                        "application/json; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

} // namespace lumora::service
