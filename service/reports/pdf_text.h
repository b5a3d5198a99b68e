#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Indonesian texts of an exported report: days, the range covered, the
// moment it was made and each figure as it is printed.
namespace lumora::service::reports {

// "5 Desember 2026" for 2026-12-05.
std::string dayText(std::string_view isoDate);

// The range as a reader writes it: "1–31 Desember 2026",
// "20 November – 10 Desember 2026", "20 Desember 2025 – 10 Januari 2026".
std::string rangeText(std::string_view from, std::string_view to);

// "16 Desember 2026, 21.05 WIB": the instant in the organization's zone.
std::string momentText(std::string_view zone, std::int64_t epochMs);

// A figure as printed: money as rupiah, anything else as its plain number.
std::string figureText(std::string_view key, std::int64_t value);

} // namespace lumora::service::reports
