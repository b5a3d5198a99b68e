/*
 * Applies the pay-scheme rules: it validates job-rate lists, clears fields a scheme type does not
 * use, and works out how a new scheme fits among an employee's stored ones by date. Dates are
 * compared as YYYY-MM-DD strings, whose text order matches calendar order.
 */
#include "service/employees/compensation_rules.h"

#include "service/http/json_body.h"
#include "service/store/calendar.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace lumora::service::employees {

namespace {

// Job-rate names are compared without regard to case; the names people type
// here are Latin script, so folding ASCII letters is enough.
std::string folded(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

bool isCompensationType(std::string_view type)
{
    return type == kFixed || type == kPercentage || type == kHybrid;
}

Scheme normalized(Scheme scheme)
{
    if (scheme.type == kPercentage)
        scheme.baseSalary = 0;
    if (scheme.type == kFixed) {
        scheme.companySharePercent = 0;
        scheme.jobRates.clear();
    }
    return scheme;
}

std::string jobRatesProblem(const std::vector<JobRate>& rates)
{
    for (const auto& rate : rates) {
        // The reserved-name check runs over all rates before the size and per-rate checks, so a
        // list holding "umum" in any case gets the reserved-name refusal even if it is also too
        // long.
        if (folded(rate.name) == "umum")
            return kJobRateNameReserved;
    }
    if (rates.size() > kMaxJobRates)
        return kJobRatesInvalid;
    std::set<std::string> seen;
    for (const auto& rate : rates) {
        const std::size_t length = characterCount(rate.name);
        if (length == 0 || length > kMaxJobRateNameLength)
            return kJobRatesInvalid;
        if (rate.companySharePercent < 0 || rate.companySharePercent > 100)
            return kJobRatesInvalid;
        // set::insert reports false for a folded name already seen, so "Bonus" and "bonus" count
        // as duplicates.
        if (!seen.insert(folded(rate.name)).second)
            return kJobRatesInvalid;
    }
    return {};
}

SchemePlacement placeScheme(const std::vector<Scheme>& existing, const std::string& from)
{
    SchemePlacement placement;
    for (const auto& s : existing) {
        if (s.effectiveFrom == from) {
            placement.replacedIds.push_back(s.id);
        } else if (s.effectiveFrom < from) {
            // An earlier scheme that is still open, or ends on or after the new start, is cut
            // back. Example: an open scheme from 2024-01-01 and a new one from 2024-03-10 give
            // closedUntil 2024-03-09.
            if (!s.effectiveUntil || *s.effectiveUntil >= from) {
                placement.closedId = s.id;
                placement.closedUntil = addDays(from, -1);
            }
        } else if (!placement.newUntil ||
                   addDays(s.effectiveFrom, -1) < *placement.newUntil) {
            placement.newUntil = addDays(s.effectiveFrom, -1);
        }
    }
    return placement;
}

const Scheme* schemeOn(const std::vector<Scheme>& schemes, const std::string& day)
{
    // Returns the first scheme covering the day; the pointer stays valid only while the vector is
    // unchanged.
    for (const auto& s : schemes) {
        if (s.effectiveFrom <= day && (!s.effectiveUntil || *s.effectiveUntil >= day))
            return &s;
    }
    return nullptr;
}

} // namespace lumora::service::employees
