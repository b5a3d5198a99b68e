#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QString>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "service/app/service.h"
#include "service/store/clock.h"

// Time under the tests' control: expiry and rate windows are crossed by
// moving it, never by waiting.
class ManualClock final : public lumora::service::Clock
{
public:
    std::int64_t nowMs() const override { return m_now.load(); }
    void advanceMs(std::int64_t ms) { m_now += ms; }
    void setMs(std::int64_t ms) { m_now = ms; }

private:
    std::atomic<std::int64_t> m_now{1'717'200'000'000}; // 2024-06-01
};

struct HttpAnswer
{
    int status = 0; // 0: no answer (connection failed)
    nlohmann::json body; // discarded when the answer is not JSON
    std::string raw;
    httplib::Headers headers;

    QString header(const std::string& name) const;
    // The code of the error envelope ("error.code").
    QString code() const;
    QString text(const nlohmann::json::json_pointer& at) const;
};

enum class Seed { None, Demo };

// The demo logins of Seed::Demo, as area tests sign in with them.
namespace demo {
inline const std::string kOwner = "owner@bengkel-maju.test";
inline const std::string kSupervisor = "supervisor@bengkel-maju.test";
inline const std::string kCashier = "kasir@bengkel-maju.test";
inline const std::string kBudi = "budi@bengkel-maju.test";  // mechanic, main branch
inline const std::string kSari = "sari@bengkel-maju.test";  // mechanic, east branch
inline const std::string kAgus = "agus@bengkel-maju.test";  // mechanic, east branch
} // namespace demo

// lumora-service in-process on a free loopback port with a fresh database in a
// temporary folder, spoken to over real HTTP with keep-alive.
class ServiceFixture
{
public:
    static constexpr const char* kDemoPassword = "rahasia-uji-123";

    explicit ServiceFixture(Seed seed = Seed::None,
                            std::optional<std::filesystem::path> downloadsDir = {},
                            lumora::service::TransportLimits transport = {},
                            std::string bootstrapSecret = {});
    ~ServiceFixture();

    ManualClock clock;

    lumora::service::Service& service() { return *m_service; }
    int port() const { return m_port; }
    std::filesystem::path mailDir() const;

    HttpAnswer get(const std::string& path, const std::string& token = {});
    HttpAnswer post(const std::string& path, const nlohmann::json& body,
                    const std::string& token = {});
    HttpAnswer patch(const std::string& path, const nlohmann::json& body,
                     const std::string& token = {});
    HttpAnswer put(const std::string& path, const nlohmann::json& body,
                   const std::string& token = {});
    // Any method with a body as it is.
    HttpAnswer send(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& token,
                    const std::string& contentType = "application/json");
    HttpAnswer postRaw(const std::string& path, const std::string& body,
                       const std::string& token = {});
    HttpAnswer postTyped(const std::string& path, const std::string& body,
                         const std::string& contentType, const std::string& token = {});
    HttpAnswer postMultipart(const std::string& path, const httplib::MultipartFormDataItems& items,
                             const std::string& token = {});

    // Signs in and returns the token of set-auth-token ("" on failure).
    std::string signIn(const std::string& email, const std::string& password = kDemoPassword);
    // A token of the account, signed in on first use and kept for later calls.
    const std::string& token(const std::string& email);
    // Registers an owner account and returns its token.
    std::string signUp(const std::string& name, const std::string& email,
                       const std::string& password = kDemoPassword);

private:

    QTemporaryDir m_dir;
    std::unique_ptr<lumora::service::Service> m_service;
    std::thread m_thread;
    int m_port = 0;
    std::unique_ptr<httplib::Client> m_client;
    std::map<std::string, std::string> m_tokens;
};

// One demo service for the whole test program, started on first use: for
// tests that only read the demo data or make records of their own. Tests that
// move its clock, count what exists or need an untouched database start their
// own ServiceFixture.
ServiceFixture& sharedDemoService();
