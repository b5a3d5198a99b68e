#pragma once

#include "core/query_key.h"
#include "features/reports/report_rules.h"

// The cache keys of the month reports and what each fetches. The reports
// screen, its prefetch, the home screen's month figures and the employee page
// read through these, so they always name the same entry.
namespace lumora::reports {

inline const QString kRoot = QStringLiteral("reports");
inline const QString kAddress = QStringLiteral("/laporan");

// The filters the report endpoint takes, each sent only when set.
struct ReportFilter
{
    QString period; // YYYY-MM
    QString from;
    QString to;
    QString employeeId;
    QString branchId;
    QString roleId;
    QString jobStatus;
    QString attendanceStatus;
    QString paymentType;
};

// "/api/reports/{kind}" and ".../export".
QString reportPath(Kind kind);
QString exportPath(Kind kind);
QueryParams reportParams(const ReportFilter& filter);

// ["reports", kind, period, then "name=value" for every other filter set].
QuerySpec reportQuery(Kind kind, const ReportFilter& filter);

} // namespace lumora::reports
