/*
 * Holds the stateless rules behind the account list: normalizing the address state, deciding which
 * loaded accounts match and in what order, counting the quick-filter cards, and turning accounts
 * into display rows, CSV bytes and short texts. Callers pass in the accounts, the filter and the
 * current time, so every result depends only on the arguments. userListFilter is the gate for
 * address values, and the matching and sorting functions expect its output, for example recent as
 * a real boolean and sort left out when it is recent.
 */
#include "features/console/users_rules.h"

#include "features/console/console_navigation.h"
#include "features/console/console_rules.h"
#include "features/console/csv_export.h"
#include "features/console/user_labels.h"
#include "ui/common/dates.h"
#include "ui/common/texts.h"

#include <algorithm>

namespace lumora::console {

namespace {

// Seven days in milliseconds: 7 × 24 × 3600 × 1000 = 604,800,000.
constexpr qint64 kRecentWindowMs = 7LL * 24 * 3600 * 1000;

const QString kQ = QStringLiteral("q");
const QString kKind = QStringLiteral("kind");
const QString kLogin = QStringLiteral("login");
const QString kRecent = QStringLiteral("recent");
const QString kSort = QStringLiteral("sort");

QString text(const QJsonObject& user, QLatin1StringView field)
{
    return user.value(field).toString();
}

// Address values can arrive as strings, so the text true or 1 counts as set, as does a real
// boolean true; anything else, a missing value included, is false.
bool isTrue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    return text == u"true" || text == u"1";
}

std::optional<qint64> instantMs(const QJsonObject& user, QLatin1StringView field)
{
    const std::optional<QDateTime> at = dates::parseInstant(text(user, field));
    if (!at)
        return std::nullopt;
    return at->toMSecsSinceEpoch();
}

// Newest first, accounts without the instant last.
int compareNewestFirst(const QJsonObject& a, const QJsonObject& b, QLatin1StringView field)
{
    // A negative result means a goes first. Two known, different instants order newest first, and
    // an account with an instant goes before one without. Equal or both missing gives 0, so the
    // caller falls back to names.
    const std::optional<qint64> x = instantMs(a, field);
    const std::optional<qint64> y = instantMs(b, field);
    if (x && y && *x != *y)
        return *x > *y ? -1 : 1;
    if (x.has_value() != y.has_value())
        return x ? -1 : 1;
    return 0;
}

QString dateOf(const QString& instant)
{
    const std::optional<QString> day = dates::localDateOf(instant, dates::kDefaultZone);
    return day ? dates::formatDate(*day) : QStringLiteral("—");
}

} // namespace

QString userSearchText(const QString& typed)
{
    // Trimmed twice, because cutting to the maximum length can leave a trailing space that the
    // second trim removes.
    return typed.trimmed().left(kUserSearchMaxLength).trimmed();
}

std::optional<QString> appliedUserSearch(const QString& typed)
{
    const QString text = userSearchText(typed);
    // An empty text is applied and means every account; non-empty text below the minimum length
    // gives nullopt, so the list stays as it is.
    if (!text.isEmpty() && text.size() < kUserSearchMinLength)
        return std::nullopt;
    return text;
}

QVariantMap userListFilter(const QVariantMap& search)
{
    // Only known values survive. Unknown kinds or login states, a sort of recent (the default) or
    // any other unknown sort, and a search that is empty or too short are dropped, and recent is
    // stored as true. Feeding the result through again returns the same map, which lets setSearch
    // compare normalized states.
    QVariantMap out;
    const std::optional<QString> q = appliedUserSearch(search.value(kQ).toString());
    if (q && !q->isEmpty())
        out.insert(kQ, *q);
    const QString kind = search.value(kKind).toString();
    if (kind == u"owner" || kind == u"member" || kind == u"orphan")
        out.insert(kKind, kind);
    const QString login = search.value(kLogin).toString();
    if (login == u"active" || login == u"disabled")
        out.insert(kLogin, login);
    if (isTrue(search.value(kRecent)))
        out.insert(kRecent, true);
    const QString sort = search.value(kSort).toString();
    if (sort == u"newest" || sort == u"name")
        out.insert(kSort, sort);
    return out;
}

QString userListSort(const QVariantMap& filter)
{
    const QString sort = filter.value(kSort).toString();
    return sort.isEmpty() ? QStringLiteral("recent") : sort;
}

bool userFilterNarrows(const QVariantMap& filter)
{
    // Only kind, login and recent count as narrowing; the search text and the sort do not.
    return filter.contains(kKind) || filter.contains(kLogin) || filter.contains(kRecent);
}

bool userMatches(const QJsonObject& user, const QVariantMap& filter, const QDateTime& now)
{
    const QString kind = filter.value(kKind).toString();
    if (!kind.isEmpty() && text(user, QLatin1StringView("kind")) != kind)
        return false;
    const QString login = filter.value(kLogin).toString();
    // A login filter of disabled matches every status that loginActive rejects, not only a literal
    // disabled status.
    if (!login.isEmpty()) {
        const bool active = loginActive(text(user, QLatin1StringView("membershipStatus")));
        if (active != (login == u"active"))
            return false;
    }
    if (filter.value(kRecent).toBool()) {
        const std::optional<qint64> seen = instantMs(user, QLatin1StringView("lastSeenAt"));
        // An account never seen fails. One seen exactly seven days before now still passes because
        // the test is strictly greater, and a last-seen time later than now passes too.
        if (!seen || now.toMSecsSinceEpoch() - *seen > kRecentWindowMs)
            return false;
    }
    return true;
}

int compareUserNames(const QJsonObject& a, const QJsonObject& b)
{
    // Ties on display name are broken by e-mail and then by userId, so two accounts with the same
    // name still get a fixed order.
    for (const QLatin1StringView field :
         {QLatin1StringView("displayName"), QLatin1StringView("email"), QLatin1StringView("userId")}) {
        if (const int order = texts::compareNames(text(a, field), text(b, field)))
            return order;
    }
    return 0;
}

QJsonArray shownUsers(const QJsonArray& users, const QVariantMap& filter, const QDateTime& now)
{
    QList<QJsonObject> kept;
    for (const QJsonValue& value : users) {
        const QJsonObject user = value.toObject();
        if (userMatches(user, filter, now))
            kept << user;
    }
    const QString sort = userListSort(filter);
    // The comparator is true only for a negative order, as stable_sort needs. For sort name the
    // first comparison stays 0, so names alone decide; for recent or newest, names decide only
    // among equal or missing instants.
    std::stable_sort(kept.begin(), kept.end(), [&sort](const QJsonObject& a, const QJsonObject& b) {
        int order = 0;
        if (sort == u"recent")
            order = compareNewestFirst(a, b, QLatin1StringView("lastSeenAt"));
        else if (sort == u"newest")
            order = compareNewestFirst(a, b, QLatin1StringView("createdAt"));
        if (order == 0)
            order = compareUserNames(a, b);
        return order < 0;
    });
    QJsonArray out;
    for (const QJsonObject& user : kept)
        out.append(user);
    return out;
}

namespace {

struct QuickFilter
{
    QString key;
    QString label;
    QVariantMap narrowing;
};

const QList<QuickFilter>& quickFilters()
{
    // The all card has an empty narrowing, so it matches every account and its count equals the
    // number loaded.
    static const QList<QuickFilter> filters{
        {QStringLiteral("all"), QStringLiteral("Semua"), {}},
        {QStringLiteral("member"), QStringLiteral("Anggota usaha"), {{kKind, QStringLiteral("member")}}},
        {QStringLiteral("owner"), QStringLiteral("Pengelola"), {{kKind, QStringLiteral("owner")}}},
        {QStringLiteral("orphan"), QStringLiteral("Tanpa usaha"), {{kKind, QStringLiteral("orphan")}}},
        {QStringLiteral("disabled"), QStringLiteral("Masuk dimatikan"),
         {{kLogin, QStringLiteral("disabled")}}},
        {QStringLiteral("recent"), QStringLiteral("Aktif 7 hari"), {{kRecent, true}}},
    };
    return filters;
}

QVariantMap narrowingOf(const QVariantMap& filter)
{
    QVariantMap out;
    for (const QString& field : {kKind, kLogin, kRecent}) {
        if (filter.contains(field))
            out.insert(field, filter.value(field));
    }
    return out;
}

} // namespace

QVariantList quickFilterCards(const QJsonArray& users, const QVariantMap& filter, const QDateTime& now)
{
    // Counts ignore the current filter: each card runs once over every loaded account. A card is
    // selected only when the current kind, login and recent equal its narrowing exactly, so kind
    // member together with login disabled selects no card.
    const QVariantMap current = narrowingOf(filter);
    QVariantList cards;
    for (const QuickFilter& quick : quickFilters()) {
        int count = 0;
        for (const QJsonValue& user : users)
            count += userMatches(user.toObject(), quick.narrowing, now) ? 1 : 0;
        cards << QVariantMap{{QStringLiteral("key"), quick.key},
                             {QStringLiteral("label"), quick.label},
                             {QStringLiteral("count"), count},
                             {QStringLiteral("selected"), current == quick.narrowing}};
    }
    return cards;
}

QVariantMap withUserQuickFilter(const QVariantMap& filter, const QString& key)
{
    QVariantMap out = filter;
    // Removing all three narrowing fields first makes the cards exclusive. An unknown key leaves
    // none of them, like all, and the search text and sort are kept.
    for (const QString& field : {kKind, kLogin, kRecent})
        out.remove(field);
    for (const QuickFilter& quick : quickFilters()) {
        if (quick.key == key)
            out.insert(quick.narrowing);
    }
    return out;
}

QString usersSubtitle(int loaded, bool loading)
{
    if (loading)
        return QStringLiteral("Semua akun yang bisa masuk ke Lumora.");
    return QString::number(loaded) + QStringLiteral(" akun bisa masuk ke Lumora.");
}

QString usersFooter(int shown, int total)
{
    // With 5 of 12 accounts shown this gives 5 dari 12 pengguna; with all 12 shown, 12 pengguna.
    if (shown == total)
        return QString::number(total) + QStringLiteral(" pengguna");
    return QString::number(shown) + QStringLiteral(" dari ") + QString::number(total)
           + QStringLiteral(" pengguna");
}

QString userCapWarning(int loaded)
{
    // The warning appears once the loaded count reaches the cap; below it the result is an empty
    // string.
    if (loaded < kUserListCap)
        return {};
    return QStringLiteral("Hanya ") + QString::number(kUserListCap)
           + QStringLiteral(" akun pertama yang dimuat. Pakai pencarian untuk akun lain.");
}

QStringList usersCsvHeader()
{
    return {QStringLiteral("Nama"),        QStringLiteral("Email"),        QStringLiteral("Jenis"),
            QStringLiteral("Usaha"),       QStringLiteral("Peran"),        QStringLiteral("Status masuk"),
            QStringLiteral("Terdaftar"),   QStringLiteral("Terakhir aktif"), QStringLiteral("Sesi aktif")};
}

QByteArray usersCsv(const QJsonArray& users)
{
    QList<QVariantList> rows;
    for (const QJsonValue& value : users) {
        const QJsonObject user = value.toObject();
        // Rows keep the order of users and the nine columns of usersCsvHeader. An empty role stays
        // empty instead of getting a label, the two instants are written as received, and a
        // missing session count becomes 0.
        const QString role = text(user, QLatin1StringView("membershipRole"));
        rows << QVariantList{text(user, QLatin1StringView("displayName")),
                             user.value(QLatin1String("email")).toVariant(),
                             kindLabel(text(user, QLatin1StringView("kind"))),
                             user.value(QLatin1String("organization")).toObject().value(QLatin1String("name")).toVariant(),
                             role.isEmpty() ? QString() : roleLabel(role),
                             loginLabel(text(user, QLatin1StringView("membershipStatus"))),
                             user.value(QLatin1String("createdAt")).toVariant(),
                             user.value(QLatin1String("lastSeenAt")).toVariant(),
                             user.value(QLatin1String("activeSessions")).toInt()};
    }
    return csvDocument(usersCsvHeader(), rows);
}

QString usersFileName(const QDate& today)
{
    // Today's date in ISO form, year-month-day, goes between the fixed prefix and the .csv
    // extension.
    return QStringLiteral("pengguna-lumora-") + today.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QVariantMap userRow(const QJsonObject& user, const QString& selfId, const QDateTime& now)
{
    const QString id = text(user, QLatin1StringView("userId"));
    const QString name = text(user, QLatin1StringView("displayName"));
    const QString email = text(user, QLatin1StringView("email"));
    const QString kind = text(user, QLatin1StringView("kind"));
    const QJsonObject organization = user.value(QLatin1String("organization")).toObject();
    const QString organizationId = organization.value(QLatin1String("id")).toString();
    const QJsonValue status = user.value(QLatin1String("membershipStatus"));
    const QString createdAt = text(user, QLatin1StringView("createdAt"));
    const QString lastSeenAt = text(user, QLatin1StringView("lastSeenAt"));
    const int sessions = user.value(QLatin1String("activeSessions")).toInt();
    // The shown name falls back from display name to e-mail to userId, so it is empty only when
    // all three are.
    const QString shownName = name.isEmpty() ? (email.isEmpty() ? id : email) : name;
    // self needs a non-empty selfId, so with nobody signed in no row is marked. loginSet is true
    // only when membershipStatus is a string, and otherwise loginLabel is a dash. The organization
    // address is built only when the organization has an id, and a missing creation date shows as
    // a dash.
    return {
        {QStringLiteral("userId"), id},
        {QStringLiteral("name"), shownName},
        {QStringLiteral("email"), email},
        {QStringLiteral("emailText"), email.isEmpty() ? QStringLiteral("Tanpa email") : email},
        {QStringLiteral("self"), !selfId.isEmpty() && id == selfId},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("kindLabel"), kindLabel(kind)},
        {QStringLiteral("kindTone"), kindTone(kind)},
        {QStringLiteral("organizationId"), organizationId},
        {QStringLiteral("organizationName"), organization.value(QLatin1String("name")).toString()},
        {QStringLiteral("organizationAddress"),
         organizationId.isEmpty() ? QString() : organizationAddress(organizationId)},
        {QStringLiteral("role"), roleLabel(text(user, QLatin1StringView("membershipRole")))},
        {QStringLiteral("loginSet"), status.isString()},
        {QStringLiteral("loginActive"), loginActive(status.toString())},
        {QStringLiteral("loginLabel"), status.isString() ? loginLabel(status.toString()) : QStringLiteral("—")},
        {QStringLiteral("employeeLabel"), employeeStatusLabel(text(user, QLatin1StringView("employeeStatus")))},
        {QStringLiteral("created"), createdAt.isEmpty() ? QStringLiteral("—") : dateOf(createdAt)},
        {QStringLiteral("createdFull"),
         createdAt.isEmpty() ? QString() : dates::formatTimestamp(createdAt, dates::kDefaultZone)},
        {QStringLiteral("lastSeen"), lastSeenText(lastSeenAt, now)},
        {QStringLiteral("lastSeenFull"),
         lastSeenAt.isEmpty() ? QString() : dates::formatTimestamp(lastSeenAt, dates::kDefaultZone)},
        {QStringLiteral("online"), isOnline(lastSeenAt, now)},
        {QStringLiteral("neverSeen"), lastSeenAt.isEmpty()},
        {QStringLiteral("sessions"), sessions},
        {QStringLiteral("sessionsTitle"), QString::number(sessions) + QStringLiteral(" sesi aktif")},
        {QStringLiteral("openName"), QStringLiteral("Buka detail ") + shownName},
        {QStringLiteral("quickName"), QStringLiteral("Lihat cepat ") + shownName},
        {QStringLiteral("address"), userAddress(id)},
    };
}

} // namespace lumora::console
