#pragma once

#include "service/attendance/records.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A supervisor's correction of a record: what the body may change and how the
// record looks afterwards. Refusals are ApiError 400.
namespace lumora::service::attendance {

struct CorrectionRequest
{
    std::string reason;
    std::optional<std::string> status;
    std::optional<int> score;
    std::optional<bool> mealEligible;
    std::optional<std::int64_t> clockInAt;
    bool clockOutGiven = false;            // clockOutAt was in the body
    std::optional<std::int64_t> clockOutAt; // null in the body: remove the clock-out
    bool markGpsValid = false;
};

// Reason: at least 3 characters after trimming, at most 500; only the fields
// present are changes.
CorrectionRequest readCorrection(const nlohmann::json& body);

struct Correction
{
    store::Snapshot next;
    std::vector<std::string> clockInFlags;
    std::vector<std::string> clockOutFlags;
};

// The record after the correction. A clock-in stays on the record's working
// day, a clock-out comes after the clock-in, and a correction that changes
// nothing is refused ("Tidak ada perubahan.").
Correction applyTo(const store::Record& record, const CorrectionRequest& request);

} // namespace lumora::service::attendance
