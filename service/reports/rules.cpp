/*
 * Holds the report rules as functions over plain values. These are the table of kinds with their
 * URL keys and Indonesian labels, and readQuery, which turns the sent parameters and today's date
 * into a checked Query or a refusal message. The rest are helpers for month bounds, weekly buckets
 * and rounded percentages. Dates stay YYYY-MM-DD text throughout, so checks such as from > to are
 * plain string comparisons.
 */
#include "service/reports/rules.h"

#include "service/attendance/evaluation.h"
#include "service/store/calendar.h"
#include "service/transactions/rules.h"

#include <algorithm>
#include <array>

namespace lumora::service::reports {

namespace {

struct KindEntry
{
    Kind kind;
    std::string_view key;
    std::string_view label;
};

constexpr std::array kKinds = {
    KindEntry{Kind::Operational, "operational", "Operasional"},
    KindEntry{Kind::Attendance, "attendance", "Absensi"},
    KindEntry{Kind::Jobs, "jobs", "Pekerjaan"},
    KindEntry{Kind::Kasbon, "kasbon", "Kasbon"},
    KindEntry{Kind::Payroll, "payroll", "Gaji"},
    KindEntry{Kind::Transactions, "transactions", "Transaksi"},
};

const KindEntry& entryOf(Kind kind)
{
    // Each of the six Kind values has an entry in kKinds, so the search finds one for every kind.
    return *std::find_if(kKinds.begin(), kKinds.end(),
                         [&](const KindEntry& e) { return e.kind == kind; });
}

std::optional<std::string> sentValue(const Sent& sent, const char* name)
{
    const auto it = sent.find(name);
    // An empty value counts as missing, so "?from=" behaves as if from were not sent.
    if (it == sent.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

int dayOfMonth(std::string_view isoDate)
{
    // Characters 8 and 9 of YYYY-MM-DD; "2024-03-15" gives 15.
    return std::stoi(std::string(isoDate.substr(8, 2)));
}

// The day a range of kMaxMonths starting at `from` may no longer reach: the
// same day number kMaxMonths later. Compared as text, a day that month lacks
// (29 February) still sorts right after the month's real last day.
std::string firstDayBeyond(const std::string& from)
{
    const int year = std::stoi(from.substr(0, 4));
    // The month is made zero-based, then advanced by kMaxMonths. For "2024-03-15", 2 + 12 = 14
    // gives year 2025 and month 3, so the result is "2025-03-15", and readQuery refuses any `to`
    // on or after it.
    const int month = std::stoi(from.substr(5, 2)) - 1 + kMaxMonths;
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%s", year + month / 12, month % 12 + 1,
                  from.substr(8, 2).c_str());
    return text;
}

QueryCheck refuse(std::string message)
{
    return {std::nullopt, std::move(message)};
}

} // namespace

const std::vector<Kind>& kinds()
{
    // Built once on first call, in kKinds order.
    static const std::vector<Kind> list = [] {
        std::vector<Kind> out;
        for (const auto& e : kKinds)
            out.push_back(e.kind);
        return out;
    }();
    return list;
}

std::optional<Kind> kindNamed(std::string_view key)
{
    for (const auto& e : kKinds) {
        if (e.key == key)
            return e.kind;
    }
    return std::nullopt;
}

std::string_view kindKey(Kind kind)
{
    return entryOf(kind).key;
}

std::string_view kindLabel(Kind kind)
{
    return entryOf(kind).label;
}

std::optional<std::pair<std::string, std::string>> monthBounds(std::string_view period)
{
    if (period.size() != 7 || period[4] != '-')
        return std::nullopt;
    const std::string first = std::string(period) + "-01";
    if (!isIsoDate(first))
        return std::nullopt;
    std::string last = first;
    // Tries the days from 31 downward and keeps the first one isIsoDate accepts as the month's
    // last day.
    for (int day = 31; day >= 28; --day) {
        last = std::string(period) + "-" + std::to_string(day);
        if (isIsoDate(last))
            break;
    }
    return std::make_pair(first, last);
}

QueryCheck readQuery(const Sent& sent, std::string_view today)
{
    Query q;
    const auto period = sentValue(sent, "period");
    const auto from = sentValue(sent, "from");
    const auto to = sentValue(sent, "to");
    if (period && (from || to))
        return refuse("Pilih periode atau rentang tanggal, tidak keduanya.");
    if (period) {
        const auto bounds = monthBounds(*period);
        if (!bounds)
            return refuse("Periode harus berbentuk YYYY-MM.");
        q.from = bounds->first;
        q.to = bounds->second;
    } else if (from || to) {
        if (!from || !to)
            return refuse("Isi tanggal awal dan tanggal akhir.");
        if (!isIsoDate(*from) || !isIsoDate(*to))
            return refuse("Tanggal harus berbentuk YYYY-MM-DD.");
        q.from = *from;
        q.to = *to;
    } else {
        // With neither period nor range sent, the first seven characters of today give its month:
        // "2024-03-18" becomes 2024-03-01..2024-03-31.
        const auto bounds = monthBounds(today.substr(0, 7));
        if (!bounds)
            return refuse("Periode harus berbentuk YYYY-MM.");
        q.from = bounds->first;
        q.to = bounds->second;
    }
    // Both values are YYYY-MM-DD text, so string order is date order.
    if (q.from > q.to)
        return refuse("Tanggal awal tidak boleh setelah tanggal akhir.");
    // `to` must sort before firstDayBeyond(from); with from 2024-01-31, the latest allowed `to` is
    // 2025-01-30.
    if (q.to >= firstDayBeyond(q.from))
        return refuse("Rentang laporan paling lama " + std::to_string(kMaxMonths) + " bulan.");

    q.employeeId = sentValue(sent, "employeeId");
    q.branchId = sentValue(sent, "branchId");
    q.roleId = sentValue(sent, "roleId");
    q.jobStatus = sentValue(sent, "jobStatus");
    q.attendanceStatus = sentValue(sent, "attendanceStatus");
    q.paymentType = sentValue(sent, "paymentType");
    // Status and type filters are checked here against known values; the employee, branch and role
    // ids are only carried, and the routes check them against the database.
    if (q.jobStatus && !isJobStatus(*q.jobStatus))
        return refuse("Status pekerjaan tidak dikenal.");
    if (q.attendanceStatus && !attendance::isRecordStatus(*q.attendanceStatus))
        return refuse("Status absen tidak dikenal.");
    if (q.paymentType && !transactions::isPaymentType(*q.paymentType))
        return refuse("Jenis pembayaran tidak dikenal.");
    return {std::move(q), {}};
}

bool isJobStatus(std::string_view status)
{
    static constexpr std::array kStatuses = {
        std::string_view("draft"),     std::string_view("in_progress"),
        std::string_view("accepted"),  std::string_view("completed"),
        std::string_view("cancelled"), std::string_view("rejected"),
    };
    return std::find(kStatuses.begin(), kStatuses.end(), status) != kStatuses.end();
}

std::string weekLabel(std::string_view isoDate)
{
    // (day + 6) / 7 is the week number ceil(day / 7): day 15 gives 3 ("M3"), and day 29 gives 5.
    return "M" + std::to_string((dayOfMonth(isoDate) + 6) / 7);
}

std::vector<WeekTotal> weekSeries(const std::string& from, const std::string& to,
                                  const std::map<std::string, Amount>& dayTotals)
{
    std::vector<WeekTotal> series;
    if (from.substr(0, 7) != to.substr(0, 7))
        return series;
    const int firstWeek = (dayOfMonth(from) + 6) / 7;
    const int lastWeek = (dayOfMonth(to) + 6) / 7;
    // Every week from the first to the last gets a bar, even one with no days in dayTotals, so
    // such weeks show 0.
    for (int week = firstWeek; week <= lastWeek; ++week)
        series.push_back({"M" + std::to_string(week), 0});
    for (const auto& [day, amount] : dayTotals) {
        if (day < from || day > to)
            continue;
        // Days outside from..to were skipped, so week - firstWeek stays in range. For
        // 2024-03-10..2024-03-20 the bars are M2 and M3, and the 15th adds to index 1.
        series[(dayOfMonth(day) + 6) / 7 - firstWeek].total += amount;
    }
    return series;
}

std::int64_t percentOf(std::int64_t part, std::int64_t whole)
{
    // A whole of 0 or below returns 0 instead of dividing.
    if (whole <= 0)
        return 0;
    // Integer form of rounding half up: (200p + w) / 2w = floor(100p/w + 0.5). A part of 1 in 8
    // gives 208 / 16 = 13.
    return (part * 200 + whole) / (whole * 2);
}

} // namespace lumora::service::reports
