/*
 * Creates the demo organization with its two branches and attaches each demo account to it. Every
 * account gets a user, reused when its e-mail already exists. Accounts with a role also get a
 * membership, an employee record on their branch, and the organization set as their active one.
 */
#include "service/seed/demo_organization.h"

#include <map>

#include "service/auth/passwords.h"
#include "service/auth/users.h"
#include "service/organization/catalog.h"
#include "service/organization/organizations.h"
#include "service/seed/seed.h"

namespace lumora::service {

namespace {

// An account that already exists (registered by hand before seeding) keeps
// its password; the seed only attaches it.
std::string ensureUser(SeedContext& ctx, const DemoAccount& account)
{
    if (const auto existing = users::findByEmail(ctx.db, account.email))
        return existing->id;
    users::NewUser n;
    n.email = account.email;
    n.name = account.name;
    n.displayName = account.name;
    n.passwordHash = ctx.demoPasswordHash();
    // An account with no role slug becomes the platform owner.
    n.platformOwner = account.roleSlug.empty();
    return users::create(ctx.db, n, ctx.now).id;
}

} // namespace

void seedDemoOrganization(SeedContext& ctx)
{
    const std::string org =
        organizations::create(ctx.db, kDemoOrganization, kDemoTimezone, ctx.now);
    const std::map<std::string, std::string> branches = {
        {kDemoMainBranch, organizations::addBranch(ctx.db, org, kDemoMainBranch, kDemoTimezone, ctx.now)},
        {kDemoEastBranch, organizations::addBranch(ctx.db, org, kDemoEastBranch, kDemoTimezone, ctx.now)},
    };

    for (const auto& account : demoAccounts()) {
        const std::string userId = ensureUser(ctx, account);
        // Role-less accounts stop here, with no membership or employee record.
        if (account.roleSlug.empty())
            continue;
        // The same status goes to both the membership and the employee record.
        const std::string status = account.disabled ? "disabled" : "active";
        organizations::addMember(ctx.db, org, userId,
                                 organizations::roleId(ctx.db, org, account.roleSlug), status,
                                 ctx.now);
        const bool owner = account.roleSlug == catalog::kOwnerSlug;
        organizations::NewEmployee employee;
        employee.userId = userId;
        // at() throws when an account names a branch other than the two created above.
        employee.branchId = branches.at(account.branch);
        employee.displayName = account.name;
        // Only the owner is exempt from attendance.
        employee.attendanceRequired = owner ? 0 : 1;
        employee.status = status;
        organizations::addEmployee(ctx.db, org, employee, ctx.now);
        users::setActiveOrganization(ctx.db, userId, org);
    }
}

} // namespace lumora::service
