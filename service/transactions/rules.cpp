/*
 * Implements the till transaction rules that other layers share: the status and payment-type
 * vocabularies, note checking, receipt numbering, the messages refusing changes to voided
 * transactions, and accumulating grouped rows into a period Summary.
 */
#include "service/transactions/rules.h"

#include "service/http/json_body.h"

#include <algorithm>
#include <cstdio>

namespace lumora::service::transactions {

bool isStatus(std::string_view status)
{
    return status == kPosted || status == kVoided;
}

const std::vector<std::string_view>& paymentTypes()
{
    static const std::vector<std::string_view> types = {kCash, kNonCash, kDeposit};
    return types;
}

bool isPaymentType(std::string_view type)
{
    const auto& types = paymentTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

NoteCheck checkNote(std::string_view sent)
{
    std::string note = trimmed(sent);
    // The limit applies to the trimmed note, so surrounding whitespace does not count toward the
    // 500.
    if (characterCount(note) > kMaxNoteLength)
        return {std::nullopt, "Catatan maksimal " + std::to_string(kMaxNoteLength) + " karakter."};
    return {std::move(note), {}};
}

std::string receiptNumber(std::string_view localDate, std::int64_t sequence)
{
    std::string day;
    // The first two characters are dropped, then the dashes: "2026-12-16" becomes "261216". A date
    // shorter than two characters leaves this part empty.
    for (char c : localDate.substr(std::min<std::size_t>(2, localDate.size()))) {
        if (c != '-')
            day += c;
    }
    char digits[24];
    // %03 pads to three digits but never truncates: 7 gives "007" and 1234 gives "1234".
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(sequence));
    return day + "-" + digits;
}

bool mayChange(std::string_view status)
{
    return status == kPosted;
}

std::string editVoidedMessage()
{
    return "Transaksi yang sudah dibatalkan tidak bisa diubah.";
}

std::string voidTwiceMessage()
{
    return "Transaksi ini sudah dibatalkan.";
}

void addToSummary(Summary& summary, std::string_view status, std::string_view paymentType,
                  std::int64_t count, Amount total)
{
    if (status != kPosted)
        return;
    // Only the three known payment types have a bucket. Any other type returns before count is
    // touched, so count and the totals always describe the same rows.
    Amount* bucket = paymentType == kCash      ? &summary.cashTotal
                     : paymentType == kNonCash ? &summary.nonCashTotal
                     : paymentType == kDeposit ? &summary.depositTotal
                                               : nullptr;
    if (!bucket)
        return;
    summary.count += count;
    *bucket += total;
}

} // namespace lumora::service::transactions
