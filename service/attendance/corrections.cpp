/*
 * Reads a supervisor's correction body and computes the corrected record state without touching
 * storage. readCorrection checks each optional field. Where it matters, it tells a field that was
 * left out apart from one sent as null. applyTo starts from the record's snapshot and flags and
 * applies the given fields. It then adjusts the clock-out's position bits and flags, enforces the
 * date and order rules, and refuses a result equal to the starting snapshot. The caller stores the
 * next snapshot and the two flag lists.
 */
#include "service/attendance/corrections.h"

#include "service/attendance/evaluation.h"
#include "service/attendance/local_time.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"

namespace lumora::service::attendance {

namespace {

// The limit counts characters as characterCount measures them, not bytes.
constexpr std::size_t kMaxReasonCharacters = 500;

std::optional<std::int64_t> instantField(const nlohmann::json& value, const char* name)
{
    if (!value.is_string())
        throw validationError(std::string("Kolom ") + name + " harus berupa waktu.");
    const auto at = parseInstant(value.get<std::string>());
    if (!at)
        throw validationError(std::string("Kolom ") + name + " bukan waktu yang valid.");
    return at;
}

// Flags are not compared. A correction that only marks GPS valid, on a record whose ok bits were
// already true, counts as no change.
bool sameSnapshot(const store::Snapshot& a, const store::Snapshot& b)
{
    return a.status == b.status && a.clockInAt == b.clockInAt && a.clockOutAt == b.clockOutAt &&
           a.mealEligible == b.mealEligible && a.score == b.score &&
           a.clockInGeofenceOk == b.clockInGeofenceOk &&
           a.clockInAccuracyOk == b.clockInAccuracyOk &&
           a.clockOutGeofenceOk == b.clockOutGeofenceOk &&
           a.clockOutAccuracyOk == b.clockOutAccuracyOk;
}

} // namespace

CorrectionRequest readCorrection(const nlohmann::json& body)
{
    CorrectionRequest r;
    r.reason = trimmed(textField(body, "reason"));
    // The length is counted after trimming. For example, "  ok " trims to 2 characters and is
    // refused.
    if (characterCount(r.reason) < 3)
        throw validationError("Alasan koreksi minimal 3 huruf.");
    if (characterCount(r.reason) > kMaxReasonCharacters)
        throw validationError("Alasan koreksi maksimal 500 huruf.");
    // An absent or null status leaves the status unchanged.
    if (const auto it = body.find("status"); it != body.end() && !it->is_null()) {
        if (!it->is_string() || !isRecordStatus(it->get<std::string>()))
            throw validationError("Status absensi tidak dikenal.");
        r.status = it->get<std::string>();
    }
    if (const auto it = body.find("score"); it != body.end() && !it->is_null()) {
        // The range is checked on the 64-bit value before narrowing to int, so a huge number is
        // refused rather than wrapped.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 100)
            throw validationError("Skor harus bilangan bulat 0 sampai 100.");
        r.score = it->get<int>();
    }
    if (const auto it = body.find("mealEligible"); it != body.end() && !it->is_null()) {
        if (!it->is_boolean())
            throw validationError("Kolom mealEligible harus true atau false.");
        r.mealEligible = it->get<bool>();
    }
    // A clock-in cannot be removed: null is refused here, while an absent field leaves the
    // clock-in as it is.
    if (const auto it = body.find("clockInAt"); it != body.end()) {
        if (it->is_null())
            throw validationError("Jam masuk tidak bisa dihapus.");
        r.clockInAt = instantField(*it, "clockInAt");
    }
    if (const auto it = body.find("clockOutAt"); it != body.end()) {
        // Only presence is recorded here. Null removes the clock-out, and an absent field leaves
        // it alone.
        r.clockOutGiven = true;
        if (!it->is_null())
            r.clockOutAt = instantField(*it, "clockOutAt");
    }
    if (const auto it = body.find("markGpsValid"); it != body.end() && !it->is_null()) {
        if (!it->is_boolean())
            throw validationError("Kolom markGpsValid harus true atau false.");
        r.markGpsValid = it->get<bool>();
    }
    return r;
}

Correction applyTo(const store::Record& record, const CorrectionRequest& request)
{
    const store::Snapshot before = store::snapshotOf(record);
    Correction c;
    c.next = before;
    c.clockInFlags = record.clockIn.flags;
    c.clockOutFlags = record.clockOut ? record.clockOut->flags : std::vector<std::string>{};
    if (request.status)
        c.next.status = *request.status;
    if (request.score)
        c.next.score = *request.score;
    if (request.mealEligible)
        c.next.mealEligible = *request.mealEligible;
    if (request.clockInAt) {
        // The new clock-in must fall on the record's local date in the branch's zone. An instant
        // that is already the next day there is refused.
        if (localMoment(record.branchTimezone, *request.clockInAt).date != record.localDate)
            throw validationError("Jam masuk harus pada tanggal absensinya (" + record.localDate +
                                  ").");
        c.next.clockInAt = request.clockInAt;
    }
    if (request.clockOutGiven) {
        c.next.clockOutAt = request.clockOutAt;
        // Removing the clock-out also clears its ok bits and flags.
        if (!request.clockOutAt) {
            c.next.clockOutGeofenceOk.reset();
            c.next.clockOutAccuracyOk.reset();
            c.clockOutFlags.clear();
        } else if (!record.clockOut) {
            // Set by a supervisor, not measured: no position to judge.
            c.next.clockOutGeofenceOk = false;
            c.next.clockOutAccuracyOk = false;
            // A supervisor-added clock-out starts with the normal marker as its only flag.
            c.clockOutFlags = {kNormal};
        }
    }
    // This only triggers when clockOutAt is set and clockInAt is empty; the clock-in cannot be
    // emptied by this correction.
    if (c.next.clockOutAt && !c.next.clockInAt)
        throw validationError("Isi jam masuk sebelum jam pulang.");
    // Equal instants are refused too. So is a moved clock-in that now falls after an existing
    // clock-out.
    if (c.next.clockOutAt && *c.next.clockOutAt <= *c.next.clockInAt)
        throw validationError("Jam pulang harus setelah jam masuk.");
    // Marks the position checks on both events as good and adds GPS override to their flags, with
    // addFlag dropping the normal marker. The clock-out is only touched when the corrected record
    // has one.
    if (request.markGpsValid) {
        c.next.clockInGeofenceOk = true;
        c.next.clockInAccuracyOk = true;
        addFlag(c.clockInFlags, kGpsOverride);
        if (c.next.clockOutAt) {
            c.next.clockOutGeofenceOk = true;
            c.next.clockOutAccuracyOk = true;
            addFlag(c.clockOutFlags, kGpsOverride);
        }
    }
    if (sameSnapshot(before, c.next))
        throw validationError("Tidak ada perubahan.");
    return c;
}

} // namespace lumora::service::attendance
