/*
 * Turns numbers arriving as double, QVariant or QJsonValue into Amount, throwing MoneyError with
 * one of two fixed messages, and adds amounts with overflow checks. The QJsonValue overload passes
 * to the QVariant one, which sends floating values on to the double one, so every numeric path
 * ends in the same whole-number and range checks.
 */
#include "core/amount.h"

#include <cmath>

namespace lumora::money {

QString fractionMessage()
{
    return QStringLiteral("Jumlah uang harus integer Rupiah, bukan pecahan.");
}

QString unsafeMessage()
{
    return QStringLiteral("Jumlah uang di luar rentang integer aman.");
}

MoneyError::MoneyError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

bool isSafeAmount(Amount value)
{
    return value >= -kMaxSafeAmount && value <= kMaxSafeAmount;
}

Amount normalizeAmount(double value)
{
    if (!std::isfinite(value)) {
        // Infinity is a number outside the range; NaN is no integer at all.
        if (std::isinf(value))
            throw MoneyError(unsafeMessage());
        throw MoneyError(fractionMessage());
    }
    // A fractional value such as 1.5 fails here, since trunc gives 1.
    if (std::trunc(value) != value)
        throw MoneyError(fractionMessage());
    if (std::fabs(value) > double(kMaxSafeAmount))
        throw MoneyError(unsafeMessage());
    return Amount(value);
}

Amount normalizeAmount(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // Signed and small integer types read exactly into 64 bits, so only the safe range needs
        // checking.
        const Amount v = value.toLongLong();
        if (!isSafeAmount(v))
            throw MoneyError(unsafeMessage());
        return v;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        // Unsigned values cannot be negative, so only the upper bound matters.
        if (v > quint64(kMaxSafeAmount))
            throw MoneyError(unsafeMessage());
        return Amount(v);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return normalizeAmount(value.toDouble());
    default:
        // Text, null and objects are no integers, whatever they might convert to.
        throw MoneyError(fractionMessage());
    }
}

Amount normalizeAmount(const QJsonValue& value)
{
    if (!value.isDouble())
        throw MoneyError(fractionMessage());
    return normalizeAmount(value.toVariant());
}

Amount addAmounts(Amount a, Amount b)
{
    Amount sum = 0;
    // Only a 64-bit wrap throws; a sum beyond kMaxSafeAmount but inside qint64 is returned.
    if (__builtin_add_overflow(a, b, &sum))
        throw MoneyError(unsafeMessage());
    return sum;
}

Amount sumAmounts(const QList<Amount>& amounts)
{
    Amount sum = 0;
    // An empty list sums to 0.
    for (Amount a : amounts)
        sum = addAmounts(sum, a);
    return sum;
}

} // namespace lumora::money
