#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pay schemes and their named commission shares, free of HTTP and storage.
namespace lumora::service::employees {

inline constexpr std::string_view kFixed = "fixed";
inline constexpr std::string_view kPercentage = "percentage";
inline constexpr std::string_view kHybrid = "hybrid";
bool isCompensationType(std::string_view type);

inline constexpr std::size_t kMaxJobRates = 5;
inline constexpr std::size_t kMaxJobRateNameLength = 40;

// The refusals people see; the form shows the same texts before sending.
inline constexpr const char* kJobRatesInvalid =
    "Jenis persenan tidak valid. Nama unik, persen 0–100, maksimal 5.";
inline constexpr const char* kJobRateNameReserved =
    "Nama \"Umum\" sudah dipakai untuk persen dasar.";

struct JobRate
{
    std::string id;
    std::string name;
    int companySharePercent = 0;
};

// One scheme as stored: from and until are YYYY-MM-DD, both inclusive.
struct Scheme
{
    std::string id;
    std::string type;
    std::int64_t baseSalary = 0;
    int companySharePercent = 0;
    std::string effectiveFrom;
    std::optional<std::string> effectiveUntil; // none while open
    std::vector<JobRate> jobRates;             // only for percentage and hybrid
};

// A scheme as sent, made consistent with its type: percentage pays no base
// salary, fixed keeps no company share and no job rates.
Scheme normalized(Scheme scheme);

// The refusal text for a list of job rates (names already trimmed), or "" when
// they are fine: 1-40 characters, unique without regard to case, never the
// reserved base name, at most five.
std::string jobRatesProblem(const std::vector<JobRate>& rates);

// How the stored schemes of one employee make room for a new scheme starting
// on `from`. A scheme starting that same day is replaced; the one running on
// that day ends the day before; the new one runs until the day before the
// next later scheme (which stays), or stays open. So schemes never overlap,
// and a later scheme already planned is never cancelled.
struct SchemePlacement
{
    std::vector<std::string> replacedIds;
    std::optional<std::string> closedId;
    std::string closedUntil;
    std::optional<std::string> newUntil;
};
SchemePlacement placeScheme(const std::vector<Scheme>& existing, const std::string& from);

// The scheme in force on a day, if any.
const Scheme* schemeOn(const std::vector<Scheme>& schemes, const std::string& day);

} // namespace lumora::service::employees
