/*
 * Turns fresh notification records into device alerts and wraps the host notification service for
 * permission, immediate, scheduled and cancelled alerts. alertNewNotifications reads the
 * last-alerted moment from the settings store and lets selectNewNotificationAlerts pick at most
 * three unread records newer than it. It stores the next threshold at once, then sendInOrder sends
 * the picks one after another, each waiting for the previous send's callback. Every operation
 * checks available() and permission, and runs its optional done callback even when nothing is
 * sent.
 */
#include "host/services/local_alerts.h"

#include <QPointer>
#include <QSettings>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lumora {

namespace {

constexpr qint64 kOneDayMs = 86'400'000;

LocalAlerts* g_shared = nullptr;

QDateTime parseMoment(const QString& text)
{
    // Tries ISO 8601 with milliseconds first, then plain ISO; an invalid result means the text
    // cannot be used.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    return moment;
}

QString idText(const QJsonValue& id)
{
    // Numeric ids become their integer text, so 42 and "42" give the same alert id.
    if (id.isDouble())
        return QString::number(id.toInteger());
    return id.toString();
}

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

int alertId(const QString& notificationId)
{
    // Example: "ab" gives 97 * 31 + 98 = 3105, so alertId("ab") is 13105.
    std::uint32_t hash = 0;
    for (qsizetype i = 0; i < notificationId.size(); ++i) {
        const QChar c = notificationId.at(i);
        hash = hash * 31u + c.unicode();
        // A character outside the basic plane counts with its first unit only.
        if (c.isHighSurrogate() && i + 1 < notificationId.size() &&
            notificationId.at(i + 1).isLowSurrogate())
            ++i;
    }
    // The hash is reinterpreted as signed 32 bits and made absolute in 64 bits, so INT32_MIN does
    // not overflow. The modulo keeps the result at most 2 000 009 999, which still fits in an int.
    const std::int64_t signedHash = static_cast<std::int32_t>(hash);
    return static_cast<int>(10'000 + std::llabs(signedHash) % 2'000'000'000);
}

AlertSelection selectNewNotificationAlerts(const QJsonArray& notifications,
                                           const QString& storedThreshold, const QDateTime& now)
{
    // A stored threshold that is missing or cannot be parsed falls back to 24 hours before now.
    QDateTime threshold = parseMoment(storedThreshold);
    if (!threshold.isValid())
        threshold = now.addMSecs(-kOneDayMs);

    QList<QJsonObject> fresh;
    QDateTime newest;
    QString newestText;
    for (const QJsonValue& value : notifications) {
        const QJsonObject n = value.toObject();
        const QString createdText = n.value(QLatin1String("createdAt")).toString();
        const QDateTime created = parseMoment(createdText);
        // The newest creation time is tracked over all records, read or not, and its original text
        // is kept so it can be stored unchanged.
        if (created.isValid() && (!newest.isValid() || created > newest)) {
            newest = created;
            newestText = createdText;
        }
        const QJsonValue readAt = n.value(QLatin1String("readAt"));
        // A record is unread only when readAt is absent or null; any other value, even an empty
        // string, marks it read. Records whose createdAt cannot be parsed are never alerted.
        const bool unread = readAt.isUndefined() || readAt.isNull();
        if (unread && created.isValid() && created > threshold)
            fresh.append(n);
    }
    // The sort compares the raw createdAt texts in descending order; for ISO texts with the same
    // offset and precision this puts the newest first. stable_sort keeps the input order among
    // equal texts.
    std::stable_sort(fresh.begin(), fresh.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QLatin1String("createdAt")).toString() >
               b.value(QLatin1String("createdAt")).toString();
    });
    if (fresh.size() > 3)
        fresh.resize(3);

    AlertSelection selection;
    selection.picked = fresh;
    // The next threshold is normally now in UTC. Only when a record is dated after now does its
    // createdAt text become the threshold, so that record is not picked again next time.
    selection.threshold = newest.isValid() && newest > now
                              ? newestText
                              : now.toUTC().toString(Qt::ISODateWithMs);
    return selection;
}

QString webPermissionFromRequest(const QString& answer)
{
    // Any other answer, including an empty one from a failed command, maps to "default".
    if (answer == QLatin1String("granted") || answer == QLatin1String("denied"))
        return answer;
    return QStringLiteral("default");
}

QString webPermissionFromGranted(PermissionAnswer answer)
{
    switch (answer) {
    case PermissionAnswer::Granted: return QStringLiteral("granted");
    case PermissionAnswer::Denied: return QStringLiteral("denied");
    case PermissionAnswer::Unknown:
    case PermissionAnswer::Failed: break;
    }
    return QStringLiteral("default");
}

LocalAlerts::LocalAlerts(const Platform& platform, NotificationService* service, QSettings* store,
                         Clock clock, QObject* parent)
    : QObject(parent), m_platform(platform), m_service(service), m_store(store),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    // When no store is passed, this object owns a default QSettings and m_store points into it.
    if (!m_store) {
        m_ownStore = std::make_unique<QSettings>();
        m_store = m_ownStore.get();
    }
}

LocalAlerts::~LocalAlerts()
{
    // Clears the shared pointer only when it still names this object, so destroying another
    // instance leaves the registration intact.
    if (g_shared == this)
        g_shared = nullptr;
}

LocalAlerts* LocalAlerts::shared()
{
    return g_shared;
}

void LocalAlerts::setShared(LocalAlerts* alerts)
{
    g_shared = alerts;
}

void LocalAlerts::alertNew(const QVariantList& notifications)
{
    alertNewNotifications(QJsonArray::fromVariantList(notifications));
}

bool LocalAlerts::available() const
{
    return m_platform.supportsDeviceServices() && m_service && m_service->available();
}

void LocalAlerts::requestPermission(std::function<void(bool)> done)
{
    if (!available())
        return done(false);
    QPointer<LocalAlerts> self(this);
    // An answer of granted returns true without touching self. Requesting needs the service
    // through self, so a destroyed object answers false.
    m_service->isPermissionGranted([self, done](PermissionAnswer answer) {
        if (answer == PermissionAnswer::Granted)
            return done(true);
        if (!self)
            return done(false);
        self->m_service->requestPermission(
            [done](const QString& state) { done(state == QLatin1String("granted")); });
    });
}

void LocalAlerts::whenGranted(std::function<void()> then, std::function<void()> otherwise)
{
    if (!available())
        return call(otherwise);
    // Missing service or permission runs otherwise, so callers pass done there to finish either
    // way.
    m_service->isPermissionGranted([then, otherwise](PermissionAnswer answer) {
        call(answer == PermissionAnswer::Granted ? then : otherwise);
    });
}

void LocalAlerts::sendNow(int id, const QString& title, const QString& body,
                          std::function<void()> done)
{
    QPointer<LocalAlerts> self(this);
    whenGranted(
        [self, id, title, body, done] {
            if (!self)
                return call(done);
            // No time is given here, unlike schedule. The send's success flag is ignored and done
            // runs either way.
            self->m_service->notify(AlertOptions{id, title, body, std::nullopt},
                                    [done](bool) { call(done); });
        },
        done);
}

void LocalAlerts::schedule(int id, const QString& title, const QString& body, const QDateTime& at,
                           std::function<void()> done)
{
    QPointer<LocalAlerts> self(this);
    whenGranted(
        [self, id, title, body, at, done] {
            if (!self)
                return call(done);
            // A reminder replaces any earlier one with the same id.
            self->m_service->cancel({id}, [self, id, title, body, at, done](bool) {
                if (!self)
                    return call(done);
                self->m_service->notify(AlertOptions{id, title, body, at},
                                        [done](bool) { call(done); });
            });
        },
        done);
}

void LocalAlerts::cancel(int id, std::function<void()> done)
{
    if (!available())
        return call(done);
    m_service->cancel({id}, [done](bool) { call(done); });
}

void LocalAlerts::alertNewNotifications(const QJsonArray& notifications, std::function<void()> done)
{
    if (!available())
        return call(done);
    const QString stored = m_store->value(QLatin1String(kLastAlertedAtKey)).toString();
    AlertSelection selection = selectNewNotificationAlerts(notifications, stored, m_clock());
    // A store that cannot be written only means alerts may repeat.
    m_store->setValue(QLatin1String(kLastAlertedAtKey), selection.threshold);
    // The threshold is written and synced before any alert goes out, so a call arriving while
    // these sends are pending does not pick the same records again.
    m_store->sync();
    sendInOrder(selection.picked, std::move(done));
}

void LocalAlerts::sendInOrder(QList<QJsonObject> picked, std::function<void()> done)
{
    // Each send's callback starts the next one, so alerts go out one at a time; an empty list ends
    // the chain and runs done.
    if (picked.isEmpty())
        return call(done);
    const QJsonObject n = picked.takeFirst();
    QPointer<LocalAlerts> self(this);
    // The alert id comes from the record's own id, so one notification always maps to the same
    // alert id.
    sendNow(alertId(idText(n.value(QLatin1String("id")))), n.value(QLatin1String("title")).toString(),
            n.value(QLatin1String("body")).toString(), [self, picked, done] {
                // A destroyed object stops the remaining sends but still runs done.
                if (self)
                    self->sendInOrder(picked, done);
                else
                    call(done);
            });
}

} // namespace lumora
