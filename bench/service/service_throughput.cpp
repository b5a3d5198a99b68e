// Requests per second of GET /api/me on loopback with keep-alive, against a
// bare cpp-httplib handler that returns the same bytes: the ratio is what the
// service's own work (token lookup, membership and permissions, answer
// building) costs on top of the transport. Same client loop, same transport
// settings, bounded request count.
//
// Then the attendance lists over a month of 200 employees (6 000 records)
// against GET /api/me on the same service: the lists the screens ask for
// should cost at most twice a /api/me.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <SQLiteCpp/Transaction.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "bench_servers.h"
#include "service/attendance/records.h"
#include "service/store/calendar.h"
#include "service/organization/organizations.h"
#include "service/seed/seed.h"

using namespace lumora::service;

namespace {

// The same loop for both servers: one keep-alive connection, sequential requests.
double requestsPerSecond(int port, const std::string& token, int count,
                         const std::string& path = "/api/me",
                         const std::function<void()>& beforeEach = {})
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // What the desktop client's network stack asks for by itself.
    const httplib::Headers headers = {{"Authorization", "Bearer " + token},
                                      {"Accept-Encoding", "gzip, deflate"}};
    for (int i = 0; i < 200; ++i) // warm-up: connection, caches
        client.Get(path, headers);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        if (beforeEach)
            beforeEach();
        const auto r = client.Get(path, headers);
        if (!r || r->status != 200) {
            std::fprintf(stderr, "request failed\n");
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return count / elapsed.count();
}

// A month of attendance for 200 employees of the demo organization, one
// record a day each, a few late and needing review.
void addMonthOfAttendance(Service& service, std::int64_t now)
{
    auto db = service.database().lock();
    SQLite::Transaction tx(*db);
    // Written like a seed step: the demo organization's scope comes from the seed.
    const SeedContext seed(*db, service.services().passwords, {}, now);
    const TenantScope scope = seed.demoScope();
    const std::string& org = scope.organizationId();
    const std::string branch =
        db->execAndGet("SELECT id FROM branches WHERE name = 'Cabang Utama'").getString();
    for (int e = 0; e < 200; ++e) {
        organizations::NewEmployee n;
        n.branchId = branch;
        n.displayName = "Karyawan Uji " + std::to_string(e + 1);
        const std::string employee = organizations::addEmployee(*db, org, n, now);
        for (int day = 1; day <= 30; ++day) {
            attendance::store::NewRecord r;
            r.employeeId = employee;
            r.branchId = branch;
            r.localDate = "2024-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
            const bool late = (e + day) % 9 == 0;
            r.status = late ? "late" : "present";
            r.score = late ? 75 : 100;
            r.mealEligible = true;
            r.mealAllowanceAmount = 15'000;
            attendance::store::Event in;
            in.at = lumora::service::instantOf("Asia/Jakarta", r.localDate, 7 * 60 + e % 60);
            in.deviceAt = in.at;
            in.latitude = -6.2297;
            in.longitude = 106.8227;
            in.accuracyM = 12;
            in.distanceM = 20;
            in.geofenceOk = true;
            in.accuracyOk = true;
            in.hasSelfie = true;
            in.flags = {"NORMAL"};
            r.clockIn = in;
            r.needsReview = late && day > 25;
            r.now = in.at;
            const std::string id = attendance::store::insert(*db, scope, r);
            attendance::store::Event out = in;
            out.at = in.at + 9 * 3'600'000LL;
            attendance::store::setClockOut(*db, scope, id, out, r.needsReview, out.at);
        }
    }
    tx.commit();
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

    struct ListRun
    {
        std::string name;
        std::string path;
        double rate = 0;     // repeated: the kept answer
        double coldRate = 0; // after a change: queried and written anew
        double meRate = 0;
        std::size_t bytes = 0;
    };
    std::vector<ListRun> lists;
    std::string meBody;
    double serviceRate = 0;
    double bareRate = 0;
    {
        bench::DemoService demo;
        Service& service = demo.service();
        const int port = demo.port();
        const std::string& token = demo.token();
        httplib::Client client("127.0.0.1", port);
        meBody = demo.fetch("/api/me");
        bench::BareServer bare({{"/api/me", meBody}});
        const int barePort = bare.port();

        // Rounds alternate so drift on a shared machine hits both alike.
        std::vector<double> serviceRates;
        std::vector<double> bareRates;
        for (int round = 0; round < rounds; ++round) {
            serviceRates.push_back(requestsPerSecond(port, token, count));
            bareRates.push_back(requestsPerSecond(barePort, token, count));
        }
        serviceRate = median(serviceRates);
        bareRate = median(bareRates);

        addMonthOfAttendance(service, service.services().clock.nowMs());
        const auto month = client.Get("/api/attendance/records?from=2024-04-01&to=2024-04-30",
                                      {{"Authorization", "Bearer " + token}});
        const std::string someone =
            nlohmann::json::parse(month->body)["records"][0]["employeeId"].get<std::string>();
        lists = {
            {"month of 200 employees, limit 200",
             "/api/attendance/records?from=2024-04-01&to=2024-04-30"},
            {"one day, 200 records", "/api/attendance/records?from=2024-04-15&to=2024-04-15"},
            {"needing review, limit 200", "/api/attendance/records?needsReview=1&limit=200"},
            {"one employee, limit 30",
             "/api/attendance/records?employeeId=" + someone + "&limit=30"},
        };
        const int listCount = std::max(50, count / 20);
        // A change to the organization's attendance before every request:
        // no answer kept from the one before can be served.
        const auto changeAttendance = [&service] {
            auto db = service.database().lock();
            db->exec("UPDATE attendance_versions SET version = version + 1");
        };
        for (auto& list : lists) {
            const auto r = client.Get(list.path, {{"Authorization", "Bearer " + token}});
            list.bytes = r ? r->body.size() : 0;
            std::vector<double> listRates;
            std::vector<double> coldRates;
            std::vector<double> meRates;
            for (int round = 0; round < 3; ++round) {
                listRates.push_back(requestsPerSecond(port, token, listCount, list.path));
                coldRates.push_back(requestsPerSecond(port, token, std::max(20, listCount / 4),
                                                      list.path, changeAttendance));
                meRates.push_back(requestsPerSecond(port, token, listCount));
            }
            list.rate = median(listRates);
            list.coldRate = median(coldRates);
            list.meRate = median(meRates);
        }

    }

    std::printf("GET /api/me, loopback, keep-alive, %d requests x %d rounds (median), answer %zu bytes\n",
                count, rounds, meBody.size());
    std::printf("  lumora-service            %10.0f req/s\n", serviceRate);
    std::printf("  bare cpp-httplib handler  %10.0f req/s\n", bareRate);
    std::printf("  service / bare            %10.2f\n", serviceRate / bareRate);
    std::printf("GET /api/attendance/records, 6 000 records of 200 employees in the month\n"
                "  (time per request; repeated = unchanged since the last answer,\n"
                "   after a change = attendance changed before every request)\n");
    bool withinTwice = true;
    for (const auto& list : lists) {
        const double ratio = list.meRate / list.rate;
        withinTwice = withinTwice && ratio <= 2.0;
        std::printf("  %-34s %7zu bytes  repeated %6.3f ms = %5.2f x GET /api/me (%.3f ms);"
                    "  after a change %6.3f ms\n",
                    list.name.c_str(), list.bytes, 1000.0 / list.rate, ratio,
                    1000.0 / list.meRate, 1000.0 / list.coldRate);
    }
    std::printf("  repeated lists within 2 x GET /api/me: %s\n", withinTwice ? "yes" : "no");
    return 0;
}
