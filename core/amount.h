#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace lumora {

// A whole number of rupiah. Amounts from the service are safe integers
// (|n| <= 2^53 - 1); 64 bits keep sums over many of them exact.
using Amount = qint64;

// What makes a number an amount: the reading side of money, used by core's
// record reader and by ui/common/money for everything shown or typed.
namespace money {

inline constexpr Amount kMaxSafeAmount = 9007199254740991; // 2^53 - 1

QString fractionMessage(); // "Jumlah uang harus integer Rupiah, bukan pecahan."
QString unsafeMessage();   // "Jumlah uang di luar rentang integer aman."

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

} // namespace money
} // namespace lumora
