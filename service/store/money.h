#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Money as every area stores and sends it: whole rupiah in a 64-bit integer.
namespace lumora::service {

using Amount = std::int64_t;

// The largest amount accepted for one advance or payment: far above any real
// amount, and small enough that sums stay exact in a client's double.
inline constexpr Amount kMaxAmount = 1'000'000'000'000;

// A valid amount (a JSON integer in 1..kMaxAmount) or the refusal text.
struct AmountCheck
{
    std::optional<Amount> value;
    std::string message;
};
AmountCheck checkAmount(const nlohmann::json& sent);

// "Rp1.250.000": the form messages use for amounts.
std::string formatRupiah(Amount amount);

} // namespace lumora::service
