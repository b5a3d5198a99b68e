/*
 * Validates amounts sent as JSON and writes amounts in the rupiah form that messages use, with
 * dots between groups of three digits.
 */
#include "service/store/money.h"

namespace lumora::service {

AmountCheck checkAmount(const nlohmann::json& sent)
{
    const std::string notWhole = "Jumlah harus angka tanpa sen, minimal 1.";
    // A JSON float such as 5.0 is not an integer and is refused. The value 0 is refused below.
    if (!sent.is_number_integer())
        return {std::nullopt, notWhole};
    // nlohmann keeps non-negative parsed integers as unsigned, so values above the int64 range can
    // arrive. They are compared as uint64 before narrowing.
    if (sent.is_number_unsigned()) {
        const auto value = sent.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMaxAmount))
            return {std::nullopt, "Jumlah terlalu besar."};
        if (value < 1)
            return {std::nullopt, notWhole};
        return {static_cast<Amount>(value), {}};
    }
    const auto value = sent.get<std::int64_t>();
    if (value < 1)
        return {std::nullopt, notWhole};
    if (value > kMaxAmount)
        return {std::nullopt, "Jumlah terlalu besar."};
    return {value, {}};
}

std::string formatRupiah(Amount amount)
{
    const std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string grouped;
    // A dot goes before each digit that starts a group of three, counted from the right: 1250000
    // becomes "1.250.000".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += '.';
        grouped += digits[i];
    }
    return (amount < 0 ? "-Rp" : "Rp") + grouped;
}

} // namespace lumora::service
