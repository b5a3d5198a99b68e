/*
 * Runs the demo seed and answers the steps' lookups. runDemoSeed walks the step list and skips any
 * step already named in seed_steps. Each remaining step gets a fresh SeedContext and runs in its
 * own immediate transaction, together with the row that marks it done. SeedContext finds earlier
 * records by e-mail, organization name and branch name through lookup, which throws when nothing
 * matches. demoAccounts is the shared list of demo logins that organizationId and
 * printDemoAccounts read.
 */
#include "service/seed/seed.h"

#include <iomanip>
#include <stdexcept>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "service/auth/passwords.h"
#include "service/organization/catalog.h"
#include "service/store/clock.h"
#include "service/store/database.h"

namespace lumora::service {

namespace {

// Runs a one- or two-parameter query and returns the first column of the first row. The second
// parameter is bound only when b is non-empty, so single-parameter queries pass "". A missing row
// throws std::runtime_error naming what.
std::string lookup(SQLite::Database& db, const char* sql, const std::string& a,
                   const std::string& b, const std::string& what)
{
    SQLite::Statement q(db, sql);
    q.bind(1, a);
    if (!b.empty())
        q.bind(2, b);
    if (!q.executeStep())
        throw std::runtime_error("demo seed: " + what + " not found");
    return q.getColumn(0).getString();
}

// True when seed_steps already holds a row with this step name.
bool alreadyRan(SQLite::Database& db, const std::string& step)
{
    SQLite::Statement q(db, "SELECT 1 FROM seed_steps WHERE name = ?");
    q.bind(1, step);
    return q.executeStep();
}

// An empty slug is the platform operator; a slug without a role template prints as itself.
std::string roleLabel(const std::string& slug)
{
    if (slug.empty())
        return "Pengelola layanan";
    const auto* t = catalog::roleTemplate(slug);
    return t ? t->name : slug;
}

} // namespace

// Built on the first call and shared after that. The first entry must stay the demo owner, because
// organizationId finds the organization through that e-mail.
const std::vector<DemoAccount>& demoAccounts()
{
    const std::string owner(catalog::kOwnerSlug);
    const std::string supervisor(catalog::kSupervisorSlug);
    const std::string cashier(catalog::kCashierSlug);
    const std::string staff(catalog::kEmployeeSlug);
    static const std::vector<DemoAccount> list = {
        {"owner@bengkel-maju.test", "Hendra Gunawan", owner, kDemoMainBranch, false},
        {"supervisor@bengkel-maju.test", "Rina Marlina", supervisor, kDemoMainBranch, false},
        {"kasir@bengkel-maju.test", "Dewi Lestari", cashier, kDemoMainBranch, false},
        {"budi@bengkel-maju.test", "Budi Santoso", staff, kDemoMainBranch, false},
        {"sari@bengkel-maju.test", "Sari Wulandari", staff, kDemoEastBranch, false},
        {"agus@bengkel-maju.test", "Agus Setiawan", staff, kDemoEastBranch, false},
        {"nonaktif@bengkel-maju.test", "Joko Prasetyo", staff, kDemoEastBranch, true},
        {"operator@lumora.test", "Putri Maharani", "", "", false},
    };
    return list;
}

SeedContext::SeedContext(Connection& db, const PasswordHasher& passwords,
                         std::string demoPassword, std::int64_t now)
    : db(db), passwords(passwords), demoPassword(std::move(demoPassword)), now(now)
{
}

// Hashed on the first call and reused for this context only; runDemoSeed builds a new context per
// step, so each step that needs the hash makes it once.
const std::string& SeedContext::demoPasswordHash()
{
    if (m_demoPasswordHash.empty())
        m_demoPasswordHash = passwords.hash(demoPassword);
    return m_demoPasswordHash;
}

// Not cached: every call runs the query, and employeeId and branchId call it too, so each of them
// costs two queries.
std::string SeedContext::organizationId() const
{
    // The demo organization is the one the demo owner belongs to, so a
    // registered business that happens to share the name is never touched.
    return lookup(db,
                  "SELECT m.organization_id FROM memberships m JOIN users u ON u.id = m.user_id"
                  " JOIN organizations o ON o.id = m.organization_id"
                  " WHERE u.email = ? AND o.name = ?",
                  demoAccounts().front().email, kDemoOrganization, "organization");
}

std::string SeedContext::userId(const std::string& email) const
{
    return lookup(db, "SELECT id FROM users WHERE email = ?", email, "", "user " + email);
}

std::string SeedContext::employeeId(const std::string& email) const
{
    return lookup(db,
                  "SELECT e.id FROM employees e JOIN users u ON u.id = e.user_id"
                  " WHERE e.organization_id = ? AND u.email = ?",
                  organizationId(), email, "employee " + email);
}

std::string SeedContext::branchId(const std::string& name) const
{
    return lookup(db, "SELECT id FROM branches WHERE organization_id = ? AND name = ?",
                  organizationId(), name, "branch " + name);
}

std::vector<std::string> runDemoSeed(Database& database, const PasswordHasher& passwords,
                                     const Clock& clock, const std::string& demoPassword)
{
    std::vector<std::string> ran;
    // The database stays locked for the whole run, across all steps.
    auto db = database.lock();
    for (const auto& step : demoSeedSteps()) {
        if (alreadyRan(*db, step.name))
            continue;
        // An immediate transaction takes the write lock at the start. If a step throws, the
        // transaction rolls back when it goes out of scope, the step stays unrecorded and the run
        // stops; steps committed before it stay.
        SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
        // Each step reads its own now when it starts, and that value is also its applied_at.
        SeedContext ctx(*db, passwords, demoPassword, clock.nowMs());
        step.run(ctx);
        SQLite::Statement mark(*db, "INSERT INTO seed_steps (name, applied_at) VALUES (?, ?)");
        mark.bind(1, step.name);
        mark.bind(2, ctx.now);
        mark.exec();
        tx.commit();
        ran.push_back(step.name);
    }
    return ran;
}

// Prints a header with the organization and time zone, then the password line, which shows the
// password only when it is the default. Then comes one line per demo account: e-mail padded to 30
// columns, name to 18, role label, and the branch and a disabled mark when present.
void printDemoAccounts(std::ostream& out, const std::string& password, bool passwordIsDefault)
{
    out << "Usaha contoh \"" << kDemoOrganization << "\" (" << kDemoTimezone << ")\n";
    if (passwordIsDefault)
        out << "Kata sandi semua akun contoh: " << password << " (bawaan; ganti dengan"
            << " --demo-password atau LUMORA_DEMO_PASSWORD)\n";
    else
        out << "Kata sandi semua akun contoh: dari --demo-password / LUMORA_DEMO_PASSWORD\n";
    for (const auto& a : demoAccounts()) {
        out << "  " << std::left << std::setw(30) << a.email << std::setw(18) << a.name
            << roleLabel(a.roleSlug);
        if (!a.branch.empty())
            out << ", " << a.branch;
        if (a.disabled)
            out << " (nonaktif)";
        out << '\n';
    }
}

} // namespace lumora::service
