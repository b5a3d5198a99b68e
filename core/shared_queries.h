#pragma once

#include "core/query_key.h"

// Cache entries that several features read or refresh, named once so that
// every screen, prefetch and invalidation means the same entry.
namespace lumora::queries {

// ["employees"]: the organization's employees (choosers, the team list).
QuerySpec employees();
// ["organization-current"]: the signed-in user's organization.
QuerySpec organization();
// ["payroll-me"]: the viewer's own pay periods, each with his own line
// (the payroll screen, and the jobs list's share of this month).
QuerySpec payrollMe();
// ["jobs-settings"]: the organization's job settings (autoAcceptOwn);
// stale after five minutes.
QuerySpec jobsSettings();
// Everything that can change pay refreshes these together: the periods, the
// own pay, every period and the reports.
QList<QueryKey> payrollFamily();

} // namespace lumora::queries
