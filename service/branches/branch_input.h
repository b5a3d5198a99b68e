#pragma once

#include "service/attendance/evaluation.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading the bodies that create and change branches and their attendance
// rule into checked values. No storage here: every refusal (400 VALIDATION,
// Indonesian text) comes before the database is touched.
namespace lumora::service::branches {

inline constexpr int kMinRadiusM = 10;
inline constexpr int kMaxRadiusM = 10000;
inline constexpr int kMinAccuracyM = 5;
inline constexpr int kMaxAccuracyM = 500;
inline constexpr std::size_t kMaxWindows = 12;

struct NewBranch
{
    std::string name;
    std::string timezone;
};
NewBranch readNewBranch(const nlohmann::json& body);

// A field of a change: not sent (nullopt), cleared (a nullopt inside), or a value.
template <class T>
using Sent = std::optional<std::optional<T>>;

struct Pin
{
    std::optional<double> latitude; // both set or both none
    std::optional<double> longitude;
};

// Only what was sent changes. The archive switch travels alone or with the
// branch's own fields; each part needs its own permission.
struct BranchChange
{
    std::optional<std::string> name;
    Sent<std::string> code;
    Sent<std::string> address;
    Sent<std::string> phone;
    std::optional<std::string> timezone;
    std::optional<Pin> pin;
    std::optional<int> geofenceRadiusM;
    std::optional<int> maxGpsAccuracyM;
    std::optional<bool> isActive;

    bool changesDetails() const;
};
BranchChange readBranchChange(const nlohmann::json& body);

// A whole rule: working days sorted without repeats, windows sorted by start
// and never overlapping (both ends count, so 08:59 and 09:00 may follow each
// other but 09:00 and 09:00 may not).
attendance::Rule readRule(const nlohmann::json& body);

// The rule a new branch starts with, so it can take clock-ins at once.
attendance::Rule defaultRule();

} // namespace lumora::service::branches
