/*
 * Pure payroll rules: which period statuses count as frozen or open, who may mark a period paid or
 * cancel it, the Indonesian refusal texts, month arithmetic, and the checks on amounts and bonus
 * rules sent by hand. The decision functions test the permission before the status, so a caller
 * without the permission is told that even when the status is also wrong. Each check returns
 * either a value with an empty message or no value with a message. Routes turn these results into
 * HTTP replies.
 */
#include "service/payroll/rules.h"

#include "service/http/json_body.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace lumora::service::payroll {

// Cancelled is neither frozen nor open.
bool isFrozen(std::string_view status)
{
    return status == kLocked || status == kUnlocking || status == kPaid;
}

bool isOpen(std::string_view status)
{
    return status == kDraft || status == kCalculated || status == kApproved;
}

// Frozen and cancelled periods both refuse adjustments; adjustmentRefusal gives the text for each.
bool acceptsAdjustments(std::string_view status)
{
    return isOpen(status);
}

namespace {

Decision allow()
{
    return {Verdict::Allowed, {}};
}

constexpr const char* kAlreadyPaid = "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
constexpr const char* kAlreadyCancelled = "Gaji bulan ini sudah dibatalkan.";

} // namespace

// Locked needs only payroll.mark_paid, while calculated or approved also need payroll.lock. The
// last return covers any other status, which among the seven known ones is unlocking.
Decision decideMarkPaid(const PeriodActor& actor, std::string_view status)
{
    if (!actor.mayMarkPaid)
        return {Verdict::MissingPermission, "Kamu tidak punya izin menandai gaji dibayar."};
    if (status == kLocked)
        return allow();
    if (status == kCalculated || status == kApproved) {
        if (actor.mayLock)
            return allow();
        return {Verdict::MissingPermission,
                "Gaji bulan ini harus dikunci dulu sebelum ditandai dibayar."};
    }
    if (status == kPaid)
        return {Verdict::WrongStatus, "Gaji bulan ini sudah ditandai dibayar."};
    if (status == kCancelled)
        return {Verdict::WrongStatus, kAlreadyCancelled};
    if (status == kDraft)
        return {Verdict::WrongStatus, "Gaji bulan ini belum dihitung."};
    return {Verdict::WrongStatus, "Gaji bulan ini sedang dibuka kembali."};
}

// Allowed only from draft or calculated. Approved, locked and unlocking all get the last message.
Decision decideCancel(const PeriodActor& actor, std::string_view status)
{
    if (!actor.mayCalculate)
        return {Verdict::MissingPermission, "Kamu tidak punya izin membatalkan gaji."};
    if (status == kDraft || status == kCalculated)
        return allow();
    if (status == kPaid)
        return {Verdict::WrongStatus, kAlreadyPaid};
    if (status == kCancelled)
        return {Verdict::WrongStatus, kAlreadyCancelled};
    return {Verdict::WrongStatus, "Hanya gaji yang belum disetujui yang bisa dibatalkan."};
}

// An empty string means the adjustment is allowed. Locked and unlocking share the locked text.
std::string adjustmentRefusal(std::string_view status)
{
    if (acceptsAdjustments(status))
        return {};
    if (status == kCancelled)
        return kAlreadyCancelled;
    if (status == kPaid)
        return kAlreadyPaid;
    return "Gaji bulan ini sudah dikunci. Tidak bisa diubah.";
}

// For example, {2024, 5} gives "2024-05"; the 16-byte buffer holds a four-digit year.
std::string Month::key() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

std::string Month::firstDay() const
{
    return key() + "-01";
}

std::string Month::lastDay() const
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: 2024 and 2000 are leap years, so February has 29 days, while 1900 is
    // not. The month must be 1–12 because it indexes the table; every last day has two digits, so
    // no padding is needed.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
    return key() + "-" + std::to_string(last);
}

Month Month::previous() const
{
    // January wraps to December of the year before: {2024, 1} gives {2023, 12}.
    return month == 1 ? Month{year - 1, 12} : Month{year, month - 1};
}

Month monthOf(std::string_view isoDate)
{
    // Reads fixed positions, so "2024-05-17" gives {2024, 5}; std::stoi throws on text that does
    // not start with digits.
    return {std::stoi(std::string(isoDate.substr(0, 4))),
            std::stoi(std::string(isoDate.substr(5, 2)))};
}

std::string monthLabel(const Month& month)
{
    static constexpr std::array<const char*, 12> kNames = {
        "Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
        "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    return std::string(kNames[static_cast<std::size_t>(month.month - 1)]) + " " +
           std::to_string(month.year);
}

// Valid numbers return first. Among the rest, a signed negative integer gets the negative text.
// Any other integer, including an unsigned one beyond int64, gets the too-large text. Fractions,
// text and null get the no-cents text. For example, -5 gets "negative", 1.5 gets "no cents", and
// kMaxAmount+1 gets "too large".
HandAmountCheck checkHandAmount(const nlohmann::json& sent)
{
    if (const auto value = wholeNumberIn(sent, 0, kMaxAmount))
        return {*value, {}};
    if (sent.is_number_integer() && !sent.is_number_unsigned() && sent.get<std::int64_t>() < 0)
        return {std::nullopt, "Jumlah tidak boleh negatif."};
    if (sent.is_number_integer())
        return {std::nullopt, "Jumlah terlalu besar."};
    return {std::nullopt, "Jumlah harus angka tanpa sen."};
}

const std::vector<std::string>& bonusStatuses()
{
    // Built once and returned by reference, so callers share one list.
    static const std::vector<std::string> list = {"present", "late",       "half_day", "absent",
                                                  "leave",   "sick",       "permission",
                                                  "holiday"};
    return list;
}

namespace {

constexpr const char* kBadStatus = "Status absen untuk bonus tidak dikenal.";

// A list of distinct known statuses, or the refusal text.
std::optional<std::vector<std::string>> statusList(const nlohmann::json& body, const char* name,
                                                   std::string& problem)
{
    // A missing key or a non-array gets the general refusal. One unknown or non-string item
    // rejects the whole list. Duplicates are dropped and first order kept:
    // ["late","late","present"] becomes ["late","present"].
    const auto it = body.find(name);
    if (it == body.end() || !it->is_array()) {
        problem = "Daftar status bonus tidak valid.";
        return std::nullopt;
    }
    std::vector<std::string> out;
    const auto& known = bonusStatuses();
    for (const auto& s : *it) {
        if (!s.is_string() || std::find(known.begin(), known.end(), s.get<std::string>()) ==
                                  known.end()) {
            problem = kBadStatus;
            return std::nullopt;
        }
        if (std::find(out.begin(), out.end(), s.get<std::string>()) == out.end())
            out.push_back(s.get<std::string>());
    }
    return out;
}

std::optional<int> dayCount(const nlohmann::json& body, const char* name, int low)
{
    const auto it = body.find(name);
    // A missing key gives the same nullopt as a bad value, so the BonusRule defaults never fill in
    // a missing count.
    if (it == body.end())
        return std::nullopt;
    const auto value = wholeNumberIn(*it, low, 31);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

// Fields are checked in order (enabled, amount, day counts, status lists, overlap), and the first
// failure is the reply.
BonusRuleCheck checkBonusRule(const nlohmann::json& body)
{
    BonusRule rule;
    const auto enabled = body.find("enabled");
    if (enabled == body.end() || !enabled->is_boolean())
        return {std::nullopt, "Isian aktif bonus tidak valid."};
    rule.enabled = enabled->get<bool>();

    const auto amount = body.find("amount");
    // A missing amount is passed as JSON null, which checkHandAmount refuses, so an amount is
    // required even for a disabled rule.
    const HandAmountCheck a = checkHandAmount(amount == body.end() ? nlohmann::json() : *amount);
    if (!a.value)
        return {std::nullopt, "Besar bonus tidak valid."};
    rule.amount = *a.value;
    // A disabled rule may keep 0; an enabled one needs a positive amount.
    if (rule.enabled && rule.amount == 0)
        return {std::nullopt, "Isi besar bonus dulu."};

    const auto minPresent = dayCount(body, "minPresentDays", 0);
    const auto absentLimit = dayCount(body, "absentLimit", 1);
    if (!minPresent || !absentLimit)
        return {std::nullopt, "Jumlah hari harus angka 0–31 (batas alpa 1–31)."};
    rule.minPresentDays = *minPresent;
    rule.absentLimit = *absentLimit;

    std::string problem;
    const auto present = statusList(body, "presentStatuses", problem);
    if (!present)
        return {std::nullopt, problem};
    const auto absent = statusList(body, "absentStatuses", problem);
    if (!absent)
        return {std::nullopt, problem};
    // The present list must not be empty, but the absent list may be, in which case no status
    // counts as absent.
    if (present->empty())
        return {std::nullopt, "Pilih minimal satu status masuk."};
    // For example, "late" in both lists is refused, because one day cannot count toward both the
    // minimum and the limit.
    for (const auto& s : *absent) {
        if (std::find(present->begin(), present->end(), s) != present->end())
            return {std::nullopt, "Satu status tidak boleh dihitung masuk sekaligus alpa."};
    }
    rule.presentStatuses = *present;
    rule.absentStatuses = *absent;
    return {rule, {}};
}

} // namespace lumora::service::payroll
