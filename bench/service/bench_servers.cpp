/*
 * Starts two in-process HTTP servers on loopback ports the system picks, each serving from its own
 * thread until its destructor stops it and joins the thread. DemoService makes a temporary folder
 * and builds the service over a database there with a minimal password cost. It seeds the demo
 * data, serves it, and signs in once to keep the bearer token that auth and fetch reuse.
 * BareServer answers each given path with a fixed body. A setup or fetch failure prints a reason
 * and exits the process.
 */
#include "bench_servers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "service/seed/seed.h"

namespace lumora::service::bench {

namespace {

constexpr const char* kPassword = "bench-password";

template <typename IsRunning>
void waitUntilRunning(IsRunning isRunning)
{
    // Polls every millisecond, so the constructors return only after the serving loop reports that
    // it is running.
    while (!isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

[[noreturn]] void giveUp(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

} // namespace

DemoService::DemoService()
{
    // mkdtemp replaces the trailing XXXXXX of this buffer in place, which is why it is a writable
    // array rather than a literal pointer.
    char folder[] = "/tmp/lumora-bench-XXXXXX";
    if (!mkdtemp(folder))
        giveUp("no temporary folder");
    m_folder = folder;
    ServiceConfig config;
    config.databasePath = m_folder + "/service.db";
    config.passwordCost = PasswordCost::Minimal;
    m_service = std::make_unique<Service>(config);
    runDemoSeed(m_service->database(), m_service->services().passwords,
                m_service->services().clock, kPassword);
    // Port 0 lets the system choose a free port, and bind returns the one chosen.
    m_port = m_service->bind("127.0.0.1", 0);
    m_serving = std::thread([this] { m_service->run(); });
    waitUntilRunning([this] { return m_service->isRunning(); });

    httplib::Client client("127.0.0.1", m_port);
    const auto signIn = client.Post(
        "/api/auth/sign-in/email",
        std::string(R"({"email":"owner@bengkel-maju.test","password":")") + kPassword + "\"}",
        "application/json");
    // A missing answer or a missing header leaves the token empty, which ends the benchmark just
    // below.
    m_token = signIn ? signIn->get_header_value("set-auth-token") : "";
    if (m_token.empty())
        giveUp("sign-in failed");
}

DemoService::~DemoService()
{
    // The service is stopped before the join so that the serving thread's run can return.
    m_service->stop();
    m_serving.join();
    // The service is destroyed before its folder is removed, so the database file is released
    // first.
    m_service.reset();
    std::filesystem::remove_all(m_folder);
}

std::string DemoService::fetch(const std::string& path) const
{
    httplib::Client client("127.0.0.1", m_port);
    const auto r = client.Get(path, auth());
    if (!r || r->status != 200)
        giveUp("GET " + path + " failed");
    return r->body;
}

BareServer::BareServer(const std::map<std::string, std::string>& answers)
{
    for (const auto& [path, body] : answers) {
        // The body is captured by value, so each handler keeps its bytes after the caller's map is
        // gone.
        m_server.Get(path, [body = body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json; charset=utf-8");
        });
    }
    m_port = m_server.bind("127.0.0.1", 0);
    m_serving = std::thread([this] { m_server.run(); });
    waitUntilRunning([this] { return m_server.is_running(); });
}

BareServer::~BareServer()
{
    m_server.shutdown();
    m_serving.join();
}

} // namespace lumora::service::bench
