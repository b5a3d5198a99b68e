#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "service/platform/platform_scope.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

namespace lumora::service {

class Clock;
class PasswordHasher;

// The demo workshop "Bengkel Maju" and the demo logins.
inline constexpr const char* kDemoOrganization = "Bengkel Maju";
inline constexpr const char* kDemoTimezone = "Asia/Jakarta";
inline constexpr const char* kDemoMainBranch = "Cabang Utama";
inline constexpr const char* kDemoEastBranch = "Cabang Timur";

struct DemoAccount
{
    std::string email;
    std::string name;
    std::string roleSlug; // "" for the platform operator (no organization)
    std::string branch;
    bool disabled = false;
};

const std::vector<DemoAccount>& demoAccounts();

// What a seed step works with. Steps find the records of earlier steps by
// their natural keys (e-mail, branch name), never by remembered ids.
class SeedContext
{
public:
    SeedContext(Connection& db, const PasswordHasher& passwords, std::string demoPassword,
                std::int64_t now);

    Connection& db;
    const PasswordHasher& passwords;
    const std::string demoPassword;
    const std::int64_t now;

    // The argon2id hash of the demo password, made once per seed run. All demo
    // logins share the one printed password anyway; hashing it once keeps the
    // first start fast at the interactive cost.
    const std::string& demoPasswordHash();

    // Throw std::runtime_error when the record is missing.
    std::string organizationId() const;
    // The demo organization as the scope its areas' store functions take.
    TenantScope demoScope() const { return TenantScope(TenantScope::Key(), organizationId()); }
    // Any seeded organization as a scope (the other demo organizations).
    TenantScope scopeOf(const std::string& organizationId) const
    {
        return TenantScope(TenantScope::Key(), organizationId);
    }
    // The console's view over every organization (plans, the console log).
    platform::PlatformScope platformScope() const
    {
        return platform::PlatformScope(platform::PlatformScope::Key());
    }
    std::string userId(const std::string& email) const;
    std::string employeeId(const std::string& email) const;
    std::string branchId(const std::string& name) const;

private:
    std::string m_demoPasswordHash;
};

// One part of the demo data. Each step runs once per database, in its own
// transaction, and is recorded in seed_steps; later areas append their steps
// (seed/demo_steps.cpp) and existing databases receive them on the next start.
struct SeedStep
{
    std::string name;
    std::function<void(SeedContext&)> run;
};

const std::vector<SeedStep>& demoSeedSteps();

// Runs the steps not yet recorded. Returns the names of the steps it ran.
std::vector<std::string> runDemoSeed(Database& database, const PasswordHasher& passwords,
                                     const Clock& clock, const std::string& demoPassword);

// The start-up listing of the demo logins.
void printDemoAccounts(std::ostream& out, const std::string& password, bool passwordIsDefault);

} // namespace lumora::service
