/*
 * Answers the report endpoints. readRequest checks the permission, takes the kind from the path
 * and turns the query parameters into a store::Filter. reportFor then confirms that the named ids
 * belong to the organization and builds the report, which getReport returns as JSON and
 * exportReport draws as a PDF attachment. Every validation error is thrown before reportFor opens
 * the database, and the connection handle lives only inside reportFor.
 */
#include "service/reports/report_routes.h"

#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/reports/report.h"
#include "service/reports/report_pdf.h"
#include "service/reports/rules.h"
#include "service/reports/view.h"
#include "service/store/calendar.h"

#include <array>

namespace lumora::service {

namespace {

using namespace reports;

// Only these names are copied into Sent for readQuery; "format" is read on its own by
// exportReport.
constexpr std::array kParameters = {"period",   "from",     "to",        "employeeId",
                                    "branchId", "roleId",   "jobStatus", "attendanceStatus",
                                    "paymentType"};

struct Request
{
    Member member;
    Kind kind;
    store::Filter filter;
    std::string today;
};

Kind kindOf(const RequestContext& ctx)
{
    // The kind comes from the path part at index 1, looked up with kindNamed; an unknown key is a
    // 404, not a validation error.
    const auto kind = kindNamed(ctx.pathPart(1));
    if (!kind)
        throw notFound("Jenis laporan tidak dikenal.");
    return *kind;
}

// The gate, the kind and the range: every refusal of the request itself
// comes before the database is asked about the ids it names.
Request readRequest(const RequestContext& ctx, std::string_view permission)
{
    Request in{requirePermission(ctx, permission), kindOf(ctx), {}, {}};
    const std::string& zone = in.member.tenant().timezone;
    // today is the calendar date in the organization's zone, so the default month and the range
    // check both follow that zone.
    in.today = localDate(zone, ctx.now());
    Sent sent;
    for (const char* name : kParameters) {
        if (const auto value = queryText(ctx, name))
            sent[name] = *value;
    }
    const QueryCheck check = readQuery(sent, in.today);
    if (!check.value)
        throw validationError(check.message);
    const Query& q = *check.value;
    store::Filter& f = in.filter;
    f.from = q.from;
    f.to = q.to;
    f.fromMs = instantOf(zone, q.from, 0);
    // The upper instant is the first instant of the day after `to`, an exclusive bound: the range
    // 2024-03-01..2024-03-31 stops at the start of 2024-04-01.
    f.untilMs = instantOf(zone, addDays(q.to, 1), 0);
    f.employeeId = q.employeeId;
    f.branchId = q.branchId;
    f.roleId = q.roleId;
    f.jobStatus = q.jobStatus;
    f.attendanceStatus = q.attendanceStatus;
    f.paymentType = q.paymentType;
    return in;
}

// An id of another organization is not found, never a report of its data.
void requireKnownIds(Connection& db, const TenantScope& scope, const store::Filter& f)
{
    if (f.employeeId && !store::employeeExists(db, scope, *f.employeeId))
        throw notFound("Karyawan tidak ditemukan.");
    if (f.branchId && !store::branchExists(db, scope, *f.branchId))
        throw notFound("Cabang tidak ditemukan.");
    if (f.roleId && !store::roleExists(db, scope, *f.roleId))
        throw notFound("Peran tidak ditemukan.");
}

Report reportFor(RequestContext& ctx, const Request& in)
{
    auto db = ctx.db();
    // Ids are checked before buildReport, so an id from another organization is refused instead of
    // producing an empty report.
    requireKnownIds(*db, in.member.scope(), in.filter);
    Report report = buildReport(*db, in.member.scope(), in.kind, in.filter, in.today);
    report.today = in.today;
    return report;
}

Reply getReport(RequestContext& ctx)
{
    const Request in = readRequest(ctx, "report.view");
    return Reply::json({{"report", reportJson(reportFor(ctx, in))}});
}

// The same report as a file. The format is checked with the rest of the
// request; the PDF is drawn after the database is released.
Reply exportReport(RequestContext& ctx)
{
    const Request in = readRequest(ctx, "report.export");
    // A missing format reads as "" and is refused like any value other than pdf, before the
    // database is touched.
    if (queryText(ctx, "format").value_or("") != "pdf")
        throw validationError("Format ekspor tidak dikenal. Gunakan pdf.");
    const Report report = reportFor(ctx, in);
    const Tenant& tenant = in.member.tenant();
    std::string pdf = renderReportPdf(report, {tenant.organizationName, tenant.timezone, ctx.now()});
    return Reply::bytes(std::move(pdf), "application/pdf")
        .header("Content-Disposition", "attachment; filename=\"" + exportFileName(report) + "\"");
}

} // namespace

void registerReportRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/reports/([^/]+)", getReport);
    router.get("/api/reports/([^/]+)/export", exportReport);
}

} // namespace lumora::service
