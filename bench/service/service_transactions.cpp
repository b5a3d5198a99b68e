// The till's list over a busy month: 10 000 transactions of the demo
// organization in April 2024 (a few voided), listed with their summary the
// way the list screen asks (limit 50) and summarised alone (limit 1, as the
// home screen asks), each beside GET /api/me on the same service and
// connection loop. Figures only, never asserted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <SQLiteCpp/Transaction.h>
#include <httplib.h>

#include "bench_servers.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"
#include "service/transactions/store.h"

using namespace lumora::service;

namespace {

// Times count sequential GETs of path over one kept-alive connection and returns count divided by
// elapsed seconds, e.g. 2000 requests in 0.5 s give 4000 req/s.
double requestsPerSecond(int port, const std::string& token, const std::string& path, int count)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    // Fifty unmeasured requests first open the connection and warm the service, so the timed loop
    // sees only steady-state calls.
    for (int i = 0; i < 50; ++i)
        client.Get(path, headers);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const auto r = client.Get(path, headers);
        // Any failed or non-200 answer ends the whole benchmark, since a rate that counted error
        // responses would mean nothing.
        if (!r || r->status != 200) {
            std::fprintf(stderr, "request failed: %s\n", path.c_str());
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return count / elapsed.count();
}

void addBusyMonth(Service& service, std::int64_t now)
{
    auto db = service.database().lock();
    // All 10 000 inserts share one SQLite transaction committed at the end; an exception before
    // commit rolls every row back.
    SQLite::Transaction tx(*db);
    const SeedContext seed(*db, service.services().passwords, {}, now);
    const TenantScope scope = seed.demoScope();
    const std::string cashier = seed.employeeId("kasir@bengkel-maju.test");
    const std::string branch = seed.branchId(kDemoMainBranch);
    const char* types[] = {"cash", "non_cash", "deposit"};
    for (int i = 0; i < 10'000; ++i) {
        // The day steps once every 334 rows: i = 333 is still day 1, i = 334 is day 2, and the
        // last row, 9999, lands on day 30.
        const int day = 1 + i / 334; // about 334 a day over 30 days
        transactions::store::NewTransaction n;
        n.employeeId = cashier;
        n.branchId = branch;
        n.localDate = "2024-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        n.paymentType = types[i % 3];
        // Amounts cycle through 97 values from 10 000 to 106 000 in steps of 1 000, while payment
        // types cycle through three.
        n.amount = 10'000 + (i % 97) * 1'000;
        n.note = "Servis " + std::to_string(i);
        // The third argument runs from 480 at i = 0 up to 1146 at i = 333, then repeats on each
        // following day.
        n.createdAt = instantOf("Asia/Jakarta", n.localDate, 8 * 60 + (i % 334) * 2);
        const std::string id = transactions::store::insert(*db, scope, n);
        // Every 250th row, starting with row 0, is voided: 40 of the 10 000.
        if (i % 250 == 0)
            transactions::store::markVoided(*db, scope, id, "Salah input", "", n.createdAt);
    }
    tx.commit();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Takes the upper middle after sorting; with the three rounds main collects, this is the true
    // median.
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // A requested count below 50, or text that atoi reads as 0, is raised to 50.
    const int count = argc > 1 ? std::max(50, std::atoi(argv[1])) : 2000;
    bench::DemoService demo;
    addBusyMonth(demo.service(), demo.service().services().clock.nowMs());
    const std::string month = "/api/transactions?from=2024-04-01&to=2024-04-30";
    struct Run
    {
        const char* name;
        std::string path;
    };
    const std::vector<Run> runs = {
        {"month list + summary, limit 50", month + "&limit=50"},
        {"month summary, limit 1", month + "&limit=1"},
    };
    std::printf("Transactions: 10 000 in one month, keep-alive, %d requests x 3 rounds (median)\n", count);
    for (const Run& run : runs) {
        std::vector<double> rates;
        std::vector<double> meRates;
        // Each round measures the list and then /api/me, so drift in load touches both series
        // alike.
        for (int round = 0; round < 3; ++round) {
            rates.push_back(requestsPerSecond(demo.port(), demo.token(), run.path, count));
            meRates.push_back(requestsPerSecond(demo.port(), demo.token(), "/api/me", count));
        }
        const double rate = median(rates);
        const double me = median(meRates);
        // The ratio is the /api/me rate over the list rate: how many times slower the list is than
        // GET /api/me.
        std::printf("  %-32s %8.0f req/s   GET /api/me %8.0f req/s   ratio %.2f\n", run.name, rate, me,
                    me / rate);
    }
}
