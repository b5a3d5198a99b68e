/*
 * Reads and writes employees' pay schemes and their job rates, with every statement filtered by
 * the scope's organization id. schemes() loads one employee's history with one extra query per
 * scheme for its rates, while schemesInForce() loads the schemes covering one day for everyone
 * with a single query for all rates. addScheme() reads the history, lets placeScheme decide which
 * rows to delete, cut back or leave, then inserts the new scheme and its rates in the order they
 * were sent.
 */
#include "service/employees/compensations.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::employees {

namespace {

std::vector<JobRate> jobRates(Connection& db, const TenantScope& scope,
                              const std::string& schemeId)
{
    // ORDER BY position returns the rates in the order addScheme stored them.
    auto& q = db.prepare("SELECT id, name, company_share_percent FROM compensation_job_rates"
                         " WHERE organization_id = ? AND compensation_id = ? ORDER BY position");
    q.bind(1, scope.organizationId());
    q.bind(2, schemeId);
    std::vector<JobRate> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt()});
    return out;
}

void removeScheme(Connection& db, const TenantScope& scope, const std::string& schemeId)
{
    // Job-rate rows go first, so none is left pointing at a removed scheme.
    auto& rates = db.prepare("DELETE FROM compensation_job_rates"
                             " WHERE organization_id = ? AND compensation_id = ?");
    rates.bind(1, scope.organizationId());
    rates.bind(2, schemeId);
    rates.exec();
    auto& q = db.prepare("DELETE FROM compensations WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, schemeId);
    q.exec();
}

} // namespace

std::vector<Scheme> schemes(Connection& db, const TenantScope& scope,
                            const std::string& employeeId)
{
    std::vector<Scheme> out;
    {
        auto& q = db.prepare(
            "SELECT id, type, base_salary, company_share_percent, effective_from, effective_until"
            " FROM compensations WHERE organization_id = ? AND employee_id = ?"
            " ORDER BY effective_from DESC");
        q.bind(1, scope.organizationId());
        q.bind(2, employeeId);
        while (q.executeStep()) {
            Scheme s;
            s.id = q.getColumn(0).getString();
            s.type = q.getColumn(1).getString();
            s.baseSalary = q.getColumn(2).getInt64();
            s.companySharePercent = q.getColumn(3).getInt();
            s.effectiveFrom = q.getColumn(4).getString();
            // A NULL effective_until leaves the scheme open.
            if (!q.getColumn(5).isNull())
                s.effectiveUntil = q.getColumn(5).getString();
            out.push_back(std::move(s));
        }
    }
    // All scheme rows are read before jobRates runs its own statements, so the two queries are
    // never stepped in turn.
    for (auto& s : out)
        s.jobRates = jobRates(db, scope, s.id);
    return out;
}

std::map<std::string, Scheme> schemesInForce(Connection& db, const TenantScope& scope,
                                             const std::string& day)
{
    std::map<std::string, Scheme> out;
    std::map<std::string, Scheme*> bySchemeId;
    {
        auto& q = db.prepare(
            "SELECT employee_id, id, type, base_salary, company_share_percent, effective_from,"
            " effective_until FROM compensations WHERE organization_id = ?"
            " AND effective_from <= ? AND (effective_until IS NULL OR effective_until >= ?)");
        q.bind(1, scope.organizationId());
        q.bind(2, day);
        q.bind(3, day);
        while (q.executeStep()) {
            // The result is keyed by employee id, so each employee has at most one scheme in it.
            Scheme& s = out[q.getColumn(0).getString()];
            s.id = q.getColumn(1).getString();
            s.type = q.getColumn(2).getString();
            s.baseSalary = q.getColumn(3).getInt64();
            s.companySharePercent = q.getColumn(4).getInt();
            s.effectiveFrom = q.getColumn(5).getString();
            if (!q.getColumn(6).isNull())
                s.effectiveUntil = q.getColumn(6).getString();
        }
    }
    // Pointers into the map stay valid because std::map never moves its values and nothing is
    // inserted after this point.
    for (auto& [employeeId, s] : out)
        bySchemeId[s.id] = &s;
    // Reads every job rate of the organization and keeps only those whose scheme is in force; the
    // position order keeps each scheme's rates in stored order as they are appended.
    auto& q = db.prepare("SELECT compensation_id, id, name, company_share_percent"
                         " FROM compensation_job_rates WHERE organization_id = ? ORDER BY position");
    q.bind(1, scope.organizationId());
    while (q.executeStep()) {
        const auto found = bySchemeId.find(q.getColumn(0).getString());
        if (found != bySchemeId.end())
            found->second->jobRates.push_back(
                {q.getColumn(1).getString(), q.getColumn(2).getString(), q.getColumn(3).getInt()});
    }
    return out;
}

void addScheme(Connection& db, const TenantScope& scope, const std::string& employeeId,
               const Scheme& scheme, std::int64_t now)
{
    // The placement is worked out from the stored history before any row is touched; the deletes
    // and the cut-back below then apply it.
    const SchemePlacement place =
        placeScheme(schemes(db, scope, employeeId), scheme.effectiveFrom);
    for (const auto& id : place.replacedIds)
        removeScheme(db, scope, id);
    if (place.closedId) {
        auto& q = db.prepare("UPDATE compensations SET effective_until = ?"
                             " WHERE organization_id = ? AND id = ?");
        q.bind(1, place.closedUntil);
        q.bind(2, scope.organizationId());
        q.bind(3, *place.closedId);
        q.exec();
    }
    const std::string id = newId();
    auto& q = db.prepare(
        "INSERT INTO compensations (id, organization_id, employee_id, type, base_salary,"
        " company_share_percent, effective_from, effective_until, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, employeeId);
    q.bind(4, scheme.type);
    q.bind(5, scheme.baseSalary);
    q.bind(6, scheme.companySharePercent);
    q.bind(7, scheme.effectiveFrom);
    // With no later scheme, newUntil is empty and bind(8) stores NULL, leaving the new scheme
    // open. Example: a later scheme from 2024-06-01 makes the new one end 2024-05-31.
    if (place.newUntil)
        q.bind(8, *place.newUntil);
    else
        q.bind(8);
    q.bind(9, now);
    q.exec();
    auto& rate = db.prepare(
        "INSERT INTO compensation_job_rates (id, organization_id, compensation_id, position,"
        " name, company_share_percent) VALUES (?, ?, ?, ?, ?, ?)");
    // Positions count from 0 in the order of scheme.jobRates, which the reads sort by.
    int position = 0;
    for (const auto& r : scheme.jobRates) {
        rate.bind(1, newId());
        rate.bind(2, scope.organizationId());
        rate.bind(3, id);
        rate.bind(4, position++);
        rate.bind(5, r.name);
        rate.bind(6, r.companySharePercent);
        rate.exec();
        // reset() lets the same prepared statement run again for the next rate with fresh
        // bindings.
        rate.reset();
    }
}

} // namespace lumora::service::employees
