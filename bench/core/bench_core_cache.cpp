// Timed harness for the query cache: figures are printed, never asserted.
#include "core/api_client.h"
#include "core/query_cache.h"
#include "core/shared_queries.h"
#include "core/token_store.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <random>

#include <time.h>

using namespace lumora;

namespace {

// keyFor spreads the entries over Roots, so each root prefix owns Entries / Roots = 500 keys.
constexpr int Entries = 10'000;
constexpr int Roots = 20; // 500 entries under each root

// A transport that never answers: the benchmark measures the cache alone.
class SilentTransport : public HttpTransport
{
public:
    // Every request is dropped and its Done is never called, so no fetch the cache starts ever
    // completes, and only the cache's own work is timed.
    void send(const HttpRequest&, QObject*, Done) override {}
};

QueryKey keyFor(int i)
{
    // Index i goes under root i % Roots with its own id; for example, i = 45 gives root-5 and
    // id-45. The third part is the same for every key.
    return {QStringLiteral("root-%1").arg(i % Roots), QStringLiteral("id-%1").arg(i),
            QStringLiteral("filter")};
}

// CPU time of this thread: the machine is shared, wall time would mostly
// measure the neighbours.
qint64 cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds combine into one count; for example, 2 s and 500 ns give 2 000 000
    // 500.
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

template<typename F>
double nsPerOp(int ops, F&& f)
{
    const qint64 start = cpuNs();
    for (int i = 0; i < ops; ++i)
        f(i);
    // Total CPU time divided by ops gives an average per call, and that average includes the
    // closure's own overhead.
    return double(cpuNs() - start) / ops;
}

void report(const char* what, double ns)
{
    std::printf("%-54s %10.0f ns/op (CPU)\n", what, ns);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SilentTransport transport;
    TokenStore::Options options;
    options.backend = TokenStore::Backend::Memory;
    TokenStore tokens(options);
    ApiClient api(QStringLiteral("http://127.0.0.1:1"), &tokens, &transport);
    ManualClock clock;
    QueryCache cache(&api, &clock);

    std::vector<QueryKey> keys;
    keys.reserve(Entries);
    for (int i = 0; i < Entries; ++i)
        keys.push_back(keyFor(i));
    const QJsonArray rows{QJsonObject{{"id", "x"}}, QJsonObject{{"id", "y"}}};

    report("setData (fill 10 000 entries)", nsPerOp(Entries, [&](int i) { cache.setData(keys[i], rows); }));

    std::mt19937 random(42);
    // Lookup indexes are drawn before any timing, from a fixed seed, so the draws are not measured
    // and every run repeats the same sequence.
    std::vector<int> order(200'000);
    for (int& i : order)
        i = int(random() % Entries);
    const int lookups = int(order.size());

    // Because sink is volatile, each write to it must happen, so no lookup result can be
    // discarded.
    volatile qsizetype sink = 0;
    report("data(key), hit", nsPerOp(lookups, [&](int i) { sink = sink + cache.data(keys[order[i]]).toArray().size(); }));
    report("contains(key), hit", nsPerOp(lookups, [&](int i) { sink = sink + cache.contains(keys[order[i]]); }));
    // This key shares a root with cached keys but its id is never stored, so it times a miss whose
    // root still matches.
    const QueryKey missing{QStringLiteral("root-3"), QStringLiteral("nope")};
    report("contains(key), miss", nsPerOp(lookups, [&](int) { sink = sink + cache.contains(missing); }));
    report("isStale(key)", nsPerOp(lookups, [&](int i) { sink = sink + cache.isStale(keys[order[i]]); }));

    // Prefix invalidation marks entries; none is observed, so nothing is fetched.
    report("invalidate(root) over 500 of 10 000 entries",
           nsPerOp(2'000, [&](int i) { cache.invalidate({QStringLiteral("root-%1").arg(i % Roots)}); }));
    report("invalidate(root, id) over 1 of 10 000 entries",
           nsPerOp(20'000, [&](int i) { cache.invalidate({keys[i % Entries].at(0), keys[i % Entries].at(1)}); }));
    report("invalidate(unknown root) among 10 000 entries",
           nsPerOp(20'000, [&](int) { cache.invalidate({QStringLiteral("payroll-periods")}); }));
    report("invalidateAll(payroll family) among 10 000 entries",
           nsPerOp(20'000, [&](int) { cache.invalidateAll(queries::payrollFamily()); }));
    // Only 50 rounds are run, because every call spans all 10 000 entries.
    report("invalidate({}) over all 10 000 entries", nsPerOp(50, [&](int) { cache.invalidate({}); }));
    report("placeholderRow(root, id), row not cached (500 lists)",
           nsPerOp(2'000, [&](int i) { sink = sink + cache.placeholderRow(QStringLiteral("root-%1").arg(i % Roots), "z").isNull(); }));
    // Reading sink here keeps it in use; a sum of sizes and 0/1 flags is not negative, so the exit
    // code is 0.
    return int(sink < 0);
}
