/*
 * Serves the employee endpoints: the staff list, one employee's record, the photo, creating and
 * changing. Reads go straight to the employees store; creates and changes are registered as a
 * Change of a read step, which checks the permission and parses the body, and an apply step. The
 * apply step works inside an IMMEDIATE SQLite transaction: it merges the input into a Profile,
 * checks that the role and branch belong to the organization, writes, reads the employee back with
 * today's scheme and records an audit entry before committing. "Today" is always the
 * organization's local date.
 */
#include "service/employees/employee_routes.h"

#include "service/audit/audit_log.h"
#include "service/employees/compensations.h"
#include "service/employees/employee_input.h"
#include "service/employees/employees.h"
#include "service/employees/login_routes.h"
#include "service/employees/view.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/router.h"
#include "service/auth/users.h"
#include "service/organization/organizations.h"
#include "service/store/calendar.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <array>

namespace lumora::service {

namespace {

using employees::Employee;
using employees::EmployeeInput;

// The 404 text shared by every lookup here that goes through orNotFound.
const char* const kNotFound = "Karyawan tidak ditemukan.";

// Each branch the organization has, with its active flag, so the dialogs can offer and label
// branches without another request.
nlohmann::json branchesJson(Connection& db, const TenantScope& scope)
{
    auto out = nlohmann::json::array();
    for (const auto& b : organizations::branches(db, scope))
        out.push_back({{"id", b.id}, {"name", b.name}, {"isActive", b.active}});
    return out;
}

// The date in the tenant's timezone at request time, so the scheme in force and the default scheme
// start follow the organization's calendar and not the server's.
std::string today(const Member& member, const RequestContext& ctx)
{
    return localDate(member.tenant().timezone, ctx.now());
}

// The employee as a change answers him: read again, with today's scheme.
nlohmann::json savedEmployee(Connection& db, const Member& member, const RequestContext& ctx,
                             const std::string& id)
{
    // Read back after the writes so the reply carries what was stored, including the joined role
    // and branch names and the login's address.
    const Employee employee = orNotFound(employees::find(db, member.scope(), id), kNotFound);
    const auto history = employees::schemes(db, member.scope(), id);
    return employees::employeeJson(employee, employees::schemeOn(history, today(member, ctx)));
}

// Pay schemes and other people's full records are for those who look after
// staff, not for everyone who may pick a colleague.
bool mayReadOthers(const Member& member)
{
    // Holding any one of these four permissions is enough.
    return member.holds("employee.view_all") || member.holds("employee.update") ||
           member.holds("employee.create") || member.holds("employee.disable");
}

Reply listEmployees(RequestContext& ctx)
{
    // The staff list serves the team screen and the pickers of the areas that
    // act for other people; holding any of these is enough.
    const Member member = requireAnyPermission(
        ctx, {"employee.view_all", "cash_advance.create_for_employee", "job.create_for_others"});
    auto list = nlohmann::json::array();
    auto db = ctx.db();
    // Staff managers get each employee with the scheme in force today; everyone else gets the
    // one-argument form, with no scheme passed.
    if (mayReadOthers(member)) {
        // Looked up once for the whole list and keyed by employee id; an employee without an entry
        // gets nullptr.
        const auto inForce = employees::schemesInForce(*db, member.scope(), today(member, ctx));
        for (const auto& e : employees::list(*db, member.scope())) {
            const auto scheme = inForce.find(e.id);
            list.push_back(employees::employeeJson(
                e, scheme == inForce.end() ? nullptr : &scheme->second));
        }
    } else {
        for (const auto& e : employees::list(*db, member.scope()))
            list.push_back(employees::employeeJson(e));
    }
    return Reply::json({{"employees", list},
                        {"roles", employees::rolesJson(employees::roles(*db, member.scope()))},
                        {"branches", branchesJson(*db, member.scope())}});
}

Reply getEmployee(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const std::string id = ctx.pathPart(1);
    // Everyone may read his own record; other people's need a staff permission.
    if (member.employeeId() != id && !mayReadOthers(member))
        throw forbidden();
    auto db = ctx.db();
    const Employee employee = orNotFound(employees::find(*db, member.scope(), id), kNotFound);
    const auto history = employees::schemes(*db, member.scope(), id);
    // Computed once so the scheme shown on the employee and the returned "today" field refer to
    // the same day.
    const std::string day = today(member, ctx);
    auto rows = nlohmann::json::array();
    // The whole scheme history goes out, not only the scheme in force.
    for (const auto& s : history)
        rows.push_back(employees::schemeJson(s));
    return Reply::json(
        {{"employee", employees::employeeJson(employee, employees::schemeOn(history, day))},
         {"compensationHistory", rows},
         {"today", day},
         {"roles", employees::rolesJson(employees::roles(*db, member.scope()))},
         {"branches", branchesJson(*db, member.scope())}});
}

Reply getAvatar(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    std::optional<employees::Avatar> avatar;
    {
        auto db = ctx.db();
        // Checks that the employee exists in this organization first, so an unknown id answers
        // "Karyawan tidak ditemukan." while a known employee without a photo answers "Foto belum
        // ada."
        orNotFound(employees::find(*db, member.scope(), ctx.pathPart(1)), kNotFound);
        avatar = employees::avatar(*db, member.scope(), ctx.pathPart(1));
    }
    if (!avatar)
        throw notFound("Foto belum ada.");
    // The client may keep the photo privately for one day (86400 seconds).
    return Reply::bytes(std::move(avatar->bytes), avatar->contentType)
        .header("Cache-Control", "private, max-age=86400");
}

// The role and branch chosen for an employee must be the organization's own;
// a new role given to someone must be one that may be given.
void checkRole(Connection& db, const TenantScope& scope, const std::optional<std::string>& roleId,
               const std::optional<std::string>& currentRoleId)
{
    // An unchanged role is not checked again, so an employee who keeps a role that has since
    // become non-assignable can still be saved. The comparison is between optionals, so a missing
    // role on both sides also counts as unchanged.
    if (!roleId || roleId == currentRoleId)
        return;
    const auto role = employees::role(db, scope, *roleId);
    if (!role)
        throw validationError("Peran tidak ditemukan.");
    if (!role->assignable)
        throw validationError("Peran ini tidak bisa diberikan ke karyawan.");
}

// Matches the id against the organization's branch list; a cleared branch (nullopt) needs no
// check.
void checkBranch(Connection& db, const TenantScope& scope,
                 const std::optional<std::string>& branchId)
{
    if (!branchId)
        return;
    const auto all = organizations::branches(db, scope);
    if (std::none_of(all.begin(), all.end(), [&](const auto& b) { return b.id == *branchId; }))
        throw validationError("Cabang tidak ditemukan.");
}

// The outer optional says whether the field was sent; the inner one is the new value. A field sent
// as null arrives as optional(nullopt) and clears the field; a field not sent leaves it as it was.
template <class T>
void take(std::optional<T>& field, const employees::Sent<T>& sent)
{
    if (sent)
        field = *sent;
}

// Create starts from a default Profile, so unsent flags stay true; change starts from the stored
// profile, so only the sent fields move.
employees::Profile merged(employees::Profile p, const EmployeeInput& in)
{
    if (in.displayName)
        p.displayName = *in.displayName;
    take(p.email, in.email);
    take(p.phone, in.phone);
    take(p.employeeCode, in.employeeCode);
    take(p.notes, in.notes);
    take(p.hiredOn, in.hiredOn);
    take(p.roleId, in.roleId);
    take(p.branchId, in.branchId);
    take(p.mealAllowanceAmount, in.mealAllowanceAmount);
    if (in.attendanceRequired)
        p.attendanceRequired = *in.attendanceRequired;
    if (in.countsAsStaff)
        p.countsAsStaff = *in.countsAsStaff;
    return p;
}

// What the read step hands to the apply step.
struct EmployeeChange
{
    Member member;
    std::string employeeId; // empty on create
    EmployeeInput input;
};

EmployeeChange readCreate(RequestContext& ctx)
{
    // The permission is checked before the body is parsed, so someone without it gets a refusal
    // rather than a validation error.
    return {requirePermission(ctx, "employee.create"), {}, employees::readCreateBody(ctx.body())};
}

Reply applyCreate(RequestContext& ctx, const EmployeeChange& change)
{
    const TenantScope& scope = change.member.scope();
    const EmployeeInput& in = change.input;
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so the role and branch checks and the insert
    // all see the same state.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const employees::Profile profile = merged({}, in);
    checkRole(*db, scope, profile.roleId, std::nullopt);
    checkBranch(*db, scope, profile.branchId);
    const std::string id = employees::insert(*db, scope, profile, ctx.now());
    if (in.compensation) {
        employees::Scheme scheme = *in.compensation;
        // An empty date means the create body left it out; the scheme then starts on the hiring
        // day, else today.
        if (scheme.effectiveFrom.empty())
            scheme.effectiveFrom = profile.hiredOn.value_or(today(change.member, ctx));
        employees::addScheme(*db, scope, id, scheme, ctx.now());
    }
    // Read after the scheme is added, so the reply and the audit after-state both include it; a
    // create has no before-state.
    nlohmann::json saved = savedEmployee(*db, change.member, ctx, id);
    audit::record(*db, change.member, ctx.now(),
                  {"employee.create", "employee", id, std::nullopt, nullptr, saved, nullptr});
    tx.commit();
    return Reply::json({{"employee", saved}}, 201);
}

// One save is one entry; it is named after what it did when it did only one
// of the things the history tells apart.
std::string changeAction(const employees::Profile& before, const employees::Profile& after,
                         const EmployeeInput& in)
{
    // Example: a save that only moves the role, with no scheme, is "employee.role"; role plus
    // notes is "employee.update"; a scheme alone is "compensation.replace".
    const bool roleChanged = after.roleId != before.roleId;
    // The role is put back to its old value so that profileChanged ignores the role.
    employees::Profile sameRole = after;
    sameRole.roleId = before.roleId;
    const bool profileChanged = !(sameRole == before);
    if (roleChanged && !profileChanged && !in.compensation)
        return "employee.role";
    if (in.compensation && !roleChanged && !profileChanged)
        return "compensation.replace";
    return "employee.update";
}

EmployeeChange readChange(RequestContext& ctx)
{
    return {requirePermission(ctx, "employee.update"), ctx.pathPart(1),
            employees::readChangeBody(ctx.body())};
}

Reply applyChange(RequestContext& ctx, const EmployeeChange& change)
{
    const TenantScope& scope = change.member.scope();
    const EmployeeInput& in = change.input;
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // Loaded inside the transaction, so the checks below and the write see the same row.
    const Employee current =
        orNotFound(employees::find(*db, scope, change.employeeId), kNotFound);
    const employees::Profile before = employees::profileOf(current);
    const employees::Profile profile = merged(before, in);
    // Taken before any write, as the audit before-state.
    const nlohmann::json snapshotBefore = savedEmployee(*db, change.member, ctx, current.id);

    // before.roleId is the login's effective role (see profileOf), so this compares against what
    // the login actually holds.
    if (profile.roleId != before.roleId) {
        if (change.member.employeeId() == current.id)
            // Nobody takes his own rights away, or gives himself more, by accident.
            throw forbidden("Peranmu sendiri tidak bisa diubah di sini.");
        // Clearing the role is refused only for employees with a login; others may be left without
        // one.
        if (!profile.roleId && current.hasLogin)
            throw validationError("Karyawan dengan akun masuk harus punya peran.");
    }
    // Passing the old role skips the check when the role stays the same.
    checkRole(*db, scope, profile.roleId, before.roleId);
    // The branch is checked only when it was sent.
    if (in.branchId)
        checkBranch(*db, scope, profile.branchId);
    // The login's address must change with the employee's: it may not be cleared, and it may not
    // belong to another user (409 EMAIL_TAKEN). It is updated before the profile is written.
    if (current.userId && profile.email != before.email) {
        if (!profile.email)
            throw validationError("Karyawan dengan akun masuk harus punya email.");
        if (const auto other = users::findByEmail(*db, *profile.email);
            other && other->id != *current.userId)
            throw ApiError(409, "EMAIL_TAKEN", "Email ini sudah dipakai akun lain.");
        users::setEmail(*db, *current.userId, *profile.email);
    }
    employees::saveProfile(*db, scope, current.id, profile);
    // readChangeBody requires the scheme's date, so the scheme is stored as sent.
    if (in.compensation)
        employees::addScheme(*db, scope, current.id, *in.compensation, ctx.now());
    nlohmann::json saved = savedEmployee(*db, change.member, ctx, current.id);
    audit::record(*db, change.member, ctx.now(),
                  {changeAction(before, profile, in), "employee", current.id, std::nullopt,
                   snapshotBefore, saved, nullptr});
    tx.commit();
    return Reply::json({{"employee", saved}});
}

} // namespace

// The login and status routes are registered here as well, so one call sets up every employee
// route.
void registerEmployeeRoutes(Router& router, Services& services)
{
    router.get("/api/employees", listEmployees);
    router.post("/api/employees", Change{readCreate, applyCreate});
    router.get("/api/employees/([^/]+)", getEmployee);
    router.patch("/api/employees/([^/]+)", Change{readChange, applyChange});
    router.get("/api/employees/([^/]+)/avatar", getAvatar);
    registerLoginRoutes(router, services);
}

} // namespace lumora::service
