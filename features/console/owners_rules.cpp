/*
 * Flattens the JSON array into objects and stable-sorts them: the caller first, then by creation
 * time. It then builds each display row, where the name falls back to the e-mail and then to the
 * id.
 */
#include "features/console/owners_rules.h"

#include "ui/common/dates.h"

#include <QJsonObject>

#include <algorithm>

namespace lumora::console {

QVariantList ownerRows(const QJsonArray& owners, const QString& selfId)
{
    QList<QJsonObject> list;
    for (const QJsonValue& owner : owners)
        list << owner.toObject();
    const auto createdMs = [](const QJsonObject& owner) {
        const std::optional<QDateTime> at = dates::parseInstant(owner.value(QLatin1String("createdAt")).toString());
        // A missing or unparsable createdAt sorts last. stable_sort keeps such ties in the order
        // the server sent them.
        return at ? at->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    };
    std::stable_sort(list.begin(), list.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const bool aSelf = a.value(QLatin1String("userId")).toString() == selfId;
        const bool bSelf = b.value(QLatin1String("userId")).toString() == selfId;
        // Returning aSelf puts a first exactly when a is the caller and b is not.
        if (aSelf != bSelf)
            return aSelf;
        return createdMs(a) < createdMs(b);
    });

    QVariantList rows;
    for (const QJsonObject& owner : list) {
        const QString id = owner.value(QLatin1String("userId")).toString();
        const QString email = owner.value(QLatin1String("email")).toString();
        QString name = owner.value(QLatin1String("displayName")).toString().trimmed();
        if (name.isEmpty())
            name = email.isEmpty() ? id : email;
        // The day is taken in the default zone. If the date is missing or cannot be read, "since"
        // stays empty.
        const std::optional<QString> day =
            dates::localDateOf(owner.value(QLatin1String("createdAt")).toString(), dates::kDefaultZone);
        rows << QVariantMap{
            {QStringLiteral("userId"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("detail"), email.isEmpty() ? id : email},
            {QStringLiteral("self"), !selfId.isEmpty() && id == selfId},
            {QStringLiteral("since"), day ? QStringLiteral("Sejak ") + dates::formatDate(*day) : QString()},
            {QStringLiteral("removeName"), QStringLiteral("Hapus ") + name + QStringLiteral(" dari pengelola layanan")},
            {QStringLiteral("removeText"), name + QStringLiteral(" tidak bisa membuka konsol lagi. Akunnya tetap ada.")},
        };
    }
    return rows;
}

QString ownersCountText(int count)
{
    return QString::number(count) + QStringLiteral(" pengelola");
}

} // namespace lumora::console
