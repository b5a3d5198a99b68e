/*
 * Screen model for the audit history. m_list observes the log query built from m_params, and
 * m_entry observes one entry while m_entryId is set. Choosing an action or range rebuilds the
 * params through auditParams and re-observes the list. In custom range mode the reload waits for
 * apply, which supplies the typed dates. Any successful load closes the open entry. A bad custom
 * range reports through changeFailed and keeps the previous params.
 */
#include "features/organization/audit_model.h"

#include "core/client_core.h"
#include "core/clock.h"
#include "features/organization/audit_rules.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::organization {

// The range starts at kDefaultAuditRange, for which auditParams adds no date params.
AuditModel::AuditModel(QObject* parent) : ScreenModel(parent), m_range(kDefaultAuditRange)
{
    connect(&m_list, &QueryObserver::changed, this, &AuditModel::rebuild);
    connect(&m_entry, &QueryObserver::changed, this, &AuditModel::entryChanged);
    setLoadQuery(&m_list, kAuditLoadFailedText);
    // The screen opens on the service's own default range.
    m_params = auditParams(m_range, {}, {}, {}, {}, {}).params;
    setCore(ClientCore::instance());
}

void AuditModel::onUserChanged()
{
    // Both observers are rebuilt from the current params and open id, so a user or core change
    // refetches the list and the open entry.
    observe(m_list, core() ? auditQuery(m_params) : QuerySpec());
    observe(m_entry, core() && !m_entryId.isEmpty() ? auditEntryQuery(m_entryId) : QuerySpec());
    rebuild();
}

QVariantList AuditModel::actionOptions() const
{
    return auditActionOptions();
}

QVariantList AuditModel::rangeOptions() const
{
    return auditRangeOptions();
}

bool AuditModel::customRange() const
{
    return m_range == kCustomAuditRange;
}

QString AuditModel::rangeText() const
{
    // Reads the from and to of the answer, which is the range the service applied, rather than
    // m_params.
    const QJsonObject answer = m_list.json().toObject();
    return auditRangeText(answer.value(QLatin1String("from")).toString(),
                          answer.value(QLatin1String("to")).toString());
}

void AuditModel::chooseAction(const QString& action)
{
    // Choosing the current value does nothing: no signal and no reload.
    if (action == m_action)
        return;
    m_action = action;
    emit choiceChanged();
    // In custom mode the new choice waits for apply. Otherwise the list reloads with no typed
    // dates.
    if (!customRange())
        load({}, {});
}

void AuditModel::chooseRange(const QString& range)
{
    if (range == m_range)
        return;
    m_range = range;
    emit choiceChanged();
    if (!customRange())
        load({}, {});
}

bool AuditModel::apply(const QString& from, const QString& to)
{
    return load(from, to);
}

bool AuditModel::load(const QString& from, const QString& to)
{
    // The service's "today" from the last answer is preferred. When it is empty, auditParams falls
    // back to the device's date from todayInZone.
    const QString today = m_list.json().toObject().value(QLatin1String("today")).toString();
    const AuditParams next = auditParams(m_range, m_action, from, to, today,
                                         dates::todayInZone({}, Clock::current()->now()));
    // On a validation error the params, the list and any open entry stay as they were. The message
    // goes to changeFailed and false is returned.
    if (!next.error.isEmpty()) {
        changeFailed(next.error);
        return false;
    }
    m_params = next.params;
    // Every successful load closes the open entry before re-observing, emitting entryChanged only
    // if one was open.
    closeEntry();
    observe(m_list, core() ? auditQuery(m_params) : QuerySpec());
    rebuild();
    return true;
}

void AuditModel::openEntry(const QString& id)
{
    m_entryId = id;
    // An empty id observes an empty spec, yet m_entryId is still replaced and entryChanged still
    // fires.
    observe(m_entry, core() && !id.isEmpty() ? auditEntryQuery(id) : QuerySpec());
    emit entryChanged();
}

void AuditModel::closeEntry()
{
    // Nothing is open, so no observer reset and no signal.
    if (m_entryId.isEmpty())
        return;
    m_entryId.clear();
    observe(m_entry, QuerySpec());
    emit entryChanged();
}

bool AuditModel::entryLoading() const
{
    // Loading means an id is open and the entry has neither an answer nor a failure yet.
    return !m_entryId.isEmpty() && !m_entry.hasData() && !m_entry.failed();
}

QString AuditModel::entryError() const
{
    if (m_entryId.isEmpty() || !m_entry.failed())
        return {};
    return m_entry.errorText(kAuditLoadFailedText);
}

QVariantMap AuditModel::entry() const
{
    if (m_entryId.isEmpty() || !m_entry.hasData())
        return {};
    // Every field below comes from the answer's "log" object, and an empty map is returned until
    // that answer exists.
    const QJsonObject log = m_entry.json().toObject().value(QLatin1String("log")).toObject();
    const QString actor = log.value(QLatin1String("actorDisplayName")).toString();
    const QString reason = log.value(QLatin1String("reason")).toString();
    const QJsonValue before = log.value(QLatin1String("before"));
    const QJsonValue after = log.value(QLatin1String("after"));
    // The actor falls back to actorUserId when the display name is empty. The entity joins type
    // and id, so "role" and "42" give "role · 42". Unlike row times, the time here is formatted in
    // organizationZone().
    return {
        {QStringLiteral("title"), auditActionLabel(log.value(QLatin1String("action")).toString())},
        {QStringLiteral("actor"),
         actor.isEmpty() ? log.value(QLatin1String("actorUserId")).toString() : actor},
        {QStringLiteral("entity"), log.value(QLatin1String("entityType")).toString() +
                                       QStringLiteral(" · ") +
                                       log.value(QLatin1String("entityId")).toString()},
        {QStringLiteral("time"), dates::formatTimestamp(log.value(QLatin1String("createdAt")).toString(),
                                                        organizationZone())},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("before"), snapshotText(before)},
        {QStringLiteral("after"), snapshotText(after)},
        {QStringLiteral("metadata"), snapshotText(log.value(QLatin1String("metadata")))},
        {QStringLiteral("changed"), changedFields(before, after).join(QStringLiteral(", "))},
    };
}

void AuditModel::rebuild()
{
    QVariantList rows;
    // Rows keep the answer's order and use auditRowTime. A missing "logs" array gives no rows,
    // which the empty property reports.
    for (const QJsonValue& value : m_list.json().toObject().value(QLatin1String("logs")).toArray()) {
        const QJsonObject log = value.toObject();
        const QString actor = log.value(QLatin1String("actorDisplayName")).toString();
        rows << QVariantMap{
            {QStringLiteral("id"), log.value(QLatin1String("id")).toString()},
            {QStringLiteral("actionLabel"), auditActionLabel(log.value(QLatin1String("action")).toString())},
            {QStringLiteral("actor"),
             actor.isEmpty() ? log.value(QLatin1String("actorUserId")).toString() : actor},
            {QStringLiteral("time"), auditRowTime(log.value(QLatin1String("createdAt")).toString(),
                                                  log.value(QLatin1String("localDate")).toString())},
        };
    }
    m_rows = rows;
    emit listChanged();
}

} // namespace lumora::organization
