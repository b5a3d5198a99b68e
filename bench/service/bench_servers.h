#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "service/app/service.h"
#include "service/http/http_server.h"

namespace lumora::service::bench {

// lumora-service in-process with the demo seed in a temporary folder, and a
// signed-in owner: what every service benchmark starts from.
class DemoService
{
public:
    DemoService();
    ~DemoService();

    Service& service() { return *m_service; }
    int port() const { return m_port; }
    const std::string& token() const { return m_token; }
    httplib::Headers auth() const { return {{"Authorization", "Bearer " + m_token}}; }
    // The answer's bytes to a signed-in GET; exits the benchmark when it fails.
    std::string fetch(const std::string& path) const;

private:
    std::string m_folder;
    std::unique_ptr<Service> m_service;
    std::thread m_serving;
    int m_port = 0;
    std::string m_token;
};

// A bare cpp-httplib handler per path, answering fixed bytes on the service's
// transport: the floor a service answer is compared with.
class BareServer
{
public:
    explicit BareServer(const std::map<std::string, std::string>& answers);
    ~BareServer();

    int port() const { return m_port; }

private:
    HttpServer m_server;
    std::thread m_serving;
    int m_port = 0;
};

} // namespace lumora::service::bench
