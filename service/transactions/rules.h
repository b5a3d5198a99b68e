#pragma once

#include "service/store/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of till transactions, free of HTTP and storage so that each is
// written once and tested by itself. README.md beside this file lists them.
namespace lumora::service::transactions {

inline constexpr std::string_view kPosted = "posted";
inline constexpr std::string_view kVoided = "voided";

inline constexpr std::string_view kCash = "cash";
inline constexpr std::string_view kNonCash = "non_cash";
inline constexpr std::string_view kDeposit = "deposit";

bool isStatus(std::string_view status);
const std::vector<std::string_view>& paymentTypes();
bool isPaymentType(std::string_view type);

// Notes are free text with line breaks, at most this many characters.
inline constexpr std::size_t kMaxNoteLength = 500;

// The note as stored: trimmed, empty meaning none; or the refusal text.
struct NoteCheck
{
    std::optional<std::string> value; // set when accepted; "" clears the note
    std::string message;
};
NoteCheck checkNote(std::string_view sent);

// "261216-007": the seventh receipt of the organization's business day
// 16 December 2026 (YYMMDD, then the day's sequence). Short enough for a
// receipt and a narrow table column; numbers run from 1 per organization and
// business day, and a day with more than 999 receipts gets longer numbers.
std::string receiptNumber(std::string_view localDate, std::int64_t sequence);

// Only a posted transaction may change; a voided one stays as it was voided.
bool mayChange(std::string_view status);
// The refusal of an edit or a second void, Indonesian.
std::string editVoidedMessage();
std::string voidTwiceMessage();

// Period figures: voided transactions are left out entirely.
struct Summary
{
    std::int64_t count = 0;
    Amount cashTotal = 0;
    Amount nonCashTotal = 0;
    Amount depositTotal = 0;
};
// Adds one group of transactions (of one status and payment type) to the
// summary; anything not posted, and unknown payment types, count for nothing.
void addToSummary(Summary& summary, std::string_view status, std::string_view paymentType,
                  std::int64_t count, Amount total);

} // namespace lumora::service::transactions
