#pragma once

#include "service/attendance/evaluation.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Branches with their location pin, GPS limits and attendance rule. Every
// query is limited to one organization.
namespace lumora::service::branches {

struct Branch
{
    std::string id;
    std::string name;
    std::optional<std::string> code;
    std::optional<std::string> address;
    std::optional<std::string> phone;
    std::string timezone;
    std::optional<double> latitude;
    std::optional<double> longitude;
    int geofenceRadiusM = 100;
    int maxGpsAccuracyM = 50;
    bool isActive = true;
    std::optional<attendance::Rule> rule;

    // Where clock events at this branch are judged.
    attendance::Site site() const;
};

std::optional<Branch> find(Connection& db, const TenantScope& scope,
                           const std::string& branchId);

// Active branches first, then archived ones; each by creation.
std::vector<Branch> list(Connection& db, const TenantScope& scope);

int branchLimit(Connection& db, const TenantScope& scope);

struct Location
{
    std::optional<double> latitude;
    std::optional<double> longitude;
    int geofenceRadiusM = 100;
    int maxGpsAccuracyM = 50;
};
void setLocation(Connection& db, const TenantScope& scope, const std::string& branchId,
                 const Location& location);

// A new branch with the default limits (no pin yet) and the given rule.
std::string create(Connection& db, const TenantScope& scope, const std::string& name,
                   const std::string& timezone, const attendance::Rule& rule, std::int64_t now);

// Writes name, code, address, phone, zone, pin and limits of the branch.
void saveDetails(Connection& db, const TenantScope& scope, const Branch& branch);

void setActive(Connection& db, const TenantScope& scope, const std::string& branchId,
               bool active);

int activeCount(Connection& db, const TenantScope& scope);

// Replaces the branch's rule.
void saveRule(Connection& db, const TenantScope& scope, const std::string& branchId,
              const attendance::Rule& rule, std::int64_t now);

} // namespace lumora::service::branches
