/*
 * Splits a job's labour charge in whole units. termsOf turns an employee's scheme and an optional
 * job rate into ShareTerms, and employeeSharePercent reads the employee's percentage from them.
 * divideLabor runs apportion twice: first to split the gross charge by allocation percentages,
 * then to split the employees' part of each allotted amount.
 */
#include "service/jobs/shares.h"

#include <algorithm>
#include <numeric>

namespace lumora::service::jobs {

std::optional<ShareTerms> termsOf(const employees::Scheme* scheme,
                                  const std::optional<std::string>& shareRateId)
{
    ShareTerms terms;
    // With no scheme or a fixed one there is no job rate to match, so any requested rate id yields
    // nothing.
    if (!scheme || scheme->type == employees::kFixed) {
        if (shareRateId)
            return std::nullopt;
        if (scheme)
            terms.compensationType = scheme->type;
        return terms;
    }
    terms.compensationType = scheme->type;
    terms.companySharePercent = scheme->companySharePercent;
    if (!shareRateId)
        return terms;
    const auto rate = std::find_if(scheme->jobRates.begin(), scheme->jobRates.end(),
                                   [&](const auto& r) { return r.id == *shareRateId; });
    if (rate == scheme->jobRates.end())
        return std::nullopt;
    terms.companySharePercent = rate->companySharePercent;
    terms.shareRateId = rate->id;
    terms.shareRateName = rate->name;
    return terms;
}

int employeeSharePercent(const ShareTerms& terms)
{
    if (terms.compensationType == employees::kFixed)
        return 0;
    return 100 - terms.companySharePercent;
}

std::vector<Amount> apportion(const std::vector<Amount>& exact, Amount denominator, Amount total)
{
    std::vector<Amount> units(exact.size());
    Amount given = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        units[i] = exact[i] / denominator;
        given += units[i];
    }
    std::vector<std::size_t> order(exact.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return exact[a] % denominator > exact[b] % denominator;
    });
    // Example: exact {330, 330, 340} over 100 with total 10 floors to {3, 3, 3}. The remainders
    // 30, 30, 40 put row 2 first, so it alone gets the missing unit: {3, 3, 4}.
    for (std::size_t k = 0; k < order.size() && given < total; ++k, ++given)
        ++units[order[k]];
    return units;
}

std::vector<ShareOutput> divideLabor(Amount gross, const std::vector<ShareInput>& rows)
{
    constexpr Amount kHundred = 100;
    std::vector<Amount> exactAllotted;
    for (const auto& row : rows)
        exactAllotted.push_back(gross * row.allocationPercent);
    const std::vector<Amount> allotted = apportion(exactAllotted, kHundred, gross);

    std::vector<Amount> exactShares;
    for (std::size_t i = 0; i < rows.size(); ++i)
        exactShares.push_back(allotted[i] * employeeSharePercent(rows[i].terms));
    const Amount sharesTotal =
        std::accumulate(exactShares.begin(), exactShares.end(), Amount(0)) / kHundred;
    const std::vector<Amount> shares = apportion(exactShares, kHundred, sharesTotal);

    std::vector<ShareOutput> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back({allotted[i], shares[i]});
    return out;
}

} // namespace lumora::service::jobs
