// Load on lumora-service over loopback: GET /api/me and GET /api/cash-advances
// (a list) with 1, 8 and 64 clients at once, each on one keep-alive connection
// or on a new connection per request. Every round runs the same client loop
// against a bare cpp-httplib handler that returns the same bytes with the same
// transport settings, so the difference is the service's own work and its
// connection handling. Figures only; nothing is asserted.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "bench_servers.h"

using namespace lumora::service;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct RoundResult
{
    double requestsPerSecond = 0;
    double p99Ms = 0;
    double maxMs = 0;
    long failures = 0;
};

// `clients` threads send GET `path` until the round's time is up; a request
// started in time is waited for, so a stalled connection shows in p99.
RoundResult runRound(int port, const std::string& path, const std::string& token, int clients,
                     bool keepAlive, double seconds)
{
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<long> failures{0};
    const auto start = SteadyClock::now();
    const auto deadline = start + std::chrono::duration_cast<SteadyClock::duration>(
                                      std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            client.set_connection_timeout(30, 0);
            client.set_read_timeout(30, 0);
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            auto& mine = latencies[static_cast<std::size_t>(c)];
            while (SteadyClock::now() < deadline) {
                const auto sent = SteadyClock::now();
                const auto r = client.Get(path, headers);
                const std::chrono::duration<double, std::milli> took = SteadyClock::now() - sent;
                if (!r || r->status != 200)
                    ++failures;
                else
                    mine.push_back(took.count());
            }
        });
    }
    for (auto& t : threads)
        t.join();
    const std::chrono::duration<double> elapsed = SteadyClock::now() - start;
    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    RoundResult result;
    result.failures = failures.load();
    if (all.empty())
        return result;
    std::sort(all.begin(), all.end());
    result.requestsPerSecond = static_cast<double>(all.size()) / elapsed.count();
    result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    result.maxMs = all.back();
    return result;
}

// Milliseconds a new client waits for GET `path` while 64 other connections
// sit open: kept alive after one answer each, or connected and silent.
double newClientBesideIdle(int port, const std::string& path, const std::string& token,
                           bool silent)
{
    constexpr int kIdle = 64;
    std::vector<std::unique_ptr<httplib::Client>> kept;
    std::vector<int> sockets;
    for (int i = 0; i < kIdle; ++i) {
        if (silent) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(static_cast<uint16_t>(port));
            inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
            sockets.push_back(fd);
        } else {
            kept.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
            kept.back()->set_keep_alive(true);
            kept.back()->Get(path, {{"Authorization", "Bearer " + token}});
        }
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    const auto sent = SteadyClock::now();
    const auto r = client.Get(path, {{"Authorization", "Bearer " + token}});
    const std::chrono::duration<double, std::milli> took = SteadyClock::now() - sent;
    for (const int fd : sockets)
        ::close(fd);
    return r && r->status == 200 ? took.count() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 1.5;

    bench::DemoService demo;
    const std::vector<std::string> paths = {"/api/me", "/api/cash-advances"};
    std::map<std::string, std::string> answers;
    for (const auto& path : paths)
        answers[path] = demo.fetch(path);
    bench::BareServer bare(answers);
    const int port = demo.port();
    const std::string& token = demo.token();

    std::printf("loopback, %.1f s per round; rps = answered requests per second, "
                "p99 and max in ms\n",
                seconds);
    std::printf("%-20s %-10s %7s | %8s %8s %8s | %8s %8s %8s | %5s\n", "path", "connection",
                "clients", "service", "p99", "max", "bare", "p99", "max", "ratio");
    for (const auto& path : paths) {
        for (const bool keepAlive : {true, false}) {
            for (const int clients : {1, 8, 64}) {
                // Alternating servers, so drift on a shared machine hits both alike.
                const auto s = runRound(port, path, token, clients, keepAlive, seconds);
                const auto b = runRound(bare.port(), path, token, clients, keepAlive, seconds);
                std::printf("%-20s %-10s %7d | %8.0f %8.2f %8.0f | %8.0f %8.2f %8.0f | %5.2f",
                            path.c_str(), keepAlive ? "keep-alive" : "new", clients,
                            s.requestsPerSecond, s.p99Ms, s.maxMs, b.requestsPerSecond, b.p99Ms,
                            b.maxMs,
                            b.requestsPerSecond > 0 ? s.requestsPerSecond / b.requestsPerSecond
                                                    : 0.0);
                if (s.failures || b.failures)
                    std::printf("  (failed: service %ld, bare %ld)", s.failures, b.failures);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    for (const bool silent : {false, true}) {
        std::printf("new client beside 64 %s connections: service %.1f ms, bare %.1f ms\n",
                    silent ? "silent" : "idle keep-alive",
                    newClientBesideIdle(port, paths[0], token, silent),
                    newClientBesideIdle(bare.port(), paths[0], token, silent));
    }
    return 0;
}
