// Requests per second of GET /api/me on loopback with keep-alive, against a
// bare cpp-httplib handler that returns the same bytes: the ratio is what the
// service's own work (token lookup, membership and permissions, answer
// building) costs on top of the transport. Same client loop, same transport
// settings, bounded request count.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <httplib.h>

#include "service/app/service.h"
#include "service/http/transport.h"
#include "service/seed/seed.h"

using namespace lumora::service;

namespace {

constexpr const char* kPassword = "bench-password";

template <typename IsRunning>
void waitUntilRunning(IsRunning isRunning)
{
    while (!isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The same loop for both servers: one keep-alive connection, sequential requests.
double requestsPerSecond(int port, const std::string& token, int count)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    for (int i = 0; i < 200; ++i) // warm-up: connection, caches
        client.Get("/api/me", headers);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const auto r = client.Get("/api/me", headers);
        if (!r || r->status != 200) {
            std::fprintf(stderr, "request failed\n");
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return count / elapsed.count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    constexpr int rounds = 5;

    char folder[] = "/tmp/lumora-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    ServiceConfig config;
    config.databasePath = std::string(folder) + "/service.db";
    config.passwordCost = PasswordCost::Minimal;

    std::string token;
    std::string meBody;
    double serviceRate = 0;
    double bareRate = 0;
    {
        Service service(config);
        runDemoSeed(service.database(), service.services().passwords, service.services().clock,
                    kPassword);
        const int port = service.bind("127.0.0.1", 0);
        std::thread serving([&] { service.run(); });
        waitUntilRunning([&] { return service.isRunning(); });

        httplib::Client client("127.0.0.1", port);
        const auto signIn = client.Post(
            "/api/auth/sign-in/email",
            std::string(R"({"email":"owner@bengkel-maju.test","password":")") + kPassword + "\"}",
            "application/json");
        token = signIn ? signIn->get_header_value("set-auth-token") : "";
        const auto me = client.Get("/api/me", {{"Authorization", "Bearer " + token}});
        if (token.empty() || !me || me->status != 200) {
            std::fprintf(stderr, "sign-in failed\n");
            return 1;
        }
        meBody = me->body;

        httplib::Server bare;
        configureTransport(bare);
        bare.Get("/api/me", [&meBody](const httplib::Request&, httplib::Response& res) {
            res.set_content(meBody, "application/json; charset=utf-8");
        });
        const int barePort = bare.bind_to_any_port("127.0.0.1");
        std::thread bareServing([&] { bare.listen_after_bind(); });
        waitUntilRunning([&] { return bare.is_running(); });

        // Rounds alternate so drift on a shared machine hits both alike.
        std::vector<double> serviceRates;
        std::vector<double> bareRates;
        for (int round = 0; round < rounds; ++round) {
            serviceRates.push_back(requestsPerSecond(port, token, count));
            bareRates.push_back(requestsPerSecond(barePort, token, count));
        }
        serviceRate = median(serviceRates);
        bareRate = median(bareRates);

        bare.stop();
        bareServing.join();
        service.stop();
        serving.join();
    }
    std::filesystem::remove_all(folder);

    std::printf("GET /api/me, loopback, keep-alive, %d requests x %d rounds (median), answer %zu bytes\n",
                count, rounds, meBody.size());
    std::printf("  lumora-service            %10.0f req/s\n", serviceRate);
    std::printf("  bare cpp-httplib handler  %10.0f req/s\n", bareRate);
    std::printf("  service / bare            %10.2f\n", serviceRate / bareRate);
    return 0;
}
