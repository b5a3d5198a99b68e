#pragma once

#include "service/payroll/engine.h"
#include "service/store/money.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pay periods and the settings that shape pay: statuses, who may move a
// period where, and the checks on what people send. No HTTP, no SQL.
namespace lumora::service::payroll {

inline constexpr std::string_view kDraft = "draft";
inline constexpr std::string_view kCalculated = "calculated";
inline constexpr std::string_view kApproved = "approved";
inline constexpr std::string_view kLocked = "locked";
inline constexpr std::string_view kUnlocking = "unlocking";
inline constexpr std::string_view kPaid = "paid";
inline constexpr std::string_view kCancelled = "cancelled";

// Locked, unlocking and paid periods keep the lines they were frozen with.
bool isFrozen(std::string_view status);
// Open periods are computed afresh from the source data whenever read.
bool isOpen(std::string_view status);
// Day wages and month bonuses change only on open periods.
bool acceptsAdjustments(std::string_view status);

// What the caller holds that matters for moving a period.
struct PeriodActor
{
    bool mayMarkPaid = false;
    bool mayLock = false;
    bool mayCalculate = false;
};

enum class Verdict { Allowed, MissingPermission, WrongStatus };

struct Decision
{
    Verdict verdict;
    std::string message; // Indonesian, empty when allowed
};

// Paid: from locked with payroll.mark_paid, or from calculated or approved
// when the caller may also lock (paying locks the figures on the way).
Decision decideMarkPaid(const PeriodActor& actor, std::string_view status);
// Cancelled: with payroll.calculate, only before anything was approved.
Decision decideCancel(const PeriodActor& actor, std::string_view status);
// The refusal for a day wage or month bonus on a period in this status, or "".
std::string adjustmentRefusal(std::string_view status);

// A month as its period names it: "2024-05", first and last day.
struct Month
{
    int year = 0;
    int month = 0;
    std::string key() const;
    std::string firstDay() const;
    std::string lastDay() const;
    Month previous() const;
};
Month monthOf(std::string_view isoDate);
// "Mei 2024".
std::string monthLabel(const Month& month);

// Amounts set by hand: a JSON integer from 0 up to kMaxAmount; a fraction, a
// negative, text or anything beyond exact range gives the refusal text.
struct HandAmountCheck
{
    std::optional<Amount> value;
    std::string message;
};
HandAmountCheck checkHandAmount(const nlohmann::json& sent);

inline constexpr std::size_t kMaxAdjustmentNote = 200;

// The eight attendance statuses the bonus rule may count, in the order the
// rule screen offers them.
const std::vector<std::string>& bonusStatuses();

// A rule as sent, or the refusal text. Day counts are 0-31 present, 1-31
// absent; at least one present status; no status counted both ways.
struct BonusRuleCheck
{
    std::optional<BonusRule> value;
    std::string message;
};
BonusRuleCheck checkBonusRule(const nlohmann::json& body);

} // namespace lumora::service::payroll
