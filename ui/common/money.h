#pragma once

#include "core/amount.h"

#include <QString>

#include <optional>

// Amounts as text: the full, short, digit and word forms, and typed text back
// into amounts. What makes a number an amount is core/amount.h.
namespace lumora {

namespace money {

inline constexpr int kMaxEntryDigits = 15;

QString enterAmountMessage(); // "Masukkan jumlah dalam Rupiah (angka utuh)."

QString formatRupiah(Amount amount);        // Rp1.250.000, -Rp75.000
QString formatRupiahCompact(Amount amount); // Rp1,2 jt, Rp15,5 rb, Rp2,5 M
QString groupDigits(Amount amount);         // 1.250.000

// The cleaned text of an amount entry field: digits grouped by ".", at most
// 15 digits, no fraction, no sign.
QString sanitizeRupiahInput(const QString& raw);
// Where the caret goes after `raw` (caret at `cursor`) was cleaned: behind the
// same digit it followed before, so typing and deleting inside the grouped
// text do not throw the caret to the end.
int sanitizedCursorPosition(const QString& raw, int cursor);

struct AmountEdit
{
    QString text;
    int cursor = 0;
};
// One change of an amount field: `previous` was its cleaned text, `raw` what
// the edit left with the caret at `cursor`. Backspace just behind a group dot
// also deletes the digit before it, since the dot alone would come straight
// back; then the text is cleaned and the caret kept behind its digit.
AmountEdit editAmountText(const QString& previous, const QString& raw, int cursor);

// Strict: "Rp 1.000" and "rp1000" are 1000; throws MoneyError with
// enterAmountMessage() or fractionMessage() (or unsafeMessage() beyond 64 bits).
Amount parseRupiah(const QString& text);

struct ParseInputOptions
{
    std::optional<Amount> empty; // what a blank field gives; none = invalid
    Amount min = 0;
};
// Lenient: the amount, `empty` for blank text, or nothing when invalid.
std::optional<Amount> parseRupiahInput(const QString& text, const ParseInputOptions& options = {});

// "Satu juta dua ratus lima puluh ribu rupiah".
QString spellRupiah(Amount amount);

} // namespace money
} // namespace lumora
