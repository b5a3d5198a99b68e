/*
 * Builds the shared entries as plain GET specs, each pairing a one-part cache key with its API
 * path, and lists the keys that pay-changing actions refresh together.
 */
#include "core/shared_queries.h"

namespace lumora::queries {

QuerySpec employees()
{
    return QuerySpec::get({QStringLiteral("employees")}, QStringLiteral("/api/employees"));
}

QuerySpec organization()
{
    // The key and the path's last segment differ here, so each must be changed on its own.
    return QuerySpec::get({QStringLiteral("organization-current")},
                          QStringLiteral("/api/organizations/current"));
}

QuerySpec payrollMe()
{
    return QuerySpec::get({QStringLiteral("payroll-me")}, QStringLiteral("/api/payroll/me"));
}

QuerySpec jobsSettings()
{
    return QuerySpec::get({QStringLiteral("jobs-settings")}, QStringLiteral("/api/jobs/settings"));
}

QList<QueryKey> payrollFamily()
{
    return {{QStringLiteral("payroll-periods")},
            {QStringLiteral("payroll-me")},
            {QStringLiteral("payroll")},
            {QStringLiteral("reports")}};
}

} // namespace lumora::queries
