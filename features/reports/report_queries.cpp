/*
 * Builds the request path, query parameters and cache key of a month report from a kind and a
 * filter. The parameters and the key both walk the same filterFields list, so setting or clearing
 * a filter changes the request and its cache entry together.
 */
#include "features/reports/report_queries.h"

namespace lumora::reports {

namespace {

// The filters in the order they are sent and keyed.
QList<std::pair<const char*, QString>> filterFields(const ReportFilter& filter)
{
    return {{"from", filter.from},
            {"to", filter.to},
            {"period", filter.period},
            {"employeeId", filter.employeeId},
            {"branchId", filter.branchId},
            {"roleId", filter.roleId},
            {"jobStatus", filter.jobStatus},
            {"attendanceStatus", filter.attendanceStatus},
            {"paymentType", filter.paymentType}};
}

} // namespace

QString reportPath(Kind kind)
{
    return QStringLiteral("/api/reports/") + kindKey(kind);
}

QString exportPath(Kind kind)
{
    return reportPath(kind) + QStringLiteral("/export");
}

QueryParams reportParams(const ReportFilter& filter)
{
    QueryParams params;
    for (const auto& [name, value] : filterFields(filter)) {
        // Empty filters are left out of the request.
        if (!value.isEmpty())
            params.append({QString::fromLatin1(name), value});
    }
    return params;
}

QuerySpec reportQuery(Kind kind, const ReportFilter& filter)
{
    QueryKey key{kRoot, kindKey(kind), filter.period};
    for (const auto& [name, value] : filterFields(filter)) {
        // The period always takes the third key slot, even when empty; the other set filters
        // follow in filterFields order, so a branch filter b1 adds "branchId=b1".
        if (!value.isEmpty() && qstrcmp(name, "period") != 0)
            key << QString::fromLatin1(name) + u'=' + value;
    }
    return QuerySpec::get(key, reportPath(kind), reportParams(filter));
}

} // namespace lumora::reports
