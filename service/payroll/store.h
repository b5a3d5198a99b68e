#pragma once

#include "service/payroll/engine.h"
#include "service/payroll/rules.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Pay periods, frozen lines and the adjustments made by hand. Every query is
// limited to the organization of the scope; callers run writes inside their
// own transaction.
namespace lumora::service::payroll::store {

struct Period
{
    std::string id;
    Month month;
    std::string status;
    std::optional<std::int64_t> paidAt;
    std::int64_t createdAt = 0;
};

std::optional<Period> find(Connection& db, const TenantScope& scope, const std::string& id);
std::optional<Period> ofMonth(Connection& db, const TenantScope& scope, const Month& month);
// The month's period, created as a draft when it has none yet.
Period ensure(Connection& db, const TenantScope& scope, const Month& month, std::int64_t now);
// Newest month first.
std::vector<Period> list(Connection& db, const TenantScope& scope);

// Moves a period on only while it still has `from`; false when another
// request moved it first.
bool moveStatus(Connection& db, const TenantScope& scope, const std::string& periodId,
                std::string_view from, std::string_view to, const std::string& byUserId,
                std::int64_t at);

// A frozen line: the whole line as it was sent when the period froze.
struct StoredLine
{
    std::string employeeId;
    nlohmann::json line;
};
void saveLine(Connection& db, const TenantScope& scope, const std::string& periodId,
              const std::string& lineId, const std::string& employeeId,
              const std::string& displayName, const nlohmann::json& line, Amount net,
              std::int64_t now);
// A frozen line's JSON rewritten (its deductions booked).
void replaceLine(Connection& db, const TenantScope& scope, const std::string& periodId,
                 const std::string& employeeId, const nlohmann::json& line);
// By employee name; only the one employee's when given.
std::vector<StoredLine> storedLines(Connection& db, const TenantScope& scope,
                                    const std::string& periodId,
                                    const std::optional<std::string>& employeeId);

// The organization's rule; a switched-off rule with the usual counts until
// one is saved.
BonusRule bonusRule(Connection& db, const TenantScope& scope);
void saveBonusRule(Connection& db, const TenantScope& scope, const BonusRule& rule,
                   std::int64_t now);

// Standing per-employee bonus amounts (no entry: the rule's amount).
std::map<std::string, Amount> employeeBonuses(Connection& db, const TenantScope& scope);
void setEmployeeBonus(Connection& db, const TenantScope& scope, const std::string& employeeId,
                      std::optional<Amount> amount, std::int64_t now);

// Day wages set by hand, per employee, within [from, to].
std::map<std::string, std::vector<CustomDay>>
dayWages(Connection& db, const TenantScope& scope, const std::string& from, const std::string& to,
         const std::optional<std::string>& employeeId);
void setDayWage(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const CustomDay& day, const std::string& byUserId, std::int64_t now);
// False when the day had no wage set by hand.
bool clearDayWage(Connection& db, const TenantScope& scope, const std::string& employeeId,
                  const std::string& localDate);

inline constexpr std::string_view kAttendanceBonus = "attendance";
inline constexpr std::string_view kTransactionBonus = "transaction";

struct MonthBonuses
{
    std::map<std::string, MonthAmount> attendance; // by employee
    std::map<std::string, MonthAmount> transaction;
};
MonthBonuses monthBonuses(Connection& db, const TenantScope& scope, const std::string& periodId,
                          const std::optional<std::string>& employeeId);
void setMonthBonus(Connection& db, const TenantScope& scope, const std::string& periodId,
                   const std::string& employeeId, std::string_view kind,
                   const MonthAmount& amount, const std::string& byUserId, std::int64_t now);
bool clearMonthBonus(Connection& db, const TenantScope& scope, const std::string& periodId,
                     const std::string& employeeId, std::string_view kind);

} // namespace lumora::service::payroll::store
