/*
 * Stateless formatting and checking helpers for the organization screens: meter badges, sign-in
 * text, member filtering, byte sizes, percentages, limit validation, and the set of plan terms an
 * edit actually changes.
 */
#include "features/console/organization_rules.h"

#include "features/console/console_rules.h"

#include <QRegularExpression>

namespace lumora::console {

MeterBadge meterBadge(int used, int limit)
{
    switch (meterLevel(used, limit)) {
    case Level::Full: return {QStringLiteral("Penuh"), QStringLiteral("danger")};
    case Level::Near: return {QStringLiteral("Hampir penuh"), QStringLiteral("warning")};
    case Level::Ok: break;
    }
    // At the Ok level the badge shows what remains, e.g. used 3 of limit 10 gives "Sisa 7".
    return {QStringLiteral("Sisa ") + QString::number(limit - used), QStringLiteral("neutral")};
}

QString loginsText(int active, int disabled)
{
    QString text = QString::number(active) + QStringLiteral(" bisa masuk");
    // (5, 0) gives "5 bisa masuk"; (5, 2) gives "5 bisa masuk · 2 dimatikan".
    if (disabled > 0)
        text += QStringLiteral(" · ") + QString::number(disabled) + QStringLiteral(" dimatikan");
    return text;
}

bool memberMatches(const QJsonObject& member, const QString& text, const QString& role, const QString& login)
{
    const QString q = text.trimmed();
    // The search text matches either the name or the email, ignoring case; each empty filter lets
    // every member through.
    if (!q.isEmpty() && !member.value(QLatin1String("displayName")).toString().contains(q, Qt::CaseInsensitive)
        && !member.value(QLatin1String("email")).toString().contains(q, Qt::CaseInsensitive))
        return false;
    if (!role.isEmpty() && member.value(QLatin1String("membershipRole")).toString() != role)
        return false;
    return login.isEmpty() || member.value(QLatin1String("membershipStatus")).toString() == login;
}

QString byteSize(qint64 bytes)
{
    const auto scaled = [&](double unit, int decimals, const char* suffix) {
        // Decimal points become commas, so 1536 bytes gives 1.5 and then "1,5 KB"; gigabytes keep
        // two decimals.
        QString figure = QString::number(double(bytes) / unit, 'f', decimals);
        figure.replace(QLatin1Char('.'), QLatin1Char(','));
        return figure + QLatin1Char(' ') + QLatin1String(suffix);
    };
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024)
        return scaled(1024.0, 1, "KB");
    if (bytes < 1024LL * 1024 * 1024)
        return scaled(1024.0 * 1024, 1, "MB");
    return scaled(1024.0 * 1024 * 1024, 2, "GB");
}

int sharePercent(qint64 part, qint64 total)
{
    // A zero or negative total gives 0, and 1 of 3 rounds 33.33 to 33.
    return total <= 0 ? 0 : int(qRound64(double(part) * 100.0 / double(total)));
}

QString limitError(const QString& text, int max)
{
    // One to nine digits, with no sign or decimals, always fits in qint64. "0" and any value above
    // max fall through to the same message.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (digits.match(trimmed).hasMatch()) {
        const qint64 value = trimmed.toLongLong();
        if (value >= 1 && value <= max)
            return {};
    }
    return QStringLiteral("Batas harus angka bulat, minimal 1.");
}

QVariantMap changedTerms(const QJsonObject& stored, const QVariantMap& edited)
{
    QVariantMap changes;
    for (const char* field : {"plan", "subscriptionStatus", "segment"}) {
        const QString key = QLatin1String(field);
        const QString value = edited.value(key).toString();
        // Blank edited values are skipped, so an empty field never clears a stored term.
        if (!value.isEmpty() && value != stored.value(key).toString())
            changes.insert(key, value);
    }
    for (const char* field : {"employeeLimit", "branchLimit"}) {
        const QString key = QLatin1String(field);
        bool ok = false;
        // A limit that does not parse is left out; a missing stored limit reads as 0, so any
        // parsed value other than 0 counts as a change.
        const int value = edited.value(key).toString().trimmed().toInt(&ok);
        if (ok && value != stored.value(key).toInt())
            changes.insert(key, value);
    }
    return changes;
}

} // namespace lumora::console
