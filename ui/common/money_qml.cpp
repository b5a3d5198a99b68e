/*
 * Exposes the money functions to QML as a singleton. Amounts arrive as QVariant, pass through
 * money::normalizeAmount, and leave as double. guarded turns a MoneyError into a JS Error on the
 * engine stored by create, and returns a fallback value to satisfy the C++ return type.
 * rupiahError, parseRupiahInput and the text-editing helpers never raise to JS.
 */
#include "ui/common/money_qml.h"

#include "ui/common/money.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace lumora {

// m_engine may be null. In that case guarded only returns the fallback, and no JS error is raised.
MoneyQml::MoneyQml(QJSEngine* engine, QObject* parent) : QObject(parent), m_engine(engine) {}

// The QML singleton factory. The QQmlEngine goes unused; the JS engine is kept so that errors can
// be thrown into it.
MoneyQml* MoneyQml::create(QQmlEngine*, QJSEngine* jsEngine)
{
    return new MoneyQml(jsEngine);
}

// The fallback has the same type as f's result. After throwError the script sees the exception, so
// the returned fallback only completes the C++ call.
template<typename F>
auto MoneyQml::guarded(F&& f, decltype(f()) fallback) const -> decltype(f())
{
    try {
        return f();
    } catch (const money::MoneyError& e) {
        if (m_engine)
            m_engine->throwError(e.message());
        return fallback;
    }
}

double MoneyQml::normalizeAmount(const QVariant& value) const
{
    return guarded([&] { return double(money::normalizeAmount(value)); }, 0.0);
}

QString MoneyQml::formatRupiah(const QVariant& amount) const
{
    return guarded([&] { return money::formatRupiah(money::normalizeAmount(amount)); }, QString());
}

QString MoneyQml::formatRupiahCompact(const QVariant& amount) const
{
    return guarded([&] { return money::formatRupiahCompact(money::normalizeAmount(amount)); },
                   QString());
}

QString MoneyQml::groupDigits(const QVariant& amount) const
{
    return guarded([&] { return money::groupDigits(money::normalizeAmount(amount)); }, QString());
}

QString MoneyQml::spellRupiah(const QVariant& amount) const
{
    return guarded([&] { return money::spellRupiah(money::normalizeAmount(amount)); }, QString());
}

QString MoneyQml::sanitizeRupiahInput(const QString& raw) const
{
    return money::sanitizeRupiahInput(raw);
}

int MoneyQml::sanitizedCursorPosition(const QString& raw, int cursor) const
{
    return money::sanitizedCursorPosition(raw, cursor);
}

QVariantMap MoneyQml::editAmountText(const QString& previous, const QString& raw, int cursor) const
{
    const money::AmountEdit edit = money::editAmountText(previous, raw, cursor);
    return {{QStringLiteral("text"), edit.text}, {QStringLiteral("cursor"), edit.cursor}};
}

double MoneyQml::parseRupiah(const QString& text) const
{
    return guarded(
        [&] {
            // The strict parse may throw its own messages first. The range check below then adds
            // the JS limit.
            const Amount value = money::parseRupiah(text);
            // A JS number holds no more than the safe range exactly.
            if (!money::isSafeAmount(value))
                throw money::MoneyError(money::unsafeMessage());
            return double(value);
        },
        0.0);
}

// Checks only what money::parseRupiah checks, not the safe-range test that parseRupiah above adds.
QString MoneyQml::rupiahError(const QString& text) const
{
    try {
        money::parseRupiah(text);
        return {};
    } catch (const money::MoneyError& e) {
        return e.message();
    }
}

QVariant MoneyQml::parseRupiahInput(const QString& text, const QVariantMap& options) const
{
    money::ParseInputOptions parsed;
    // A missing or null "empty" leaves parsed.empty unset, so blank text gives null. With {empty:
    // 0}, blank text gives 0.
    const QVariant empty = options.value(QStringLiteral("empty"));
    if (empty.isValid() && !empty.isNull())
        parsed.empty = Amount(empty.toDouble());
    const QVariant min = options.value(QStringLiteral("min"));
    if (min.isValid() && !min.isNull())
        parsed.min = Amount(min.toDouble());
    const std::optional<Amount> value = money::parseRupiahInput(text, parsed);
    if (!value)
        return QVariant::fromValue(nullptr);
    return double(*value);
}

// Each element is normalized, then added through money::addAmounts; any MoneyError along the way
// becomes a JS Error. An empty list gives 0. The safe-range check applies only to the final sum.
double MoneyQml::sumAmounts(const QVariantList& amounts) const
{
    return guarded(
        [&] {
            Amount sum = 0;
            for (const QVariant& a : amounts)
                sum = money::addAmounts(sum, money::normalizeAmount(a));
            if (!money::isSafeAmount(sum))
                throw money::MoneyError(money::unsafeMessage());
            return double(sum);
        },
        0.0);
}

} // namespace lumora
