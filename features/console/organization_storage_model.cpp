/*
 * Counts one organization's stored files only on demand and turns the answer into the storage
 * panel's figures. The observer `m_storage` watches the storage query, and every change in it is
 * passed on as `changed`. `m_asked` records whether this model has started observing the query for
 * the current organization. Until then `count()` observes it, and after that `count()` refetches
 * it. A new organization or user clears `m_asked` and stops observing, though an answer already in
 * the cache is shown again straight away. The total, the files count and the per-category rows all
 * read the same JSON answer.
 */
#include "features/console/organization_storage_model.h"

#include "core/query_cache.h"
#include "features/console/console_rules.h"
#include "features/console/organization_queries.h"
#include "features/console/organization_rules.h"

#include <QJsonObject>

namespace lumora::console {

OrganizationStorageModel::OrganizationStorageModel(QObject* parent) : ScreenModel(parent)
{
    // Every state change of the query (loading, data, failure) reaches the bound properties
    // through the single `changed` signal.
    connect(&m_storage, &QueryObserver::changed, this, &OrganizationStorageModel::changed);
    setCore(ClientCore::instance());
}

// Also called by `setOrgId`, so switching organization resets the flag and drops the previous
// organization's answer before anything else is shown.
void OrganizationStorageModel::onUserChanged()
{
    // A count already in the cache shows at once; otherwise nothing is
    // fetched until asked.
    m_asked = false;
    // An empty spec stops observing, so `counted` and `counting` read false until `count()`
    // observes again.
    observe(m_storage, QuerySpec());
    // `count()` here only observes the cached entry. It does not force a new walk, because
    // `m_asked` was just cleared.
    if (cache() && !m_orgId.isEmpty() && cache()->contains(organizationStorageQuery(m_orgId).key))
        count();
    emit changed();
}

void OrganizationStorageModel::setOrgId(const QString& id)
{
    // Setting the same id again keeps the current count instead of resetting it.
    if (id == m_orgId)
        return;
    m_orgId = id;
    onUserChanged();
}

void OrganizationStorageModel::count()
{
    // Without a core or an organization there is nothing to observe, so the call does nothing and
    // emits nothing.
    if (!core() || m_orgId.isEmpty())
        return;
    // The first call starts observing, which may be served from the cache. Later calls ("Hitung
    // ulang", "Coba lagi") force a fresh fetch of the same query.
    if (m_asked) {
        m_storage.refetch();
    } else {
        m_asked = true;
        observe(m_storage, organizationStorageQuery(m_orgId));
    }
    emit changed();
}

QString OrganizationStorageModel::countError() const
{
    return m_storage.errorText(QStringLiteral("Gagal menghitung penyimpanan."));
}

QString OrganizationStorageModel::totalText() const
{
    // The byte total arrives as a JSON number. It is read as a double and truncated to whole
    // bytes, and a missing field reads as 0.
    return byteSize(qint64(m_storage.json().toObject().value(QLatin1String("bytes")).toDouble()));
}

QString OrganizationStorageModel::filesText() const
{
    return compactFigure(m_storage.json().toObject().value(QLatin1String("objects")).toDouble())
           + QStringLiteral(" file");
}

bool OrganizationStorageModel::truncated() const
{
    return m_storage.json().toObject().value(QLatin1String("truncated")).toBool();
}

QVariantList OrganizationStorageModel::categories() const
{
    // The four categories always appear in this order and with these tones, even when the answer
    // lacks some of them.
    static const QList<std::tuple<QString, QString, QString>> kinds{
        {QStringLiteral("selfie"), QStringLiteral("Foto absen"), QStringLiteral("primary")},
        {QStringLiteral("receipt"), QStringLiteral("Nota"), QStringLiteral("success")},
        {QStringLiteral("logo"), QStringLiteral("Logo"), QStringLiteral("warning")},
        {QStringLiteral("other"), QStringLiteral("Lainnya"), QStringLiteral("neutral")}};
    const QJsonObject answer = m_storage.json().toObject();
    // Each category's percent is taken of this overall total, and a total of 0 goes to
    // `sharePercent` as its denominator.
    const qint64 total = qint64(answer.value(QLatin1String("bytes")).toDouble());
    const QJsonObject byCategory = answer.value(QLatin1String("byCategory")).toObject();
    QVariantList list;
    for (const auto& [key, label, tone] : kinds) {
        // A missing category gives an empty object, so its row shows 0 files and 0 bytes.
        const QJsonObject category = byCategory.value(key).toObject();
        const qint64 bytes = qint64(category.value(QLatin1String("bytes")).toDouble());
        list << QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("label"), label},
                            {QStringLiteral("filesText"),
                             compactFigure(category.value(QLatin1String("objects")).toDouble()) + QStringLiteral(" file")},
                            {QStringLiteral("sizeText"), byteSize(bytes)},
                            {QStringLiteral("percent"), sharePercent(bytes, total)},
                            {QStringLiteral("tone"), tone}};
    }
    return list;
}

} // namespace lumora::console
