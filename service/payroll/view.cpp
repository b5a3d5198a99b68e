/*
 * Turns payroll engine lines, stored periods and the bonus rule into the JSON objects the API
 * sends. lineJson builds the wire line, with or without its detail arrays. shortLine trims a full
 * line back down by erasing the four arrays listed in kDetailArrays. periodJson wraps a period
 * and, when lines are given, adds them with their summed net. Absent optional values become JSON
 * null rather than being left out, so their keys are still written.
 */
#include "service/payroll/view.h"

#include "service/store/values.h"

namespace lumora::service::payroll {

namespace {

nlohmann::json orNull(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json();
}

nlohmann::json orNull(const std::optional<int>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json();
}

// The keys lineJson adds only when `full` is set. shortLine erases exactly these, so a new detail
// array must be listed here too, or short lines will keep it.
constexpr const char* kDetailArrays[] = {"days", "jobs", "attendance", "kasbon"};

} // namespace

std::string lineId(const std::string& periodId, const std::string& employeeId)
{
    // Hashing periodId + "/" + employeeId makes the id deterministic: the same pair always gives
    // the same id, with nothing stored.
    const std::string digest = sha256Hex(periodId + "/" + employeeId);
    // Cuts the first 32 of the 64 hex digits into groups of 8, 4, 4, 4 and 12, giving a
    // 36-character id in the hyphenated UUID layout; the other 32 digits are dropped.
    return digest.substr(0, 8) + "-" + digest.substr(8, 4) + "-" + digest.substr(12, 4) + "-" +
           digest.substr(16, 4) + "-" + digest.substr(20, 12);
}

nlohmann::json lineJson(const Line& line, const std::string& periodId, bool full)
{
    nlohmann::json j = {
        {"id", lineId(periodId, line.employeeId)},
        {"employeeId", line.employeeId},
        {"employeeDisplayName", line.displayName},
        {"compensationType", line.compensationType},
        {"baseSalary", line.baseSalary},
        {"fixedSalary", line.fixedSalary},
        {"paidAttendanceDays", line.paidAttendanceDays},
        {"halfAttendanceDays", line.halfAttendanceDays},
        {"customDays", line.customDays},
        {"jobCount", line.jobCount},
        {"jobEmployeeShare", line.jobEmployeeShare},
        {"jobCompanyShare", line.jobCompanyShare},
        {"transactionBonus", line.transactionBonus},
        {"transactionBonusNote", orNull(line.transactionBonusNote)},
        {"bonus", line.bonus},
        {"bonusSource", line.bonusSource},
        {"bonusNote", orNull(line.bonusNote)},
        {"bonusPresentDays", orNull(line.bonusPresentDays)},
        {"bonusAbsentDays", orNull(line.bonusAbsentDays)},
        {"mealAllowance", line.mealAllowance},
        {"mealEligibleDays", line.mealEligibleDays},
        {"mealAllowanceRate", line.mealAllowanceRate},
        {"gross", line.gross},
        {"kasbonDeduction", line.kasbonDeduction},
        {"otherDeduction", line.otherDeduction},
        {"attendanceDeduction", line.attendanceDeduction},
        {"net", line.net},
    };
    // Without `full` the line stops at its totals: the days, jobs, attendance and kasbon arrays
    // are left out entirely, not sent empty.
    if (!full)
        return j;

    auto days = nlohmann::json::array();
    for (const auto& d : line.days) {
        days.push_back({{"localDate", d.localDate},
                        {"attendanceStatus", orNull(d.attendanceStatus)},
                        {"amount", d.amount},
                        {"autoAmount", d.autoAmount},
                        {"custom", d.custom},
                        {"note", orNull(d.note)}});
    }
    auto jobs = nlohmann::json::array();
    for (const auto& job : line.jobs) {
        jobs.push_back({{"jobId", job.jobId},
                        {"description", job.description},
                        {"localDate", job.localDate},
                        {"employeeShareAmount", job.employeeShare}});
    }
    auto attendance = nlohmann::json::array();
    for (const auto& a : line.attendance) {
        // The per-record meal amount is the record's rate only when the record is meal eligible,
        // else 0; the rate itself is not sent per record.
        attendance.push_back({{"attendanceRecordId", a.recordId},
                              {"localDate", a.localDate},
                              {"status", a.status},
                              {"mealEligible", a.mealEligible},
                              {"mealAllowanceAmount", a.mealEligible ? a.mealRate : 0}});
    }
    auto kasbon = nlohmann::json::array();
    for (const auto& k : line.kasbon) {
        kasbon.push_back({{"cashAdvanceId", k.cashAdvanceId},
                          {"amount", k.amount},
                          {"ledgerId", orNull(k.ledgerId)}});
    }
    j["days"] = std::move(days);
    j["jobs"] = std::move(jobs);
    j["attendance"] = std::move(attendance);
    j["kasbon"] = std::move(kasbon);
    return j;
}

nlohmann::json shortLine(const nlohmann::json& fullLine)
{
    nlohmann::json j = fullLine;
    // Erasing a missing key does nothing, so a line that is already short passes through
    // unchanged.
    for (const char* name : kDetailArrays)
        j.erase(name);
    return j;
}

nlohmann::json periodJson(const store::Period& period)
{
    // from and to are the month's first and last day; paidAt is sent as ISO UTC text, or null
    // while the period has none.
    return {{"id", period.id},
            {"year", period.month.year},
            {"month", period.month.month},
            {"status", period.status},
            {"from", period.month.firstDay()},
            {"to", period.month.lastDay()},
            {"period", period.month.key()},
            {"label", monthLabel(period.month)},
            {"paidAt", period.paidAt ? nlohmann::json(isoUtc(*period.paidAt)) : nlohmann::json()}};
}

nlohmann::json periodJson(const store::Period& period, std::vector<nlohmann::json> lines)
{
    nlohmann::json j = periodJson(period);
    // netTotal sums each line's net and counts a line without a net key as 0; lines of 150000 and
    // 250000 give 400000.
    Amount total = 0;
    for (const auto& l : lines)
        total += l.value("net", Amount{0});
    j["netTotal"] = total;
    j["payrolls"] = std::move(lines);
    return j;
}

nlohmann::json bonusRuleJson(const BonusRule& rule)
{
    return {{"enabled", rule.enabled},
            {"amount", rule.amount},
            {"minPresentDays", rule.minPresentDays},
            {"absentLimit", rule.absentLimit},
            {"presentStatuses", rule.presentStatuses},
            {"absentStatuses", rule.absentStatuses}};
}

} // namespace lumora::service::payroll
