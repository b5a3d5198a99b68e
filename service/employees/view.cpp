/*
 * Turns employees, pay schemes and role summaries into the JSON the API sends. Absent optional
 * fields are written as JSON null rather than left out, so every key is always present. Each
 * company share percentage goes out next to an employee share derived as 100 minus it.
 */
#include "service/employees/view.h"

namespace lumora::service::employees {

namespace {

template <class T>
nlohmann::json orNull(const std::optional<T>& value)
{
    // An empty optional becomes null; a present one is converted with nlohmann's own conversion
    // for T.
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json namedJson(const std::optional<Named>& value)
{
    if (!value)
        return nullptr;
    // A role or branch goes out as a small {id, name} object, or null when the employee has none.
    return {{"id", value->id}, {"name", value->name}};
}

} // namespace

nlohmann::json schemeJson(const Scheme& s)
{
    // Starting from json::array() makes a scheme without job rates serialize as [] rather than
    // null.
    auto rates = nlohmann::json::array();
    for (const auto& r : s.jobRates)
        rates.push_back({{"id", r.id},
                         {"name", r.name},
                         {"companySharePercent", r.companySharePercent},
                         {"employeeSharePercent", 100 - r.companySharePercent}});
    return {{"id", s.id},
            {"type", s.type},
            {"baseSalary", s.baseSalary},
            {"companySharePercent", s.companySharePercent},
            {"employeeSharePercent", 100 - s.companySharePercent},
            {"effectiveFrom", s.effectiveFrom},
            {"effectiveUntil", orNull(s.effectiveUntil)},
            {"jobRates", rates}};
}

nlohmann::json employeeJson(const Employee& e)
{
    return {{"id", e.id},
            {"displayName", e.displayName},
            {"email", orNull(e.email)},
            {"phone", orNull(e.phone)},
            {"employeeCode", orNull(e.employeeCode)},
            {"role", namedJson(e.role)},
            {"branch", namedJson(e.branch)},
            {"hiredOn", orNull(e.hiredOn)},
            {"notes", orNull(e.notes)},
            {"status", e.status},
            {"attendanceRequired", e.attendanceRequired},
            {"countsAsStaff", e.countsAsStaff},
            {"mealAllowanceAmount", orNull(e.mealAllowanceAmount)},
            {"hasLogin", e.hasLogin},
            {"avatarVersion", orNull(e.avatarVersion)}};
}

nlohmann::json employeeJson(const Employee& e, const Scheme* compensation)
{
    nlohmann::json out = employeeJson(e);
    // The full form builds the base object first and only adds "compensation", so both forms share
    // every other field. A null scheme pointer gives "compensation": null.
    out["compensation"] = compensation ? schemeJson(*compensation) : nlohmann::json(nullptr);
    return out;
}

nlohmann::json rolesJson(const std::vector<RoleSummary>& roles)
{
    // An empty role list serializes as [] because the array is created before the loop.
    auto out = nlohmann::json::array();
    for (const auto& r : roles)
        out.push_back(
            {{"id", r.id}, {"name", r.name}, {"slug", r.slug}, {"assignable", r.assignable}});
    return out;
}

} // namespace lumora::service::employees
