#pragma once

#include "service/employees/compensation_rules.h"
#include "service/store/money.h"

#include <optional>
#include <string>
#include <vector>

// Dividing a job's labour charge between its assignees and each assignee's
// part between him and the business, in whole rupiah.
namespace lumora::service::jobs {

// The scheme figures an assignment is computed with, kept on it when recorded.
struct ShareTerms
{
    std::string compensationType = std::string(employees::kFixed);
    int companySharePercent = 100; // the business's part of the allotted amount
    std::optional<std::string> shareRateId;
    std::optional<std::string> shareRateName;
};

// The terms of an employee's scheme in force on the job's day, with the named
// job rate when one is asked for. A fixed scheme, or none at all, earns no
// commission: the business keeps the whole allotted amount. Nothing when the
// rate is not one of that scheme's job rates.
std::optional<ShareTerms> termsOf(const employees::Scheme* scheme,
                                  const std::optional<std::string>& shareRateId);

// The employee's percentage under the terms: none for fixed.
int employeeSharePercent(const ShareTerms& terms);

struct ShareInput
{
    int allocationPercent = 0; // 1..100; a job's rows add up to 100
    ShareTerms terms;
};

struct ShareOutput
{
    Amount allocatedAmount = 0;
    Amount employeeShareAmount = 0;
};

// Every rupiah is placed by one rule, at both steps: each row first gets the
// whole rupiah below its exact part, and the rupiah still missing go one each
// to the rows with the largest cut-off fraction, the earlier row first on
// equal fractions. Allotted amounts add up to `gross`; the employee shares
// add up to the whole rupiah below the exact sum of the rows' shares, so the
// business never pays more than the schemes promise, and no row's share
// exceeds its allotted amount. Rows are in the job's order.
std::vector<ShareOutput> divideLabor(Amount gross, const std::vector<ShareInput>& rows);

// The rule by itself: `exact` are numerators over `denominator`, `total` the
// whole units to hand out (at least the sum of the floors, less than that sum
// plus the number of rows). Returns each row's whole units.
std::vector<Amount> apportion(const std::vector<Amount>& exact, Amount denominator, Amount total);

} // namespace lumora::service::jobs
