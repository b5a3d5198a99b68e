/*
 * Switches employees off and on and creates or removes their login. Status changes and login
 * removal each run in one IMMEDIATE transaction. Creating a login checks the record, hashes the
 * password without a database handle, then checks again inside a transaction because the record
 * may have changed in between. Each successful change writes an audit entry with the employee JSON
 * before and after.
 */
#include "service/employees/login_routes.h"

#include "service/audit/audit_log.h"
#include "service/auth/credentials.h"
#include "service/auth/passwords.h"
#include "service/auth/sessions.h"
#include "service/auth/users.h"
#include "service/employees/employees.h"
#include "service/employees/logins.h"
#include "service/employees/view.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/organization/catalog.h"
#include "service/organization/organizations.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service {

namespace {

using employees::Employee;

const char* const kNotFound = "Karyawan tidak ditemukan.";

// The employee record as the history keeps it, read again after a change.
nlohmann::json snapshot(Connection& db, const TenantScope& scope, const std::string& id)
{
    // Without a scheme: this history snapshot has only the employee's own fields.
    return employees::employeeJson(orNotFound(employees::find(db, scope, id), kNotFound));
}

// Switching someone off ends his sessions at once: he is signed out
// everywhere, and signing in again shows only the disabled notice.
Reply setStatus(RequestContext& ctx, const std::string& status)
{
    const Member member = requirePermission(ctx, "employee.disable");
    const std::string id = ctx.pathPart(1);
    // Nobody can switch off his own employee, and with it his own membership.
    if (member.employeeId() == id)
        throw forbidden("Kamu tidak bisa mengubah status akunmu sendiri.");
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const Employee employee = orNotFound(employees::find(*db, member.scope(), id), kNotFound);
    employees::setStatus(*db, member.scope(), id, status);
    // Sessions are revoked only when switching off an employee who has a login; switching on
    // leaves signing in to him.
    if (status == "disabled" && employee.userId)
        sessions::revokeAll(*db, *employee.userId, ctx.now());
    // The before-state is the employee read before setStatus; the after-state is read again.
    audit::record(*db, member, ctx.now(),
                  {status == "disabled" ? "employee.disable" : "employee.enable", "employee", id,
                   std::nullopt, employees::employeeJson(employee),
                   snapshot(*db, member.scope(), id), nullptr});
    tx.commit();
    return Reply::json({{"ok", true}});
}

Reply disable(RequestContext& ctx)
{
    return setStatus(ctx, "disabled");
}

Reply enable(RequestContext& ctx)
{
    return setStatus(ctx, "active");
}

struct NewLogin
{
    Member member;
    std::string employeeId;
    std::string password;
    std::string typedEmail; // normalized; "" when none was typed
};

NewLogin readNewLogin(RequestContext& ctx)
{
    // Either permission is enough. The password is checked before any database access; the typed
    // address is checked only when one was typed.
    NewLogin in{requireAnyPermission(ctx, {"employee.create", "employee.update"}),
                ctx.pathPart(1), textField(ctx.body(), "password"),
                users::normalizeEmail(textField(ctx.body(), "email"))};
    credentials::checkNewPassword(in.password);
    if (!in.typedEmail.empty())
        credentials::checkEmail(in.typedEmail);
    return in;
}

// The address the login gets: the employee's own when he has one, else the
// one typed in the dialog.
std::string loginEmail(const Employee& employee, const std::string& typed)
{
    // The employee's own address takes precedence over the typed one; when he has none, the typed
    // value, possibly empty, is what goes to checkEmail.
    const std::string email = employee.email ? users::normalizeEmail(*employee.email) : typed;
    credentials::checkEmail(email);
    return email;
}

void checkLoginPossible(Connection& db, const Employee& employee, const std::string& email)
{
    // 409 when he already has a login, or when any user already has the address.
    if (employee.hasLogin)
        throw conflict("LOGIN_EXISTS", "Karyawan ini sudah punya akun masuk.");
    if (users::findByEmail(db, email))
        throw conflict("EMAIL_TAKEN", "Email ini sudah terdaftar. Pakai email lain.");
}

Reply createLogin(RequestContext& ctx, const NewLogin& in)
{
    const TenantScope& scope = in.member.scope();
    std::string email;
    {
        auto db = ctx.db();
        const Employee employee =
            orNotFound(employees::find(*db, scope, in.employeeId), kNotFound);
        email = loginEmail(employee, in.typedEmail);
        checkLoginPossible(*db, employee, email);
    }
    // Hashing is slow on purpose; it runs without holding the database.
    const std::string hash = ctx.services().passwords.hash(in.password);

    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // Looked at again: the record may have changed while the password hashed.
    const Employee employee = orNotFound(employees::find(*db, scope, in.employeeId), kNotFound);
    // If the address the login would get has changed meanwhile, the request is refused instead of
    // creating a login with an address that was never checked.
    if (loginEmail(employee, in.typedEmail) != email)
        throw conflict("CHANGED", "Data karyawan baru saja berubah. Coba lagi.");
    // Checked again: another request may have created a login or taken the address while the
    // password hashed.
    checkLoginPossible(*db, employee, email);
    const users::User user = users::create(
        *db, {email, employee.displayName, employee.displayName, hash, false}, ctx.now());
    // The employee's effective role, else the organization's role with the catalog employee slug.
    const std::string roleId =
        employee.role ? employee.role->id
                      : organizations::roleId(*db, scope.organizationId(),
                                              std::string(catalog::kEmployeeSlug));
    // The membership takes the employee's status, so a login made for a disabled employee starts
    // disabled too.
    organizations::addMember(*db, scope.organizationId(), user.id, roleId, employee.status,
                             ctx.now());
    employees::attachLogin(*db, scope, in.employeeId, user.id, email);
    users::setActiveOrganization(*db, user.id, scope.organizationId());
    audit::record(*db, in.member, ctx.now(),
                  {"employee.account.create", "employee", in.employeeId, std::nullopt,
                   employees::employeeJson(employee), snapshot(*db, scope, in.employeeId),
                   {{"email", email}}});
    tx.commit();
    return Reply::json({{"ok", true}}, 201);
}

struct LoginRemoval
{
    Member member;
    std::string employeeId;
};

LoginRemoval readLoginRemoval(RequestContext& ctx)
{
    LoginRemoval in{requirePermission(ctx, "employee.disable"), ctx.pathPart(1)};
    // The body must contain exactly "HAPUS", so a stray request cannot remove a login.
    if (textField(ctx.body(), "confirm") != "HAPUS")
        throw validationError("Ketik HAPUS untuk menghapus akun masuk.");
    if (in.member.employeeId() == in.employeeId)
        throw forbidden("Akun masukmu sendiri tidak bisa dihapus di sini.");
    return in;
}

Reply deleteLogin(RequestContext& ctx, const LoginRemoval& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const Employee employee = orNotFound(employees::find(*db, scope, in.employeeId), kNotFound);
    // 409 when there is no login to remove.
    if (!employee.userId)
        throw conflict("NO_LOGIN", "Karyawan ini belum punya akun masuk.");
    const std::string userId = *employee.userId;
    // The membership and the link go first, then every session, so the former login can neither
    // act in this organization nor stay signed in.
    organizations::removeMember(*db, scope, userId);
    employees::detachLogin(*db, scope, in.employeeId);
    sessions::revokeAll(*db, userId, ctx.now());
    // An account that belonged only to this organization goes with its
    // login, so the same address can be given a new login later.
    const auto user = users::findById(*db, userId);
    // The user is removed only when he is not a platform owner and has no membership in another
    // organization; otherwise only this organization's link goes.
    if (user && !user->platformOwner && organizations::otherMembershipCount(*db, scope, userId) == 0)
        users::remove(*db, userId);
    audit::record(*db, in.member, ctx.now(),
                  {"employee.account.delete", "employee", in.employeeId, std::nullopt,
                   employees::employeeJson(employee), snapshot(*db, scope, in.employeeId),
                   nullptr});
    tx.commit();
    return Reply::json({{"ok", true}});
}

} // namespace

void registerLoginRoutes(Router& router, Services& services)
{
    (void)services;
    router.post("/api/employees/([^/]+)/disable", disable);
    router.post("/api/employees/([^/]+)/enable", enable);
    router.post("/api/employees/([^/]+)/account", Change{readNewLogin, createLogin});
    router.post("/api/employees/([^/]+)/account/delete", Change{readLoginRemoval, deleteLogin});
}

} // namespace lumora::service
