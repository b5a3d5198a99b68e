/*
 * Builds the console overview from stored data. Daily counts for the chosen range and for the
 * equally long range before it become a chart series and value/previous pairs. Every organization
 * is sorted into attention kinds and counted by plan and segment, and accounts without the
 * platform_owner flag and without any membership are added as orphans. The latest console actions
 * are appended. kSeries drives both the daily points and the totals, and Attention keeps a full
 * count but only a short sample per kind.
 */
#include "service/platform/stats.h"

#include "service/platform/activity_counts.h"
#include "service/platform/console_log.h"
#include "service/platform/usage_rules.h"
#include "service/store/calendar.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace lumora::service::platform {

namespace {

constexpr int kSampleSize = 3;
constexpr int kRecentActivity = 6;
constexpr const char* kPlans[] = {"free", "starter", "business"};
constexpr const char* kSegments[] = {"customer", "tester", "internal"};

struct Attention
{
    int count = 0;
    nlohmann::json sample = nlohmann::json::array();

    void add(const std::string& name)
    {
        // count grows for every name, but only the first kSampleSize are kept: five names leave
        // count at 5 and a sample of the first three added.
        if (count++ < kSampleSize)
            sample.push_back({{"name", name}});
    }
};

// A day's counts keyed by series name, in the series' fixed order.
const std::pair<const char*, int DayCounts::*> kSeries[] = {
    {"attendance", &DayCounts::attendance},
    {"jobs", &DayCounts::jobs},
    {"transactions", &DayCounts::transactions},
    {"newOrganizations", &DayCounts::newOrganizations},
    {"newUsers", &DayCounts::newUsers},
};

nlohmann::json mixOf(const std::map<std::string, int>& counts, const char* const* known,
                     std::size_t knownCount)
{
    auto out = nlohmann::json::array();
    for (std::size_t i = 0; i < knownCount; ++i)
        if (const auto it = counts.find(known[i]); it != counts.end())
            out.push_back({{"key", it->first}, {"count", it->second}});
    for (const auto& [key, count] : counts)
        if (std::find(known, known + knownCount, key) == known + knownCount)
            out.push_back({{"key", key}, {"count", count}});
    return out;
}

void addOrphans(Connection& db, Attention& orphans)
{
    // The display name is used when it is non-empty, otherwise the name. Newest accounts come
    // first, so the sample shows the most recent orphans.
    auto& q = db.prepare(
        "SELECT CASE WHEN display_name <> '' THEN display_name ELSE name END FROM users u"
        " WHERE platform_owner = 0"
        " AND NOT EXISTS (SELECT 1 FROM memberships m WHERE m.user_id = u.id)"
        " ORDER BY created_at DESC, id DESC");
    while (q.executeStep())
        orphans.add(q.getColumn(0).getString());
}

} // namespace

std::vector<std::string> attentionOf(const OrganizationRecord& org, const std::string& today)
{
    // A suspended organization returns only that kind, without any load or subscription check.
    if (!org.active)
        return {"suspended"};
    std::vector<std::string> kinds;
    const LoadLevel level = loadLevel(loadRatio(org.usage.employees, org.employeeLimit,
                                                org.usage.branches, org.branchLimit));
    if (level == LoadLevel::Full)
        kinds.push_back("at_limit");
    if (level == LoadLevel::Near)
        kinds.push_back("near_limit");
    if (org.subscriptionStatus == "past_due")
        kinds.push_back("past_due");
    // Quiet: two weeks old or more and nothing done in the last fourteen days.
    const std::string quietBefore = addDays(today, -13);
    // An organization with no lastActive at all counts as having done nothing.
    if (localDate(kPlatformZone, org.createdAt) < quietBefore &&
        (!org.lastActive || *org.lastActive < quietBefore))
        kinds.push_back("quiet");
    return kinds;
}

nlohmann::json statsJson(Connection& db, const PlatformScope& scope, int rangeDays,
                         const std::string& today)
{
    // With rangeDays 7, from is today-6 and the previous range runs from today-13 to today-7, so
    // both ranges are seven days long. dailyCounts is fetched once over the whole fourteen days.
    const std::string from = addDays(today, -(rangeDays - 1));
    const std::string previousFrom = addDays(from, -rangeDays);
    const std::string previousTo = addDays(from, -1);
    const auto days = dailyCounts(db, scope, previousFrom, today);

    std::map<std::string, std::pair<int, int>> totals; // series -> (value, previous)
    auto series = nlohmann::json::array();
    for (std::string day = previousFrom; day <= today; day = addDays(day, 1)) {
        const auto it = days.find(day);
        // A day absent from the counts is taken as all zeros, so every day in the range still gets
        // a point.
        const DayCounts counts = it == days.end() ? DayCounts{} : it->second;
        const bool current = day >= from;
        nlohmann::json point = {{"date", day}};
        for (const auto& [name, field] : kSeries) {
            auto& total = totals[name];
            (current ? total.first : total.second) += counts.*field;
            point[name] = counts.*field;
        }
        if (current)
            series.push_back(std::move(point));
    }

    nlohmann::json kpis = {
        {"activeOrganizations",
         {{"value", activeOrganizationCount(db, scope, from, today)},
          {"previous", activeOrganizationCount(db, scope, previousFrom, previousTo)}}}};
    for (const auto& [name, field] : kSeries)
        kpis[name] = {{"value", totals[name].first}, {"previous", totals[name].second}};

    std::map<std::string, Attention> attention;
    std::map<std::string, int> plans;
    std::map<std::string, int> segments;
    for (const OrganizationRecord& org : listOrganizations(db, scope)) {
        for (const std::string& kind : attentionOf(org, today))
            attention[kind].add(org.name);
        ++plans[org.plan];
        ++segments[org.segment];
    }
    addOrphans(db, attention["orphans"]);
    auto attentionJson = nlohmann::json::array();
    // Walking kAttentionKinds puts every kind in the output in console order. operator[] creates
    // an entry with count 0 and an empty sample for a kind nothing fell under.
    for (const char* kind : kAttentionKinds) {
        const Attention& a = attention[kind];
        attentionJson.push_back({{"kind", kind}, {"count", a.count}, {"sample", a.sample}});
    }

    ActivityFilter recent;
    // Only the latest kRecentActivity (6) console actions are included.
    recent.limit = kRecentActivity;
    return {
        {"range", rangeDays},
        {"from", from},
        {"to", today},
        {"kpis", kpis},
        {"series", series},
        {"attention", attentionJson},
        {"mix",
         {{"plans", mixOf(plans, kPlans, std::size(kPlans))},
          {"segments", mixOf(segments, kSegments, std::size(kSegments))}}},
        {"recentActivity", listActivity(db, scope, recent).entries},
    };
}

} // namespace lumora::service::platform
