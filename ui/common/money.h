#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace lumora {

// A whole number of rupiah. Amounts from the service are safe integers
// (|n| <= 2^53 - 1); 64 bits keep sums over many of them exact.
using Amount = qint64;

namespace money {

inline constexpr Amount kMaxSafeAmount = 9007199254740991; // 2^53 - 1
inline constexpr int kMaxEntryDigits = 15;

QString fractionMessage();  // "Jumlah uang harus integer Rupiah, bukan pecahan."
QString unsafeMessage();    // "Jumlah uang di luar rentang integer aman."
QString enterAmountMessage(); // "Masukkan jumlah dalam Rupiah (angka utuh)."

// A fault in an amount or in amount text. message() is the Indonesian text
// the user sees; callers that report errors as ApiError wrap it unchanged.
class MoneyError : public std::runtime_error
{
public:
    explicit MoneyError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

bool isSafeAmount(Amount value);

// A number from JSON or QML as an Amount. Throws MoneyError with
// fractionMessage() for a fraction, NaN or a value that is not a number, and
// unsafeMessage() outside the safe-integer range. Amounts already held as
// Amount need no normalizing.
Amount normalizeAmount(double value);
Amount normalizeAmount(const QVariant& value);
Amount normalizeAmount(const QJsonValue& value);

// Checked arithmetic: throws MoneyError(unsafeMessage()) instead of wrapping.
Amount addAmounts(Amount a, Amount b);
Amount sumAmounts(const QList<Amount>& amounts);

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
