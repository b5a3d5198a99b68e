#include "service/app/service.h"

#include <stdexcept>

#include "service/app/areas.h"
#include "service/http/api_error.h"
#include "service/http/reply.h"
#include "service/http/router.h"
#include "service/http/transport.h"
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
                 m_mail,       config.downloadsDir}
{
    {
        auto db = m_database.lock();
        migrate(*db, schemaMigrations());
    }
    configureTransport(m_http);
    // Answers the transport produces itself (no route, unreadable request)
    // still carry the error envelope.
    m_http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty())
            return;
        if (res.status == 404)
            setError(res, "NOT_FOUND", "Alamat tidak ditemukan.");
        else if (res.status == 413)
            setError(res, "PAYLOAD_TOO_LARGE", "Isi permintaan terlalu besar.");
        else
            setError(res, "BAD_REQUEST", "Permintaan tidak valid.");
    });
    Router router(m_http, m_services);
    registerAreas(router, m_services);
}

Service::~Service()
{
    stop();
}

int Service::bind(const std::string& host, int port)
{
    if (port == 0) {
        const int picked = m_http.bind_to_any_port(host);
        if (picked <= 0)
            throw std::runtime_error("cannot listen on " + host);
        return picked;
    }
    if (!m_http.bind_to_port(host, port))
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return port;
}

bool Service::run()
{
    return m_http.listen_after_bind();
}

void Service::stop()
{
    m_http.stop();
}

} // namespace lumora::service
