/*
 * Maps jobs, their assignments, receipt photos and the per-organization jobs setting onto SQLite
 * tables, binding every value as a parameter and filtering by the scope's organization id. Reads
 * build a Job from kSelectJob with readJob and then load its assignments in position order with a
 * second query. Writes recompute amounts through divideLabor and store the company share as gross
 * minus the employee total. updated_at serves as the job's version: saveEdit and moveStatus change
 * a row only while it still has the expected version or status.
 */
#include "service/jobs/store.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace lumora::service::jobs::store {

namespace {

// Column order here is the index order readJob reads. The LEFT JOIN keeps jobs without a branch,
// with NULL branch id and name. The EXISTS column is 1 when a receipt row exists, so the photo
// bytes are not read.
const char* const kSelectJob =
    "SELECT j.id, j.branch_id, b.name, j.local_date, j.status, j.description,"
    " j.gross_labor_amount, j.employee_share_amount, j.company_share_amount,"
    " j.receipt_number, j.receipt_date,"
    " EXISTS (SELECT 1 FROM job_receipts r WHERE r.organization_id = j.organization_id"
    " AND r.job_id = j.id),"
    " j.cancellation_reason, j.rejection_reason, j.created_at, j.updated_at"
    " FROM jobs j LEFT JOIN branches b ON b.id = j.branch_id";

// Maps SQL NULL to an empty optional, keeping it apart from an empty string.
std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

Job readJob(SQLite::Statement& q)
{
    Job j;
    j.id = q.getColumn(0).getString();
    j.branchId = optionalText(q.getColumn(1));
    j.branchName = optionalText(q.getColumn(2));
    j.localDate = q.getColumn(3).getString();
    j.status = q.getColumn(4).getString();
    j.description = q.getColumn(5).getString();
    j.grossLaborAmount = q.getColumn(6).getInt64();
    j.employeeShareAmount = q.getColumn(7).getInt64();
    j.companyShareAmount = q.getColumn(8).getInt64();
    j.receiptNumber = optionalText(q.getColumn(9));
    j.receiptDate = optionalText(q.getColumn(10));
    j.hasReceipt = q.getColumn(11).getInt() != 0;
    j.cancellationReason = optionalText(q.getColumn(12));
    j.rejectionReason = optionalText(q.getColumn(13));
    j.createdAt = q.getColumn(14).getInt64();
    j.updatedAt = q.getColumn(15).getInt64();
    return j;
}

std::vector<Assignment> assignmentsOf(Connection& db, const TenantScope& scope,
                                      const std::string& jobId)
{
    // Ordered by the position insert stores, so assignments come back in recorded order; saveEdit
    // relies on this to pair them with divideLabor's rows.
    auto& q = db.prepare(
        "SELECT a.id, a.employee_id, e.display_name, a.allocation_percent, a.allocated_amount,"
        " a.employee_share_amount, a.compensation_type, a.company_share_percent,"
        " a.share_rate_id, a.share_rate_name"
        " FROM job_assignments a JOIN employees e ON e.id = a.employee_id"
        " WHERE a.organization_id = ? AND a.job_id = ? ORDER BY a.position");
    q.bind(1, scope.organizationId());
    q.bind(2, jobId);
    std::vector<Assignment> out;
    while (q.executeStep()) {
        Assignment a;
        a.id = q.getColumn(0).getString();
        a.employeeId = q.getColumn(1).getString();
        a.employeeDisplayName = q.getColumn(2).getString();
        a.allocationPercent = q.getColumn(3).getInt();
        a.allocatedAmount = q.getColumn(4).getInt64();
        a.employeeShareAmount = q.getColumn(5).getInt64();
        a.terms.compensationType = q.getColumn(6).getString();
        a.terms.companySharePercent = q.getColumn(7).getInt();
        a.terms.shareRateId = optionalText(q.getColumn(8));
        a.terms.shareRateName = optionalText(q.getColumn(9));
        out.push_back(std::move(a));
    }
    return out;
}

// An empty optional binds SQL NULL.
void bindOptional(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

// Ids of people are optional (seeded rows have no acting user): "" is stored as NULL.
void bindUserId(SQLite::Statement& q, int index, const std::string& userId)
{
    bindOptional(q, index, userId.empty() ? std::nullopt : std::optional<std::string>(userId));
}

// The assignments' amounts for a labour charge, from the terms they were recorded with.
std::vector<ShareOutput> dividedAnew(const Job& job, Amount gross)
{
    std::vector<ShareInput> rows;
    for (const auto& a : job.assignments)
        rows.push_back({a.allocationPercent, a.terms});
    return divideLabor(gross, rows);
}

Amount employeeTotal(const std::vector<ShareOutput>& shares)
{
    Amount total = 0;
    for (const auto& s : shares)
        total += s.employeeShareAmount;
    return total;
}

} // namespace

std::optional<Job> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    std::optional<Job> job;
    {
        auto& q = db.prepare(std::string(kSelectJob) +
                             " WHERE j.organization_id = ? AND j.id = ?");
        q.bind(1, scope.organizationId());
        q.bind(2, id);
        if (!q.executeStep())
            return std::nullopt;
        job = readJob(q);
        // The statement is reset once its row is read, before the assignments query runs on the
        // same connection.
        q.reset();
    }
    // Reached only after a row was found, so the optional holds a value here.
    job->assignments = assignmentsOf(db, scope, id);
    return job;
}

std::vector<Job> list(Connection& db, const TenantScope& scope, const Visibility& visibility,
                      const Filter& filter)
{
    // Conditions after the organization's, each with its bound value, so that
    // no sent text ever becomes SQL.
    std::string sql = std::string(kSelectJob) + " WHERE j.organization_id = ?";
    std::vector<std::string> values;
    // Each call adds its own EXISTS condition. A caller limited to his own jobs who also filters
    // by another employee therefore sees only jobs both of them share in.
    const auto sharedBy = [&](const std::string& employeeId) {
        sql += " AND EXISTS (SELECT 1 FROM job_assignments s WHERE s.organization_id ="
               " j.organization_id AND s.job_id = j.id AND s.employee_id = ?)";
        values.push_back(employeeId);
    };
    if (!visibility.wholeOrganization)
        sharedBy(visibility.ownEmployeeId);
    if (filter.employeeId)
        sharedBy(*filter.employeeId);
    if (filter.from) {
        sql += " AND j.local_date >= ?";
        values.push_back(*filter.from);
    }
    if (filter.to) {
        sql += " AND j.local_date <= ?";
        values.push_back(*filter.to);
    }
    if (filter.status) {
        sql += " AND j.status = ?";
        values.push_back(*filter.status);
    }
    sql += " ORDER BY j.local_date DESC, j.created_at DESC, j.id DESC LIMIT ?";

    std::vector<Job> jobs;
    {
        auto& q = db.prepare(sql);
        // Placeholders follow the order the conditions were appended: 1 is the organization, 2
        // through values.size() + 1 the collected values, and the last the limit. For example,
        // with from and status set, the limit is bound at 4.
        q.bind(1, scope.organizationId());
        for (std::size_t i = 0; i < values.size(); ++i)
            q.bind(static_cast<int>(i + 2), values[i]);
        q.bind(static_cast<int>(values.size() + 2), filter.limit);
        while (q.executeStep())
            jobs.push_back(readJob(q));
    }
    // Assignments are loaded with one query per job, after the list statement's block has closed.
    for (auto& job : jobs)
        job.assignments = assignmentsOf(db, scope, job.id);
    return jobs;
}

std::string insert(Connection& db, const TenantScope& scope, const NewJob& job)
{
    std::vector<ShareInput> rows;
    for (const auto& [employeeId, input] : job.assignments)
        rows.push_back(input);
    const std::vector<ShareOutput> shares = divideLabor(job.grossLaborAmount, rows);
    // Employee shares never exceed the allotted amounts, which add up to gross when the
    // percentages total 100, so the company share bound below is not negative. Example: gross 10
    // with employee shares {2, 2, 2} stores 6 and 4.
    const Amount employeeShare = employeeTotal(shares);

    const std::string id = newId();
    auto& q = db.prepare(
        "INSERT INTO jobs (id, organization_id, branch_id, local_date, status, description,"
        " gross_labor_amount, employee_share_amount, company_share_amount, receipt_number,"
        " receipt_date, recorded_for_self, created_by, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    bindOptional(q, 3, job.branchId);
    q.bind(4, job.localDate);
    q.bind(5, job.status);
    q.bind(6, job.description);
    q.bind(7, job.grossLaborAmount);
    q.bind(8, employeeShare);
    q.bind(9, job.grossLaborAmount - employeeShare);
    bindOptional(q, 10, job.receiptNumber);
    bindOptional(q, 11, job.receiptDate);
    q.bind(12, job.recordedForSelf ? 1 : 0);
    bindUserId(q, 13, job.createdBy);
    q.bind(14, job.createdAt);
    // created_at also becomes the first version in updated_at.
    q.bind(15, job.createdAt);
    q.exec();

    auto& a = db.prepare(
        "INSERT INTO job_assignments (id, organization_id, job_id, employee_id, position,"
        " allocation_percent, allocated_amount, employee_share_amount, compensation_type,"
        " company_share_percent, share_rate_id, share_rate_name)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // rows[i], shares[i] and job.assignments[i] describe the same assignment. i is stored as its
    // position so reads return this order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reset and cleared before each row so the one prepared statement can run again with fresh
        // values.
        a.reset();
        a.clearBindings();
        a.bind(1, newId());
        a.bind(2, scope.organizationId());
        a.bind(3, id);
        a.bind(4, job.assignments[i].first);
        a.bind(5, static_cast<int>(i));
        a.bind(6, rows[i].allocationPercent);
        a.bind(7, shares[i].allocatedAmount);
        a.bind(8, shares[i].employeeShareAmount);
        a.bind(9, rows[i].terms.compensationType);
        a.bind(10, rows[i].terms.companySharePercent);
        bindOptional(a, 11, rows[i].terms.shareRateId);
        bindOptional(a, 12, rows[i].terms.shareRateName);
        a.exec();
    }
    return id;
}

std::int64_t nextVersion(std::int64_t previous, std::int64_t now)
{
    // Example: previous 1000 and now 1000 give 1001; a clock that went back to 900 also gives
    // 1001, so the version never repeats or goes backwards.
    return std::max(now, previous + 1);
}

bool saveEdit(Connection& db, const TenantScope& scope, const Job& job, const Details& details,
              std::int64_t newVersion)
{
    // Amounts are recomputed from the terms stored on each assignment, not from the employee's
    // current scheme.
    const std::vector<ShareOutput> shares = dividedAnew(job, details.grossLaborAmount);
    const Amount employeeShare = employeeTotal(shares);
    auto& q = db.prepare(
        "UPDATE jobs SET description = ?, receipt_number = ?, receipt_date = ?,"
        " gross_labor_amount = ?, employee_share_amount = ?, company_share_amount = ?,"
        " updated_at = ? WHERE organization_id = ? AND id = ? AND updated_at = ?");
    q.bind(1, details.description);
    bindOptional(q, 2, details.receiptNumber);
    bindOptional(q, 3, details.receiptDate);
    q.bind(4, details.grossLaborAmount);
    q.bind(5, employeeShare);
    q.bind(6, details.grossLaborAmount - employeeShare);
    q.bind(7, newVersion);
    q.bind(8, scope.organizationId());
    q.bind(9, job.id);
    q.bind(10, job.updatedAt);
    // The update matches only while updated_at still equals the version the caller read. After any
    // other change the count is zero, and false returns before any assignment is touched.
    if (q.exec() != 1)
        return false;

    auto& a = db.prepare("UPDATE job_assignments SET allocated_amount = ?,"
                         " employee_share_amount = ? WHERE organization_id = ? AND id = ?");
    // shares follow job.assignments' order, so index i updates the matching assignment id.
    for (std::size_t i = 0; i < shares.size(); ++i) {
        a.reset();
        a.clearBindings();
        a.bind(1, shares[i].allocatedAmount);
        a.bind(2, shares[i].employeeShareAmount);
        a.bind(3, scope.organizationId());
        a.bind(4, job.assignments[i].id);
        a.exec();
    }
    return true;
}

bool moveStatus(Connection& db, const TenantScope& scope, const Job& job, const Move& move)
{
    const bool rejecting = move.to == "rejected";
    const bool cancelling = move.to == "cancelled";
    const bool completing = move.to == "completed";
    // Each CASE takes a 0/1 flag and a value, so a column is overwritten only for the matching
    // move. For example, a move to "completed" sets completed_by and completed_at and leaves the
    // decision, cancellation and reason columns as they were.
    auto& q = db.prepare(
        "UPDATE jobs SET status = ?,"
        " decided_by = CASE WHEN ? THEN ? ELSE decided_by END,"
        " decided_at = CASE WHEN ? THEN ? ELSE decided_at END,"
        " completed_by = CASE WHEN ? THEN ? ELSE completed_by END,"
        " completed_at = CASE WHEN ? THEN ? ELSE completed_at END,"
        " cancelled_by = CASE WHEN ? THEN ? ELSE cancelled_by END,"
        " cancelled_at = CASE WHEN ? THEN ? ELSE cancelled_at END,"
        " rejection_reason = CASE WHEN ? THEN ? ELSE rejection_reason END,"
        " cancellation_reason = CASE WHEN ? THEN ? ELSE cancellation_reason END,"
        " updated_at = ? WHERE organization_id = ? AND id = ? AND status = ?");
    // Accepting and rejecting both count as a decision and record decided_by and decided_at.
    const int deciding = (move.to == "accepted" || rejecting) ? 1 : 0;
    // i advances once per bind, so the binds must stay in the order of the 21 placeholders.
    int i = 1;
    q.bind(i++, move.to);
    q.bind(i++, deciding);
    bindUserId(q, i++, move.byUserId);
    q.bind(i++, deciding);
    q.bind(i++, move.at);
    q.bind(i++, completing ? 1 : 0);
    bindUserId(q, i++, move.byUserId);
    q.bind(i++, completing ? 1 : 0);
    q.bind(i++, move.at);
    q.bind(i++, cancelling ? 1 : 0);
    bindUserId(q, i++, move.byUserId);
    q.bind(i++, cancelling ? 1 : 0);
    q.bind(i++, move.at);
    q.bind(i++, rejecting ? 1 : 0);
    // The reason is bound for both reason columns, but it lands only in the one whose flag is set.
    bindOptional(q, i++, move.reason);
    q.bind(i++, cancelling ? 1 : 0);
    bindOptional(q, i++, move.reason);
    q.bind(i++, nextVersion(job.updatedAt, move.at));
    q.bind(i++, scope.organizationId());
    q.bind(i++, job.id);
    q.bind(i++, move.from);
    return q.exec() == 1;
}

void saveReceipt(Connection& db, const TenantScope& scope, const Job& job,
                 const std::string& jpegBytes, const std::string& byUserId, std::int64_t at)
{
    // A second upload for the same job replaces the bytes, uploader and time. The WHERE on the
    // update part replaces only a row of the same organization; otherwise the existing row stays
    // as it was.
    auto& q = db.prepare(
        "INSERT INTO job_receipts (job_id, organization_id, content_type, bytes, uploaded_by,"
        " updated_at) VALUES (?, ?, 'image/jpeg', ?, ?, ?)"
        " ON CONFLICT (job_id) DO UPDATE SET bytes = excluded.bytes,"
        " content_type = excluded.content_type, uploaded_by = excluded.uploaded_by,"
        " updated_at = excluded.updated_at WHERE job_receipts.organization_id = ?");
    q.bind(1, job.id);
    q.bind(2, scope.organizationId());
    // Bound as a blob of the string's exact length, so zero bytes inside the photo are kept.
    q.bind(3, jpegBytes.data(), static_cast<int>(jpegBytes.size()));
    bindUserId(q, 4, byUserId);
    q.bind(5, at);
    q.bind(6, scope.organizationId());
    q.exec();

    // Moving the version makes an edit still holding the old updated_at fail in saveEdit. This
    // update itself has no version check.
    auto& v = db.prepare("UPDATE jobs SET updated_at = ? WHERE organization_id = ? AND id = ?");
    v.bind(1, nextVersion(job.updatedAt, at));
    v.bind(2, scope.organizationId());
    v.bind(3, job.id);
    v.exec();
}

std::optional<std::string> receipt(Connection& db, const TenantScope& scope,
                                   const std::string& jobId)
{
    auto& q = db.prepare(
        "SELECT bytes FROM job_receipts WHERE organization_id = ? AND job_id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, jobId);
    if (!q.executeStep())
        return std::nullopt;
    const SQLite::Column bytes = q.getColumn(0);
    // Copies getBytes bytes of the blob into the returned string.
    return std::string(static_cast<const char*>(bytes.getBlob()),
                       static_cast<std::size_t>(bytes.getBytes()));
}

bool autoAcceptOwn(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT auto_accept_own FROM job_settings WHERE organization_id = ?");
    q.bind(1, scope.organizationId());
    // With no settings row for the organization the setting reads as off.
    return q.executeStep() && q.getColumn(0).getInt() != 0;
}

void setAutoAcceptOwn(Connection& db, const TenantScope& scope, bool on, std::int64_t at)
{
    // One row per organization: the first call inserts it, later calls overwrite it.
    auto& q = db.prepare(
        "INSERT INTO job_settings (organization_id, auto_accept_own, updated_at)"
        " VALUES (?, ?, ?) ON CONFLICT (organization_id) DO UPDATE SET"
        " auto_accept_own = excluded.auto_accept_own, updated_at = excluded.updated_at");
    q.bind(1, scope.organizationId());
    q.bind(2, on ? 1 : 0);
    q.bind(3, at);
    q.exec();
}

} // namespace lumora::service::jobs::store
