/*
 * Backs the account list screen. One observer fetches the accounts for the typed search, and the
 * last answer with data is kept in m_previous. The other filters, the sort, the cards, the texts
 * and the CSV export are all computed locally from that answer. The search* invokables only return
 * normalized address maps, which the caller passes back through setSearch, and a one-minute timer
 * re-emits rowsChanged so time-based values are recomputed.
 */
#include "features/console/users_model.h"

#include "core/clock.h"
#include "features/console/csv_export.h"
#include "features/console/users_queries.h"
#include "features/console/users_rules.h"
#include "host/services/file_saver.h"

#include <QJsonObject>

namespace lumora::console {

namespace {

QVariantMap option(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

UsersModel::UsersModel(QObject* parent) : ScreenModel(parent)
{
    // The users array is copied only while the observer holds data, so during a new search or
    // after a failure m_previous keeps the earlier answer and the list stays on screen (dimmed)
    // instead of going blank.
    connect(&m_list, &QueryObserver::changed, this, [this] {
        if (m_list.hasData())
            m_previous = m_list.json().toObject().value(QLatin1String("users")).toArray();
        emit rowsChanged();
    });
    // "Sedang aktif" and the relative times move with the clock.
    m_clock.setInterval(60'000);
    connect(&m_clock, &QTimer::timeout, this, &UsersModel::rowsChanged);
    m_clock.start();
    setLoadQuery(&m_list, QStringLiteral("Gagal memuat pengguna."));
    setCore(ClientCore::instance());
}

void UsersModel::onUserChanged()
{
    // Cleared before restarting so accounts fetched for the previous signed-in user are never
    // shown, and waiting() is true until the new answer comes.
    m_previous = {};
    restart();
}

void UsersModel::restart()
{
    // Only the search text reaches the service; kind, login, recent and sort are applied locally
    // in shown(). Without a core an empty QuerySpec is observed.
    observe(m_list, core() ? userListQuery(query()) : QuerySpec());
    emit rowsChanged();
}

void UsersModel::setSearch(const QVariantMap& search)
{
    // Old and new states are compared after normalization, so a change the filter drops, such as
    // an unknown kind or a search that is too short, emits nothing. Going from sort recent to name
    // changes filter() but not query(), so only rowsChanged fires and no request is made.
    const QVariantMap before = filter();
    const QString beforeQuery = query();
    m_search = search;
    if (filter() == before)
        return;
    emit filterChanged();
    if (query() != beforeQuery)
        restart();
    else
        emit rowsChanged();
}

QVariantMap UsersModel::filter() const
{
    return userListFilter(m_search);
}

QString UsersModel::query() const
{
    return filter().value(QStringLiteral("q")).toString();
}

QString UsersModel::kind() const
{
    return filter().value(QStringLiteral("kind")).toString();
}

QString UsersModel::login() const
{
    return filter().value(QStringLiteral("login")).toString();
}

QString UsersModel::sort() const
{
    return userListSort(filter());
}

bool UsersModel::narrowed() const
{
    return userFilterNarrows(filter());
}

QVariantList UsersModel::kindOptions() const
{
    return {option({}, QStringLiteral("Semua")), option(QStringLiteral("member"), QStringLiteral("Anggota usaha")),
            option(QStringLiteral("owner"), QStringLiteral("Pengelola")),
            option(QStringLiteral("orphan"), QStringLiteral("Tanpa usaha"))};
}

QVariantList UsersModel::loginOptions() const
{
    return {option({}, QStringLiteral("Semua status")), option(QStringLiteral("active"), QStringLiteral("Masuk aktif")),
            option(QStringLiteral("disabled"), QStringLiteral("Masuk dimatikan"))};
}

QVariantList UsersModel::sortOptions() const
{
    return {option(QStringLiteral("recent"), QStringLiteral("Terakhir aktif")),
            option(QStringLiteral("newest"), QStringLiteral("Terbaru daftar")),
            option(QStringLiteral("name"), QStringLiteral("Nama A–Z"))};
}

QJsonArray UsersModel::loaded() const
{
    return m_previous;
}

QJsonArray UsersModel::shown() const
{
    return shownUsers(loaded(), filter(), Clock::current()->now());
}

QVariantList UsersModel::rows() const
{
    const QDateTime now = Clock::current()->now();
    const QString self = user().userId();
    QVariantList out;
    for (const QJsonValue& account : shown())
        out << userRow(account.toObject(), self, now);
    return out;
}

// Looks through everything loaded, not just the shown rows, so the quick view keeps its row even
// when an action moves the account out of the current filter; an unknown id gives an empty map.
QVariantMap UsersModel::rowFor(const QString& userId) const
{
    for (const QJsonValue& account : loaded()) {
        if (account.toObject().value(QLatin1String("userId")).toString() == userId)
            return userRow(account.toObject(), user().userId(), Clock::current()->now());
    }
    return {};
}

QVariantList UsersModel::cards() const
{
    return quickFilterCards(loaded(), filter(), Clock::current()->now());
}

QString UsersModel::subtitle() const
{
    return usersSubtitle(total(), waiting());
}

QString UsersModel::footer() const
{
    return usersFooter(count(), total());
}

QString UsersModel::capWarning() const
{
    return userCapWarning(total());
}

bool UsersModel::dimmed() const
{
    return !m_previous.isEmpty() && m_list.fetching();
}

bool UsersModel::waiting() const
{
    return !m_list.hasData() && !m_list.failed() && m_previous.isEmpty();
}

QVariantMap UsersModel::searchWith(const QString& field, const QVariant& value) const
{
    QVariantMap next = filter();
    // recent is the default sort, so it is kept out of the address like an empty value; the result
    // is normalized again, so setting an unknown kind also leaves kind out.
    if (value.toString().isEmpty() || (field == u"sort" && value.toString() == u"recent"))
        next.remove(field);
    else
        next.insert(field, value);
    return userListFilter(next);
}

QVariantMap UsersModel::searchWithCard(const QString& key) const
{
    return userListFilter(withUserQuickFilter(filter(), key));
}

QVariantMap UsersModel::searchCleared(bool withQuery) const
{
    QVariantMap next = withUserQuickFilter(filter(), QStringLiteral("all"));
    if (withQuery)
        next.remove(QStringLiteral("q"));
    return next;
}

QVariant UsersModel::appliedSearch(const QString& typed) const
{
    const std::optional<QString> text = appliedUserSearch(typed);
    // A search that is too short becomes an undefined QVariant, while an empty search comes back
    // as an empty string and so clears the search.
    return text ? QVariant(*text) : QVariant();
}

bool UsersModel::needsLongerSearch(const QString& typed) const
{
    return !appliedUserSearch(typed).has_value();
}

void UsersModel::refresh()
{
    m_list.refetch();
}

void UsersModel::exportCsv()
{
    const QJsonArray rows = shown();
    // Exports exactly the shown rows, filtered and sorted; an empty list or an export already
    // under way does nothing.
    if (rows.isEmpty() || m_exporting)
        return;
    FileSaver* saver = FileSaver::shared();
    const QString name = usersFileName(Clock::current()->now().toLocalTime().date());
    m_exporting = true;
    emit exportingChanged();
    // A missing FileSaver takes the same SaveFileError path as a failed save, so both end in
    // changeFailed with the error text before exporting is reset.
    try {
        if (!saver)
            throw SaveFileError(SaveFileError::failedText());
        saver->saveFile(usersCsv(rows), kCsvType, name);
        changeSucceeded(QStringLiteral("File CSV diunduh."));
    } catch (const SaveFileError& error) {
        changeFailed(error.text());
    }
    m_exporting = false;
    emit exportingChanged();
}

} // namespace lumora::console
