// Formats a million amounts and a million timestamps the way list screens do
// and prints the time per operation. Inputs are made before timing starts.
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace lumora;

namespace {

// Every input list is built with this many elements and every timed loop visits the same indexes,
// so each index is valid in all of them.
constexpr int kCount = 1'000'000;

// Runs `body` over every index and reports; `sink` keeps the work observable.
void measure(const char* name, const std::function<qsizetype(int)>& body)
{
    // Each body's return value is added here and printed, so every formatting call affects the
    // output and cannot be dropped as unused work.
    qsizetype sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCount; ++i)
        sink += body(i);
    // Dividing by kCount gives the time per operation; for example, 250 ms over 1 000 000 calls
    // prints 250.0 ns/op.
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%-44s %8.1f ms  %7.1f ns/op  (checksum %lld)\n", name, ns / 1e6, double(ns) / kCount,
                static_cast<long long>(sink));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A fixed seed gives the same amounts and instants on every run, so figures from different
    // runs compare directly.
    QRandomGenerator rng(20261105);

    QList<Amount> amounts;
    amounts.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Mostly everyday amounts, some payroll-sized totals.
        const quint64 bound = (i % 10 == 0) ? 10'000'000'000ULL : 50'000'000ULL;
        // Every tenth index draws below 10 000 000 000 and the rest below 50 000 000. Every
        // fiftieth index also subtracts half its bound, so index 0 lands between -5 000 000 000
        // and 5 000 000 000.
        amounts.append(Amount(rng.bounded(bound)) - (i % 50 == 0 ? Amount(bound / 2) : 0));
    }
    QStringList grouped;
    grouped.reserve(kCount);
    // groupDigits gets the absolute value, so the grouped texts that parse and sanitize read carry
    // no sign.
    for (Amount a : amounts)
        grouped.append(money::groupDigits(a < 0 ? -a : a));

    const QDateTime base = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QList<QDateTime> instants;
    QStringList instantTexts;
    instants.reserve(kCount);
    instantTexts.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Offsets are whole seconds within 365 days of the base instant, multiplied by 1000
        // because addMSecs takes milliseconds.
        const QDateTime t = base.addMSecs(qint64(rng.bounded(365 * 86400)) * 1000);
        instants.append(t);
        // The text form is made here, before timing, so the text-based formatters are measured
        // without the cost of producing their input.
        instantTexts.append(dates::instantText(t));
    }
    const QTimeZone jakarta("Asia/Jakarta");
    const QTimeZone berlin("Europe/Berlin");

    std::printf("%d operations each\n", kCount);
    measure("money::formatRupiah", [&](int i) { return money::formatRupiah(amounts[i]).size(); });
    measure("money::formatRupiahCompact", [&](int i) { return money::formatRupiahCompact(amounts[i]).size(); });
    measure("money::spellRupiah", [&](int i) { return money::spellRupiah(amounts[i]).size(); });
    // Only the lowest bit of each parsed amount reaches the sink, which still depends on every
    // parse.
    measure("money::parseRupiah (grouped text)", [&](int i) { return qsizetype(money::parseRupiah(grouped[i]) & 1); });
    measure("money::sanitizeRupiahInput", [&](int i) { return money::sanitizeRupiahInput(grouped[i]).size(); });
    measure("dates::formatTimestamp (text, Asia/Jakarta)",
            [&](int i) { return dates::formatTimestamp(instantTexts[i], QStringLiteral("Asia/Jakarta")).size(); });
    measure("dates::formatTimestamp (QDateTime, Asia/Jakarta)",
            [&](int i) { return dates::formatTimestamp(instants[i], jakarta).size(); });
    measure("dates::formatTimestamp (QDateTime, Europe/Berlin)",
            [&](int i) { return dates::formatTimestamp(instants[i], berlin).size(); });
    measure("dates::formatClock (text, Asia/Makassar)",
            [&](int i) { return dates::formatClock(instantTexts[i], QStringLiteral("Asia/Makassar")).size(); });
    measure("dates::localDateOf (text, Asia/Jayapura)", [&](int i) {
        return dates::localDateOf(instantTexts[i], QStringLiteral("Asia/Jayapura"))->size();
    });
    measure("dates::formatDate (calendar date)",
            [&](int i) { return dates::formatDate(instantTexts[i].left(10)).size(); });
    return 0;
}
