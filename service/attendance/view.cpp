/*
 * Turns stored attendance records, day counts and corrections into the JSON the API sends.
 * writeRecord streams a record into a JsonWriter, and recordJson reuses it to get the same shape
 * as an nlohmann value, so the two forms cannot drift apart. Instants go out as ISO UTC text, or
 * null when absent.
 */
#include "service/attendance/view.h"

#include "service/store/values.h"

namespace lumora::service::attendance {

namespace {

// The key is written in every case, with null for a missing instant, so a record's set of fields
// never changes.
void writeInstant(JsonWriter& out, std::string_view name, const std::optional<std::int64_t>& at)
{
    out.key(name);
    if (at)
        out.value(isoUtc(*at));
    else
        out.null();
}

void writeFlags(JsonWriter& out, std::string_view name, const std::vector<std::string>& flags)
{
    out.key(name).beginArray();
    for (const auto& f : flags)
        out.value(f);
    out.endArray();
}

} // namespace

void writeRecord(JsonWriter& out, const store::Record& r)
{
    out.beginObject();
    out.field("id", r.id);
    out.field("employeeId", r.employeeId);
    out.field("employeeDisplayName", r.employeeDisplayName);
    out.field("branchId", r.branchId);
    out.field("branchName", r.branchName);
    out.field("localDate", r.localDate);
    out.field("status", r.status);
    out.field("score", r.score);
    out.field("mealEligible", r.mealEligible);
    out.field("mealAllowanceAmount", r.mealAllowanceAmount);
    writeInstant(out, "clockInAt", r.clockInAt);
    writeInstant(out, "clockInDeviceAt", r.clockIn.deviceAt);
    out.field("clockInLatitude", r.clockIn.latitude);
    out.field("clockInLongitude", r.clockIn.longitude);
    out.field("clockInAccuracyM", r.clockIn.accuracyM);
    out.field("clockInDistanceM", r.clockIn.distanceM);
    out.field("clockInGeofenceOk", r.clockIn.geofenceOk);
    out.field("clockInAccuracyOk", r.clockIn.accuracyOk);
    out.field("clockInHasSelfie", r.clockIn.hasSelfie);
    writeFlags(out, "clockInFlags", r.clockIn.flags);
    // o is null while the record has no clock-out; every clock-out field below then falls back to
    // null, except hasSelfie, which becomes false, and flags, which becomes an empty array. Open
    // and closed records therefore have the same keys.
    const store::Event* o = r.clockOut ? &*r.clockOut : nullptr;
    // Member pointers let one helper read any double or bool field of the clock-out, giving
    // nullopt when there is no clock-out.
    const auto number = [&](double store::Event::*member) {
        return o ? std::optional<double>(o->*member) : std::nullopt;
    };
    const auto verdict = [&](bool store::Event::*member) {
        return o ? std::optional<bool>(o->*member) : std::nullopt;
    };
    writeInstant(out, "clockOutAt", o ? std::optional<std::int64_t>(o->at) : std::nullopt);
    writeInstant(out, "clockOutDeviceAt", o ? o->deviceAt : std::nullopt);
    out.field("clockOutLatitude", number(&store::Event::latitude));
    out.field("clockOutLongitude", number(&store::Event::longitude));
    out.field("clockOutAccuracyM", number(&store::Event::accuracyM));
    out.field("clockOutDistanceM", o ? o->distanceM : std::nullopt);
    out.field("clockOutGeofenceOk", verdict(&store::Event::geofenceOk));
    out.field("clockOutAccuracyOk", verdict(&store::Event::accuracyOk));
    out.field("clockOutHasSelfie", o ? o->hasSelfie : false);
    writeFlags(out, "clockOutFlags", o ? o->flags : std::vector<std::string>{});
    writeInstant(out, "createdAt", r.createdAt);
    writeInstant(out, "updatedAt", r.updatedAt);
    out.field("needsReview", r.needsReview);
    out.endObject();
}

nlohmann::json recordJson(const store::Record& record)
{
    JsonWriter out;
    writeRecord(out, record);
    // Parses the writer's text back, so callers that compose nlohmann values get exactly what
    // writeRecord writes.
    return nlohmann::json::parse(out.text());
}

void writeCounts(JsonWriter& out, const store::Counts& c)
{
    out.beginObject();
    out.field("total", c.total);
    out.field("present", c.present);
    out.field("late", c.late);
    out.field("halfDay", c.halfDay);
    out.field("absent", c.absent);
    out.field("needsReview", c.needsReview);
    out.endObject();
}

nlohmann::json adjustmentJson(const store::Adjustment& a)
{
    nlohmann::json out = {{"id", a.id},
                          {"previous", store::snapshotJson(a.previous)},
                          {"next", store::snapshotJson(a.next)},
                          {"actorUserId", a.actorUserId},
                          {"createdAt", isoUtc(a.createdAt)},
                          {"reason", a.reason}};
    // The actor name key is left out entirely when the name is unknown, unlike record fields,
    // which are written as null.
    if (a.actorDisplayName)
        out["actorDisplayName"] = *a.actorDisplayName;
    return out;
}

} // namespace lumora::service::attendance
