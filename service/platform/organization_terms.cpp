/*
 * Writes an operator's changes straight to one organizations row. setTerms replaces the plan,
 * segment, subscription status and both limits, and suspend switches the organization off with a
 * time and a reason. Both stamp updated_at with the given time. The scope argument is required but
 * never read.
 */
#include "service/platform/organization_terms.h"

namespace lumora::service::platform {

void setTerms(Connection& db, const PlatformScope&, const std::string& organizationId,
              const Terms& terms, std::int64_t now)
{
    auto& q = db.prepare("UPDATE organizations SET plan = ?, segment = ?, subscription_status = ?,"
                         " employee_limit = ?, branch_limit = ?, updated_at = ? WHERE id = ?");
    q.bind(1, terms.plan);
    q.bind(2, terms.segment);
    q.bind(3, terms.subscriptionStatus);
    q.bind(4, terms.employeeLimit);
    q.bind(5, terms.branchLimit);
    q.bind(6, static_cast<std::int64_t>(now));
    q.bind(7, organizationId);
    q.exec();
}

void suspend(Connection& db, const PlatformScope&, const std::string& organizationId,
             const std::string& reason, std::int64_t now)
{
    auto& q = db.prepare("UPDATE organizations SET is_active = 0, suspended_at = ?,"
                         " suspended_reason = ?, updated_at = ? WHERE id = ?");
    q.bind(1, static_cast<std::int64_t>(now));
    // An empty reason is stored as NULL rather than as empty text.
    if (reason.empty())
        q.bind(2);
    else
        q.bind(2, reason);
    q.bind(3, static_cast<std::int64_t>(now));
    q.bind(4, organizationId);
    q.exec();
}

} // namespace lumora::service::platform
