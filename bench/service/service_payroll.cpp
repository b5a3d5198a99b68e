// Recalculating a month of pay: 200 more employees in the demo organization,
// each with a scheme and 31 days of attendance in March 2024, and 5 000
// accepted jobs (every fifth split between two people). An open period is
// computed from those tables whenever it is read, so GET of the period with
// its lines is the recalculation; it is timed beside GET /api/me on the same
// service and connection loop. Figures only, never asserted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "bench_servers.h"
#include "service/attendance/records.h"
#include "service/employees/compensations.h"
#include "service/organization/organizations.h"
#include "service/payroll/store.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

using namespace lumora::service;

namespace {

// Every added employee gets a scheme and one attendance record for each of 31 days, and the jobs
// are spread over these employees.
constexpr int kEmployees = 200;
constexpr int kJobs = 5000;

double requestsPerSecond(int port, const std::string& token, const std::string& path, int count)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    // Three untimed requests come first, so connection setup and first-request effects stay out of
    // the rate.
    for (int i = 0; i < 3; ++i)
        client.Get(path, headers);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const auto r = client.Get(path, headers);
        if (!r || r->status != 200) {
            std::fprintf(stderr, "request failed: %s\n", path.c_str());
            // A failed request ends the process, so no rate is ever computed over error answers.
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Requests divided by seconds; for example, 20 requests in 0.5 s give 40 req/s.
    return count / elapsed.count();
}

std::string dayOfMarch(int day)
{
    // Single-digit days get a leading zero, so day 7 ends in -07 and day 12 ends in -12.
    return "2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
}

void insertJob(Connection& db, const std::string& org, const std::string& branch, int i,
               const std::vector<std::string>& people, std::int64_t now)
{
    const std::string jobId = newId();
    // Gross labor cycles through 40 levels from 100 000 to 295 000 in steps of 5 000; for example,
    // i = 3 gives 115 000.
    const std::int64_t gross = 100'000 + (i % 40) * 5'000;
    const bool split = i % 5 == 0;
    // On a split job the first person gets gross / 2 and the second the remainder, so an odd gross
    // loses nothing; on an unsplit job the second allotment is 0 and unused.
    const std::int64_t first = split ? gross / 2 : gross;
    const std::int64_t allotted[2] = {first, gross - first};
    // Each share is 45% of its allotment, rounded down; for example, 115 000 gives 51 750. The
    // job's company share is whatever gross is left.
    const std::int64_t shares[2] = {allotted[0] * 45 / 100, allotted[1] * 45 / 100};
    auto& job = db.prepare(
        "INSERT INTO jobs (id, organization_id, branch_id, local_date, status, description,"
        " gross_labor_amount, employee_share_amount, company_share_amount, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, 'accepted', ?, ?, ?, ?, ?, ?)");
    job.bind(1, jobId);
    job.bind(2, org);
    job.bind(3, branch);
    // Job dates cycle through days 1 to 31 by job index.
    job.bind(4, dayOfMarch(1 + i % 31));
    job.bind(5, "Servis " + std::to_string(i));
    job.bind(6, gross);
    // The second share is added only for split jobs, which are the only jobs with a second
    // assignment row.
    job.bind(7, shares[0] + (split ? shares[1] : 0));
    job.bind(8, gross - shares[0] - (split ? shares[1] : 0));
    job.bind(9, now);
    job.bind(10, now);
    job.exec();
    for (int k = 0; k < (split ? 2 : 1); ++k) {
        auto& a = db.prepare(
            "INSERT INTO job_assignments (id, organization_id, job_id, employee_id, position,"
            " allocation_percent, allocated_amount, employee_share_amount, compensation_type,"
            " company_share_percent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'hybrid', 55)");
        a.bind(1, newId());
        a.bind(2, org);
        a.bind(3, jobId);
        // Assignment k uses the person at (i + 7k) modulo the head count, so the two people on a
        // split job are 7 apart; job 10, for example, uses employees 10 and 17.
        a.bind(4, people[static_cast<std::size_t>(i + k * 7) % people.size()]);
        a.bind(5, k);
        a.bind(6, split ? 50 : 100);
        a.bind(7, allotted[k]);
        a.bind(8, shares[k]);
        a.exec();
    }
}

// The busy month, and its period; returns the period's id.
std::string addBusyMonth(Service& service, std::int64_t now)
{
    // The lock is held for the whole build, and every insert runs in one transaction, so all the
    // rows land together at the commit.
    auto db = service.database().lock();
    SQLite::Transaction tx(*db);
    const SeedContext seed(*db, service.services().passwords, {}, now);
    const TenantScope scope = seed.demoScope();
    const std::string org = seed.organizationId();
    const std::string branch = seed.branchId(kDemoMainBranch);
    const char* types[] = {"fixed", "percentage", "hybrid"};
    const char* statuses[] = {"present", "present", "late", "present", "half_day", "absent"};
    std::vector<std::string> people;
    for (int e = 0; e < kEmployees; ++e) {
        organizations::NewEmployee n;
        n.branchId = branch;
        n.displayName = "Karyawan " + std::to_string(e);
        const std::string id = organizations::addEmployee(*db, org, n, now);
        people.push_back(id);
        employees::Scheme scheme;
        // Scheme types cycle by index. Percentage schemes get no base salary and fixed ones no
        // company share; employee 4, for example, is percentage with base 0, and employee 3 is
        // fixed with base 120 000.
        scheme.type = types[e % 3];
        scheme.baseSalary = scheme.type == "percentage" ? 0 : 90'000 + (e % 5) * 10'000;
        scheme.companySharePercent = scheme.type == "fixed" ? 0 : 55;
        scheme.effectiveFrom = "2024-01-01";
        employees::addScheme(*db, scope, id, scheme, now);
        for (int d = 1; d <= 31; ++d) {
            attendance::store::NewRecord r;
            r.employeeId = id;
            r.branchId = branch;
            r.localDate = dayOfMarch(d);
            // Status cycles with (e + d) % 6 through six slots, four of which (present or late)
            // are meal-eligible; e = 0 and d = 5 give absent.
            r.status = statuses[(e + d) % 6];
            r.score = 100;
            r.mealEligible = r.status == std::string("present") || r.status == std::string("late");
            r.mealAllowanceAmount = 15'000;
            // The record's instant comes from its own local date in the Asia/Jakarta zone with 8 *
            // 60 as the time argument, and the clock-in below reuses it.
            r.now = instantOf("Asia/Jakarta", r.localDate, 8 * 60);
            // Absent days get a record but no clock-in event.
            if (r.status != std::string("absent")) {
                attendance::store::Event in;
                in.at = r.now;
                in.flags = {"NORMAL"};
                r.clockIn = in;
            }
            attendance::store::insert(*db, scope, r);
        }
    }
    for (int i = 0; i < kJobs; ++i)
        insertJob(*db, org, branch, i, people, now);
    // The period is created in the same transaction, after all the rows it is computed from exist.
    const auto period = payroll::store::ensure(*db, scope, {2024, 3}, now);
    tx.commit();
    return period.id;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With three rounds this is the middle value; with an even count it would be the upper of the
    // two middle values.
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Each timing runs at least 5 requests, and 20 when no argument is given.
    const int count = argc > 1 ? std::max(5, std::atoi(argv[1])) : 20;
    bench::DemoService demo;
    const std::string period = addBusyMonth(demo.service(), demo.service().services().clock.nowMs());
    const std::string path = "/api/payroll/periods/" + period + "?include=items";
    const std::string answer = demo.fetch(path);
    // The printed line count comes from the fetched answer rather than from kEmployees, so the
    // demo's own employees are counted too.
    const auto lines = nlohmann::json::parse(answer)["period"]["payrolls"];
    std::printf("Payroll: March 2024 for %d employees (+ the demo's), 31 days of attendance each,"
                " %d jobs; %zu lines, answer %zu bytes\n",
                kEmployees, kJobs, lines.size(), answer.size());
    std::printf("  keep-alive, %d recalculations x 3 rounds (median)\n", count);
    std::vector<double> rates;
    std::vector<double> meRates;
    for (int round = 0; round < 3; ++round) {
        rates.push_back(requestsPerSecond(demo.port(), demo.token(), path, count));
        // /api/me gets 50 times as many requests as the period, and the two alternate round by
        // round on the same service.
        meRates.push_back(requestsPerSecond(demo.port(), demo.token(), "/api/me", count * 50));
    }
    const double rate = median(rates);
    const double me = median(meRates);
    // 1000 / rate turns requests per second into milliseconds per request (25 req/s is 40 ms), and
    // the ratio says how many /api/me requests fit in one recalculation.
    std::printf("  %-40s %8.1f req/s (%.1f ms)   GET /api/me %8.0f req/s   ratio %.0f\n",
                "recalculate the month (period + lines)", rate, 1000.0 / rate, me, me / rate);
    // The employee on the answer's last line is the one whose single line is timed next.
    const std::string line = "/api/payroll/periods/" + period + "/employees/" +
                             lines.back()["employeeId"].get<std::string>();
    std::vector<double> lineRates;
    for (int round = 0; round < 3; ++round)
        lineRates.push_back(requestsPerSecond(demo.port(), demo.token(), line, count * 10));
    std::printf("  %-40s %8.1f req/s   ratio to GET /api/me %.0f\n",
                "one full line (days, jobs, attendance)", median(lineRates), me / median(lineRates));
}
