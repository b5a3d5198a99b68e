/*
 * Registers route handlers on the HTTP server and turns each handler's Reply, or whatever it
 * throws, into the transport's response. Every registration first records the route in the
 * optional listing, then gives the server a wrapper built by wrap. The wrapper builds a
 * RequestContext with the current clock time, resolves the caller on SignedIn routes and runs the
 * handler. It maps ApiError to its own status and any other exception to a 500 envelope.
 * writeReply then copies status and headers, and either streams a file, leaves a 204 empty, or
 * sets the body.
 */
#include "service/http/router.h"

#include <fstream>
#include <iostream>
#include <memory>


#include "service/http/api_error.h"
#include "service/store/clock.h"

namespace lumora::service {

namespace {

// Sends the file in pieces rather than loading it whole. The stream is shared with the provider
// lambda, so it stays open for as long as the server keeps calling the provider after this
// function returns.
void streamFile(const std::filesystem::path& path, const std::string& contentType,
                httplib::Response& res)
{
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A file that cannot be opened or sized becomes a 404 envelope, which replaces the status
    // writeReply set just before; headers already set stay on the response.
    if (!*file || error) {
        writeReply(Reply::json(errorBody("NOT_FOUND", "Berkas tidak ditemukan."), 404), res);
        return;
    }
    res.set_content_provider(
        static_cast<std::size_t>(size), contentType,
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // Each call sends at most 64 KiB, starting at the offset the server asks for. A read
            // that yields nothing returns false and ends the provider early.
            char buffer[64 * 1024];
            file->seekg(static_cast<std::streamoff>(offset));
            const auto chunk = std::min(length, sizeof buffer);
            file->read(buffer, static_cast<std::streamsize>(chunk));
            const auto got = file->gcount();
            if (got <= 0)
                return false;
            return sink.write(buffer, static_cast<std::size_t>(got));
        });
}

} // namespace

void writeReply(const Reply& reply, httplib::Response& res)
{
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        res.set_header(name, value);
    // A file reply takes precedence over the body; status and headers are already in place.
    if (!reply.file.empty()) {
        streamFile(reply.file, reply.contentType, res);
        return;
    }
    // A 204 carries no body, so the reply's body and content type are not set.
    if (reply.status == 204)
        return;
    res.set_content(reply.body, reply.contentType);
}

Router::Router(httplib::Server& server, Services& services, std::vector<RouteEntry>* listing)
    : m_server(server), m_services(services), m_listing(listing)
{
}

httplib::Server::Handler Router::wrap(Handler handler, Access access)
{
    // Captures the services, not the router: the router is only a registration
    // helper and may be gone while the server runs.
    return [&services = m_services, handler = std::move(handler),
            access](const httplib::Request& req, httplib::Response& res) {
        // Every path below, failure included, leaves a Reply, so writeReply runs exactly once per
        // request.
        Reply reply;
        try {
            // The clock is read once here and handed to the context.
            RequestContext ctx(req, services, services.clock.nowMs());
            // If resolving the caller throws, the handler is skipped and the catch blocks below
            // turn the throw into an envelope.
            if (access == Access::SignedIn)
                ctx.resolveCaller();
            reply = handler(ctx);
        } catch (const ApiError& e) {
            // An ApiError keeps its own status, code and message.
            reply = Reply::json(errorBody(e.code(), e.message()), e.status());
        } catch (const std::exception& e) {
            // The cause goes to the service's console only; the client gets
            // the generic text so no internal detail leaks.
            std::cerr << "lumora-service: " << req.method << ' ' << req.path << " failed: "
                      << e.what() << std::endl;
            reply = Reply::json(errorBody("INTERNAL", "Terjadi kesalahan di server. Coba lagi."),
                                500);
        }
        writeReply(reply, res);
    };
}

void Router::list(const char* method, const std::string& pattern, Access access)
{
    // With no listing (the default) routes are registered without being recorded.
    if (m_listing)
        m_listing->push_back({method, pattern, access});
}

void Router::get(const std::string& pattern, Handler handler, Access access)
{
    list("GET", pattern, access);
    m_server.Get(pattern, wrap(std::move(handler), access));
}

void Router::post(const std::string& pattern, Handler handler, Access access)
{
    list("POST", pattern, access);
    m_server.Post(pattern, wrap(std::move(handler), access));
}

void Router::put(const std::string& pattern, Handler handler, Access access)
{
    list("PUT", pattern, access);
    m_server.Put(pattern, wrap(std::move(handler), access));
}

void Router::patch(const std::string& pattern, Handler handler, Access access)
{
    list("PATCH", pattern, access);
    m_server.Patch(pattern, wrap(std::move(handler), access));
}

void Router::del(const std::string& pattern, Handler handler, Access access)
{
    list("DELETE", pattern, access);
    m_server.Delete(pattern, wrap(std::move(handler), access));
}

} // namespace lumora::service
