/*
 * Runs the service in-process for tests and talks to it over real HTTP. The constructor builds a
 * ServiceConfig inside a fresh temporary folder and can seed demo data. It then binds a loopback
 * port, runs the service loop on its own thread, and waits until the service reports running
 * before it creates one keep-alive client; the destructor takes these down in reverse. The get,
 * post, patch, put and raw helpers all go through send, which adds the test User-Agent and a
 * Bearer token. postMultipart builds the same headers itself, and every reply becomes an
 * HttpAnswer through answerOf.
 */
#include "service_fixture.h"

#include <chrono>
#include <stdexcept>

#include "service/seed/seed.h"

using namespace lumora::service;

// Returns the value of the first header whose name matches without regard to case, so
// "Set-Auth-Token" finds "set-auth-token"; an absent header gives an empty QString.
QString HttpAnswer::header(const std::string& name) const
{
    // Header names are case-insensitive; httplib keeps them as sent.
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return QString::fromStdString(value);
    }
    return {};
}

QString HttpAnswer::code() const
{
    // For a body of {"error":{"code":"RATE_LIMITED"}} this gives "RATE_LIMITED"; any other shape
    // gives an empty string.
    return text(nlohmann::json::json_pointer("/error/code"));
}

QString HttpAnswer::text(const nlohmann::json::json_pointer& at) const
{
    // A pointer that does not resolve, or one that leads to a number, null or object, yields an
    // empty QString rather than an exception, so tests can compare straight away.
    if (!body.contains(at) || !body.at(at).is_string())
        return {};
    return QString::fromStdString(body.at(at).get<std::string>());
}

ServiceFixture::ServiceFixture(Seed seed, std::optional<std::filesystem::path> downloadsDir,
                               TransportLimits transport, std::string bootstrapSecret)
{
    // Every path below lives in this folder, so each fixture starts with its own empty database
    // and mail folder.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const std::filesystem::path dir = m_dir.path().toStdString();
    ServiceConfig config;
    config.databasePath = (dir / "service.db").string();
    config.passwordCost = PasswordCost::Minimal;
    config.downloadsDir = downloadsDir;
    config.mailDir = dir / "mail";
    // The service keeps a pointer to the fixture's clock; clock is declared before m_service and
    // therefore outlives it.
    config.clock = &clock;
    config.transport = transport;
    config.bootstrapSecret = std::move(bootstrapSecret);
    m_service = std::make_unique<Service>(config);
    if (seed == Seed::Demo)
        runDemoSeed(m_service->database(), m_service->services().passwords, clock, kDemoPassword);

    // Port 0 asks for any free port; the returned port is the one the client and raw connections
    // use.
    m_port = m_service->bind("127.0.0.1", 0);
    m_thread = std::thread([this] { m_service->run(); });
    // Polls every millisecond for up to ten seconds, so requests are sent only once the loop on
    // m_thread is serving.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_service->isRunning()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("service did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_client->set_keep_alive(true);
    m_client->set_read_timeout(10, 0);
}

ServiceFixture::~ServiceFixture()
{
    // The client goes first so its keep-alive connection is closed before the service stops; stop
    // lets run return on m_thread so join does not block.
    m_client.reset();
    m_service->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::filesystem::path ServiceFixture::mailDir() const
{
    // Rebuilt from the temporary folder the same way the constructor set config.mailDir.
    return std::filesystem::path(m_dir.path().toStdString()) / "mail";
}

namespace {

HttpAnswer answerOf(const httplib::Result& result)
{
    HttpAnswer answer;
    // A failed connection leaves status 0 and an empty body.
    if (!result)
        return answer;
    answer.status = result->status;
    answer.headers = result->headers;
    answer.raw = result->body;
    // An empty body stays null; a body that is not JSON becomes nlohmann's discarded value instead
    // of throwing, and raw still keeps the text.
    if (!result->body.empty())
        answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

} // namespace

HttpAnswer ServiceFixture::send(const std::string& method, const std::string& path,
                                const std::string& body, const std::string& token,
                                const std::string& contentType)
{
    // The fixed User-Agent is what the service records on sessions; an empty token sends no
    // Authorization header at all.
    httplib::Headers headers = {{"User-Agent", "LumoraTest/1.0"}};
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    // GET sends no body or content type; any method not matched below is sent as POST.
    if (method == "GET")
        return answerOf(m_client->Get(path, headers));
    if (method == "PATCH")
        return answerOf(m_client->Patch(path, headers, body, contentType.c_str()));
    if (method == "PUT")
        return answerOf(m_client->Put(path, headers, body, contentType.c_str()));
    if (method == "DELETE")
        return answerOf(m_client->Delete(path, headers, body, contentType.c_str()));
    return answerOf(m_client->Post(path, headers, body, contentType.c_str()));
}

HttpAnswer ServiceFixture::get(const std::string& path, const std::string& token)
{
    return send("GET", path, {}, token);
}

HttpAnswer ServiceFixture::post(const std::string& path, const nlohmann::json& body,
                                const std::string& token)
{
    return send("POST", path, body.dump(), token);
}

const std::string& ServiceFixture::token(const std::string& email)
{
    // A failed sign-in stores "" and is retried on the next call; the returned reference stays
    // valid because std::map never moves its nodes.
    auto& t = m_tokens[email];
    if (t.empty())
        t = signIn(email);
    return t;
}

HttpAnswer ServiceFixture::patch(const std::string& path, const nlohmann::json& body,
                                 const std::string& token)
{
    return send("PATCH", path, body.dump(), token);
}

HttpAnswer ServiceFixture::put(const std::string& path, const nlohmann::json& body,
                               const std::string& token)
{
    return send("PUT", path, body.dump(), token);
}

HttpAnswer ServiceFixture::postRaw(const std::string& path, const std::string& body,
                                   const std::string& token)
{
    return send("POST", path, body, token);
}

HttpAnswer ServiceFixture::postTyped(const std::string& path, const std::string& body,
                                     const std::string& contentType, const std::string& token)
{
    return send("POST", path, body, token, contentType);
}

HttpAnswer ServiceFixture::postMultipart(const std::string& path,
                                         const httplib::MultipartFormDataItems& items,
                                         const std::string& token)
{
    httplib::Headers headers = {{"User-Agent", "LumoraTest/1.0"}};
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    return answerOf(m_client->Post(path, headers, items));
}

std::string ServiceFixture::signIn(const std::string& email, const std::string& password)
{
    const auto answer =
        post("/api/auth/sign-in/email", {{"email", email}, {"password", password}});
    // The token comes only from the set-auth-token header of a 200 answer; every other status
    // gives "".
    return answer.status == 200 ? answer.header("set-auth-token").toStdString() : std::string();
}

ServiceFixture& sharedDemoService()
{
    // A function-local static, built on the first call and kept until the program exits.
    static ServiceFixture shared(Seed::Demo);
    return shared;
}

std::string ServiceFixture::signUp(const std::string& name, const std::string& email,
                                   const std::string& password)
{
    const auto answer = post("/api/auth/sign-up/email",
                             {{"name", name}, {"email", email}, {"password", password}});
    // Same as signIn: the header token on 200, otherwise "".
    return answer.status == 200 ? answer.header("set-auth-token").toStdString() : std::string();
}
