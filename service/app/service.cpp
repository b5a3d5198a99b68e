/*
 * Assembles one running service. The constructor migrates the database and installs the request
 * guard. It also installs an error handler for answers the transport makes on its own. It then
 * registers every area's routes plus the bootstrap route into m_routes. bind() and run() follow,
 * and the destructor stops the server.
 */
#include "service/app/service.h"

#include <stdexcept>

#include "service/app/areas.h"
#include "service/http/api_error.h"
#include "service/http/reply.h"
#include "service/http/router.h"
#include "service/http/request_guard.h"
#include "service/platform/account_console_routes.h"
#include "service/store/migrations.h"

namespace lumora::service {

namespace {

void setError(httplib::Response& res, const std::string& code, const std::string& message)
{
    res.set_content(jsonText(errorBody(code, message)), "application/json; charset=utf-8");
}

} // namespace

Service::Service(ServiceConfig config)
    : m_database(config.databasePath), m_passwords(config.passwordCost),
      m_mail(config.mailDir),
      m_services{m_database,   config.clock ? *config.clock : m_systemClock,
                 m_passwords,  m_rateLimiter,
                 m_mail,       config.downloadsDir,
                 config.environment},
      m_http(config.transport)
{
    {
        // The lock lives only in this block, so it is released once migrations finish and before
        // any route is registered.
        auto db = m_database.lock();
        migrate(*db, schemaMigrations());
    }
    m_http.set_pre_routing_handler(guardRequest);
    // Answers the transport produces itself (no route, unreadable request)
    // still carry the error envelope.
    m_http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A body already set means a handler produced the error itself, and it is kept as is.
        if (!res.body.empty())
            return;
        // A request the transport refused (unreadable, too large) may have
        // left body bytes unread: the connection cannot go on.
        if (res.status == 400 || res.status == 413) {
            closeConnectionAfterReply();
            res.set_header("Connection", "close");
        }
        // When an oversize body was seen, the status becomes 413 whatever the transport chose.
        // Statuses other than 404 and 413 get BAD_REQUEST.
        if (requestBodyWasTooLarge())
            res.status = 413;
        if (res.status == 404)
            setError(res, "NOT_FOUND", "Alamat tidak ditemukan.");
        else if (res.status == 413)
            setError(res, "PAYLOAD_TOO_LARGE", "Isi permintaan terlalu besar.");
        else
            setError(res, "BAD_REQUEST", "Permintaan tidak valid.");
    });
    Router router(m_http, m_services, &m_routes);
    registerAreas(router, m_services);
    registerBootstrapRoute(router, config.bootstrapSecret);
}

Service::~Service()
{
    stop();
}

int Service::bind(const std::string& host, int port)
{
    const int bound = m_http.bind(host, port);
    // The transport returns the bound port, so port 0 yields the port it picked; zero or less
    // means binding failed.
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

bool Service::run()
{
    return m_http.run();
}

void Service::stop()
{
    m_http.shutdown();
}

} // namespace lumora::service
