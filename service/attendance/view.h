#pragma once

#include "service/attendance/records.h"
#include "service/http/json_writer.h"

#include <nlohmann/json.hpp>

// The wire form of attendance records (AttendanceRecord) and their corrections.
namespace lumora::service::attendance {

void writeRecord(JsonWriter& out, const store::Record& record);
nlohmann::json recordJson(const store::Record& record);

void writeCounts(JsonWriter& out, const store::Counts& counts);

nlohmann::json adjustmentJson(const store::Adjustment& adjustment);

} // namespace lumora::service::attendance
