/*
 * Turns JSON request bodies into checked branch data: a new branch, a partial branch change, and
 * an attendance rule with its time windows, plus the rule a branch gets by default. Each reader
 * validates field by field and throws validationError with a user-facing message at the first bad
 * value, so any value it returns is already within range. The field helpers in the anonymous
 * namespace are shared by the public readers.
 */
#include "service/branches/branch_input.h"

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/organization/organizations.h"

#include <algorithm>
#include <cmath>

namespace lumora::service::branches {

namespace {

constexpr std::int64_t kMaxMealAmount = 1'000'000'000;
const char* const kBadWindow = "Jam atau skor jendela tidak valid.";

// The name is trimmed before counting, so "  A " counts as 1 character and is refused.
std::string branchName(const nlohmann::json& body)
{
    const std::string name = trimmed(textField(body, "name"));
    if (characterCount(name) < 2)
        throw validationError("Nama cabang minimal 2 huruf.");
    if (characterCount(name) > 100)
        throw validationError("Nama cabang maksimal 100 huruf.");
    return name;
}

std::string zone(const nlohmann::json& body)
{
    const std::string timezone = textField(body, "timezone");
    if (!organizations::isSupportedTimezone(timezone))
        throw validationError("Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura.");
    return timezone;
}

// null gives nullopt, which readBranchChange uses to clear a pin; a number must be finite and
// within ±limit, 90 for latitude and 180 for longitude.
std::optional<double> coordinate(const nlohmann::json& value, double limit)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number())
        throw validationError("Koordinat tidak valid.");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < -limit || v > limit)
        throw validationError("Koordinat tidak valid.");
    return v;
}

// An absent key gives nullopt, leaving the value unchanged; a present one must be a whole number
// in [low, high], or refusal is thrown.
std::optional<int> metres(const nlohmann::json& body, const char* name, int low, int high,
                          const char* refusal)
{
    if (!body.contains(name))
        return std::nullopt;
    const auto value = wholeNumberIn(body.at(name), low, high);
    if (!value)
        throw validationError(refusal);
    return static_cast<int>(*value);
}

// A missing, null or empty list is refused; the days are sorted and deduplicated, so [5, 1, 5, 3]
// becomes [1, 3, 5].
std::vector<int> workingDays(const nlohmann::json& body)
{
    const auto it = body.find("workingDays");
    if (it == body.end() || it->is_null() || (it->is_array() && it->empty()))
        throw validationError("Pilih minimal satu hari kerja.");
    if (!it->is_array())
        throw validationError("Hari kerja harus angka 0–6.");
    std::vector<int> days;
    for (const auto& d : *it) {
        const auto day = wholeNumberIn(d, 0, 6);
        if (!day)
            throw validationError("Hari kerja harus angka 0–6.");
        days.push_back(static_cast<int>(*day));
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

attendance::RuleWindow window(const nlohmann::json& sent)
{
    if (!sent.is_object())
        throw validationError(kBadWindow);
    const auto start = attendance::parseClockTime(textField(sent, "start"));
    const auto end = attendance::parseClockTime(textField(sent, "end"));
    const auto score = sent.contains("score") ? wholeNumberIn(sent.at("score"), 0, 100)
                                              : std::nullopt;
    if (!start || !end || !score)
        throw validationError(kBadWindow);
    // Equal start and end pass, so a window may cover a single clock time.
    if (*end < *start)
        throw validationError("Jam mulai jendela harus sebelum jam selesai.");
    const std::string status = textField(sent, "status");
    if (!attendance::isWindowStatus(status))
        throw validationError("Status jendela harus present, late, atau half_day.");
    // mealEligible defaults to false when absent.
    return {*start, *end, status, static_cast<int>(*score), flagField(sent, "mealEligible").value_or(false)};
}

std::vector<attendance::RuleWindow> windows(const nlohmann::json& body)
{
    const auto it = body.find("windows");
    if (it == body.end() || !it->is_array() || it->empty())
        throw validationError("Aturan butuh minimal satu jendela jam.");
    if (it->size() > kMaxWindows)
        throw validationError("Jendela jam paling banyak 12.");
    std::vector<attendance::RuleWindow> out;
    for (const auto& w : *it)
        out.push_back(window(w));
    // Sorting by start, then end, lets overlap be checked between neighbours only.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    for (std::size_t i = 1; i < out.size(); ++i) {
        // A window must start strictly after the previous one ends: 06:00–08:59 followed by
        // 09:00–11:59 passes, while two windows that both include 09:00 are refused.
        if (out[i].start <= out[i - 1].end)
            throw validationError("Jendela jam tidak boleh tumpang tindih.");
    }
    return out;
}

} // namespace

NewBranch readNewBranch(const nlohmann::json& body)
{
    return {branchName(body), zone(body)};
}

// isActive is left out, so readBranchChange can accept a body that only toggles activity.
bool BranchChange::changesDetails() const
{
    return name || code || address || phone || timezone || pin || geofenceRadiusM ||
           maxGpsAccuracyM;
}

BranchChange readBranchChange(const nlohmann::json& body)
{
    BranchChange change;
    if (body.contains("name"))
        change.name = branchName(body);
    change.code = optionalTextField(body, "code", 30, "Kode cabang maksimal 30 karakter.");
    change.address = optionalTextField(body, "address", 300, "Alamat maksimal 300 karakter.");
    change.phone = optionalTextField(body, "phone", 30, "Telepon maksimal 30 karakter.");
    if (body.contains("timezone"))
        change.timezone = zone(body);
    if (body.contains("latitude") || body.contains("longitude")) {
        // A pin is both coordinates or neither: half a pin would put the
        // geofence somewhere no one meant.
        if (!body.contains("latitude") || !body.contains("longitude"))
            throw validationError("Koordinat tidak valid.");
        Pin pin{coordinate(body.at("latitude"), 90), coordinate(body.at("longitude"), 180)};
        // Both keys present with only one of them null is refused; both null clears the pin.
        if (pin.latitude.has_value() != pin.longitude.has_value())
            throw validationError("Koordinat tidak valid.");
        change.pin = pin;
    }
    change.geofenceRadiusM = metres(body, "geofenceRadiusM", kMinRadiusM, kMaxRadiusM,
                                    "Radius harus angka utuh 10–10000 meter.");
    change.maxGpsAccuracyM = metres(body, "maxGpsAccuracyM", kMinAccuracyM, kMaxAccuracyM,
                                    "Akurasi maksimum harus angka utuh 5–500 meter.");
    change.isActive = flagField(body, "isActive");
    // A body with no recognized change is refused rather than treated as a no-op.
    if (!change.changesDetails() && !change.isActive)
        throw validationError("Tidak ada perubahan.");
    return change;
}

attendance::Rule readRule(const nlohmann::json& body)
{
    attendance::Rule rule;
    rule.workingDays = workingDays(body);
    rule.windows = windows(body);
    // An absent or null amount leaves the Rule's own default; otherwise it must be a whole number
    // from 0 to 1,000,000,000.
    if (body.contains("mealAllowanceAmount") && !body.at("mealAllowanceAmount").is_null()) {
        const auto amount = wholeNumberIn(body.at("mealAllowanceAmount"), 0, kMaxMealAmount);
        if (!amount)
            throw validationError("Uang makan harus angka tanpa sen.");
        rule.mealAllowanceAmount = *amount;
    }
    // Selfie and clock-out default to required when their flags are absent.
    rule.selfieRequired = flagField(body, "selfieRequired").value_or(true);
    rule.clockOutRequired = flagField(body, "clockOutRequired").value_or(true);
    const std::string end = textField(body, "workEndTime");
    // An empty or absent workEndTime leaves it unset; anything else must parse as a clock time.
    if (!end.empty()) {
        rule.workEndTime = attendance::parseClockTime(end);
        if (!rule.workEndTime)
            throw validationError("Jam pulang tidak valid.");
    }
    return rule;
}

attendance::Rule defaultRule()
{
    attendance::Rule rule;
    // Working days are 1 to 6 on the 0–6 scale; times are minutes since midnight, so 6 * 60 is
    // 06:00, 8 * 60 + 59 is 08:59 and 17 * 60 is 17:00.
    rule.workingDays = {1, 2, 3, 4, 5, 6};
    rule.windows = {{6 * 60, 8 * 60 + 59, "present", 100, true},
                    {9 * 60, 11 * 60 + 59, "late", 70, true}};
    rule.mealAllowanceAmount = 0;
    rule.selfieRequired = true;
    rule.workEndTime = 17 * 60;
    rule.clockOutRequired = true;
    return rule;
}

} // namespace lumora::service::branches
