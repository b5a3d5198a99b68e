/*
 * Backs one account's detail page. Setting userId restarts a detail query, a sessions query and a
 * cursor-paged history for that user, and each source's change signal is forwarded to its own
 * notify signal. account, sessions and history are rebuilt on every read from the latest JSON and
 * the current clock. A one-minute timer therefore re-emits all three, which keeps the relative
 * times fresh. refresh invalidates the shared user-change keys and reloads the history; the retry
 * and loadMore methods each act on one source.
 */
#include "features/console/user_model.h"

#include "core/clock.h"
#include "core/query_cache.h"
#include "features/console/activity_rules.h"
#include "features/console/console_rules.h"
#include "features/console/user_labels.h"
#include "features/console/users_queries.h"
#include "features/console/users_rules.h"
#include "ui/common/dates.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace lumora::console {

UserModel::UserModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_detail, &QueryObserver::changed, this, &UserModel::accountChanged);
    connect(&m_sessions, &QueryObserver::changed, this, &UserModel::sessionsChanged);
    connect(&m_history, &CursorPager::changed, this, &UserModel::historyChanged);
    // The timer only re-emits the notify signals and fetches nothing; without it, texts like
    // "Aktif …" would stay as first computed.
    m_clock.setInterval(60'000);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        emit accountChanged();
        emit sessionsChanged();
        emit historyChanged();
    });
    m_clock.start();
    // The page's load and not-found state follows the detail query alone.
    setLoadQuery(&m_detail, QStringLiteral("Pengguna tidak ditemukan."), QStringLiteral("Pengguna tidak ditemukan."));
    setCore(ClientCore::instance());
}

void UserModel::setUserId(const QString& userId)
{
    // Setting the same id again does nothing, so rebinding the property does not refetch.
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit userIdChanged();
    restart();
}

// The self flag and the readiness of every source depend on the signed-in user and core, so all
// sources restart.
void UserModel::onUserChanged()
{
    restart();
}

void UserModel::restart()
{
    // Without a core or an id, every source is given an empty spec, key and params, which clears
    // it, and the history is not reloaded. The history path is set either way.
    const bool ready = core() && !m_userId.isEmpty();
    observe(m_detail, ready ? userQuery(m_userId) : QuerySpec());
    observe(m_sessions, ready ? userSessionsQuery(m_userId) : QuerySpec());
    m_history.setCache(cache());
    m_history.setKey(ready ? userHistoryKey(m_userId) : QStringList());
    m_history.setPath(userHistoryPath());
    m_history.setParams(ready ? userHistoryParams(m_userId) : QVariantMap());
    if (ready)
        m_history.reload();
    emit accountChanged();
    emit sessionsChanged();
    emit historyChanged();
}

QVariantMap UserModel::account() const
{
    // The result is empty until the detail query answers with a user object; self() is then false.
    const QJsonObject user = m_detail.json().toObject().value(QLatin1String("user")).toObject();
    if (user.isEmpty())
        return {};
    // The signed-in user's id lets userRow mark the operator's own account.
    return userRow(user, this->user().userId(), Clock::current()->now());
}

bool UserModel::self() const
{
    return account().value(QStringLiteral("self")).toBool();
}

QVariantList UserModel::sessions() const
{
    const QDateTime now = Clock::current()->now();
    QVariantList out;
    // A missing "sessions" array gives an empty list.
    for (const QJsonValue& value : m_sessions.json().toObject().value(QLatin1String("sessions")).toArray()) {
        const QJsonObject session = value.toObject();
        const QString agent = session.value(QLatin1String("userAgent")).toString();
        const QString device = deviceLabel(agent);
        const QString ip = session.value(QLatin1String("ipAddress")).toString();
        const auto stamp = [&session](QLatin1StringView field) {
            return dates::formatTimestamp(session.value(field).toString(), dates::kDefaultZone);
        };
        out << QVariantMap{
            {QStringLiteral("id"), session.value(QLatin1String("id")).toString()},
            {QStringLiteral("device"), device},
            {QStringLiteral("deviceKind"), deviceKind(agent)},
            {QStringLiteral("current"), session.value(QLatin1String("current")).toBool()},
            {QStringLiteral("ip"), ip.isEmpty() ? QStringLiteral("IP tidak tercatat") : ip},
            {QStringLiteral("active"),
             QStringLiteral("Aktif ") + relativeTime(session.value(QLatin1String("lastActiveAt")).toString(), now)},
            {QStringLiteral("signedIn"), QStringLiteral("Masuk ") + stamp(QLatin1StringView("createdAt"))},
            {QStringLiteral("expires"), QStringLiteral("Berakhir ") + stamp(QLatin1StringView("expiresAt"))},
            {QStringLiteral("revokeName"), QStringLiteral("Cabut sesi ") + device},
        };
    }
    return out;
}

QVariantList UserModel::history() const
{
    const QDateTime now = Clock::current()->now();
    QVariantList out;
    for (const QVariant& value : m_history.items()) {
        const QJsonObject entry = QJsonObject::fromVariantMap(value.toMap());
        const QString at = entry.value(QLatin1String("createdAt")).toString();
        out << QVariantMap{{QStringLiteral("id"), entry.value(QLatin1String("id")).toVariant()},
                           {QStringLiteral("actor"), actorName(entry)},
                           {QStringLiteral("action"), actionLabel(entry.value(QLatin1String("action")).toString())},
                           {QStringLiteral("tone"), actionTone(entry.value(QLatin1String("action")).toString())},
                           {QStringLiteral("time"), relativeTime(at, now)},
                           {QStringLiteral("tooltip"), dates::formatTimestamp(at, dates::kDefaultZone)}};
    }
    return out;
}

void UserModel::refresh()
{
    // cache() can be null, which skips the invalidation; the history pager is reloaded separately
    // in either case.
    if (cache())
        cache()->invalidateAll(keysAfterUserChange());
    m_history.reload();
}

void UserModel::retrySessions()
{
    m_sessions.refetch();
}

void UserModel::retryHistory()
{
    m_history.reload();
}

void UserModel::copyEmail()
{
    const QString email = account().value(QStringLiteral("email")).toString();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Nothing is copied, and no toast is shown, when the account has no email or there is no
    // clipboard.
    if (email.isEmpty() || !clipboard)
        return;
    clipboard->setText(email);
    changeSucceeded(QStringLiteral("Disalin."));
}

void UserModel::loadMoreHistory()
{
    m_history.loadMore();
}

} // namespace lumora::console
