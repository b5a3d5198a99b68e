/*
 * Converts attendance rules to and from JSON, both for API replies and for the windows column in
 * storage. windowsJson and windowsFrom mirror each other. Each window becomes an object holding
 * start and end as clock text plus status, score and mealEligible. windowsFrom reads exactly those
 * keys back.
 */
#include "service/branches/rule_json.h"

#include <stdexcept>

namespace lumora::service::branches {

nlohmann::json windowsJson(const std::vector<attendance::RuleWindow>& windows)
{
    auto out = nlohmann::json::array();
    for (const auto& w : windows)
        out.push_back({{"start", attendance::clockTimeText(w.start)},
                       {"end", attendance::clockTimeText(w.end)},
                       {"status", w.status},
                       {"score", w.score},
                       {"mealEligible", w.mealEligible}});
    return out;
}

nlohmann::json ruleJson(const attendance::Rule& rule)
{
    return {{"workingDays", rule.workingDays},
            {"windows", windowsJson(rule.windows)},
            {"mealAllowanceAmount", rule.mealAllowanceAmount},
            {"selfieRequired", rule.selfieRequired},
            {"workEndTime", rule.workEndTime
                                ? nlohmann::json(attendance::clockTimeText(*rule.workEndTime))
                                : nlohmann::json(nullptr)},
            {"clockOutRequired", rule.clockOutRequired}};
}

std::vector<attendance::RuleWindow> windowsFrom(const nlohmann::json& windows)
{
    std::vector<attendance::RuleWindow> out;
    for (const auto& w : windows) {
        // at() throws when a key is missing, and get throws on a wrong type, so a malformed stored
        // window never yields a partial result.
        const auto start = attendance::parseClockTime(w.at("start").get<std::string>());
        const auto end = attendance::parseClockTime(w.at("end").get<std::string>());
        // Text that parseClockTime cannot read is refused here rather than stored as an empty
        // time.
        if (!start || !end)
            throw std::runtime_error("stored rule window with unreadable times");
        out.push_back({*start, *end, w.at("status").get<std::string>(), w.at("score").get<int>(),
                       w.at("mealEligible").get<bool>()});
    }
    return out;
}

} // namespace lumora::service::branches
