#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace lumora {

// QML face of ui/common/money.h. Amounts cross as JS numbers (exact up to
// 2^53 - 1). Operations that raise throw a JS Error carrying the Indonesian
// message; parseRupiahInput gives null for "no value".
class MoneyQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Money)
    QML_SINGLETON

public:
    explicit MoneyQml(QJSEngine* engine, QObject* parent = nullptr);
    static MoneyQml* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE double normalizeAmount(const QVariant& value) const;
    Q_INVOKABLE QString formatRupiah(const QVariant& amount) const;
    Q_INVOKABLE QString formatRupiahCompact(const QVariant& amount) const;
    Q_INVOKABLE QString groupDigits(const QVariant& amount) const;
    Q_INVOKABLE QString spellRupiah(const QVariant& amount) const;
    Q_INVOKABLE QString sanitizeRupiahInput(const QString& raw) const;
    Q_INVOKABLE int sanitizedCursorPosition(const QString& raw, int cursor) const;
    // { text, cursor } after one edit of an amount field (see editAmountText).
    Q_INVOKABLE QVariantMap editAmountText(const QString& previous, const QString& raw, int cursor) const;
    Q_INVOKABLE double parseRupiah(const QString& text) const;
    // The message parseRupiah would raise for the text, or "" when it parses.
    Q_INVOKABLE QString rupiahError(const QString& text) const;
    // options: { empty: <number or null>, min: <number> }, both optional.
    Q_INVOKABLE QVariant parseRupiahInput(const QString& text, const QVariantMap& options = {}) const;
    Q_INVOKABLE double sumAmounts(const QVariantList& amounts) const;

private:
    template<typename F>
    auto guarded(F&& f, decltype(f()) fallback) const -> decltype(f());

    QJSEngine* m_engine;
};

} // namespace lumora
