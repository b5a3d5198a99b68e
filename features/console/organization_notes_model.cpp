/*
 * Backs the notes panel for one organization. A query observer holds the cached notes list, and
 * notes() sorts and shapes it for the view. save, setPinned and remove all go through send to a
 * single MutationRunner, which runs one change at a time. When the runner reports success, the
 * handler writes any returned list straight into the cache under the notes key, invalidates the
 * activity entries, shows the toast and emits saved or removed according to the recorded action.
 * setOrgId re-points the observer by calling onUserChanged after storing the new id.
 */
#include "features/console/organization_notes_model.h"

#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "features/console/console_queries.h"
#include "features/console/console_rules.h"
#include "features/console/organization_queries.h"
#include "ui/common/dates.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::console {

OrganizationNotesModel::OrganizationNotesModel(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // notes and count both read the observed answer, so one notesChanged covers both properties.
    connect(&m_notes, &QueryObserver::changed, this, &OrganizationNotesModel::notesChanged);
    // m_running is cleared only once the runner goes idle, so the view's running label lasts for
    // the whole request.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        if (QueryCache* c = cache()) {
            const QJsonObject answer = QJsonValue::fromVariant(data).toObject();
            // The answer replaces the cached list only when it carries a notes field, so a reply
            // without one leaves the current list in place; the activity root is invalidated
            // either way.
            if (answer.contains(QLatin1String("notes")))
                c->setData(organizationNotesKey(m_orgId), answer);
            c->invalidate({kActivityRoot});
        }
        // Pinning is seen on the list itself; it has no toast of its own.
        if (!text.isEmpty())
            changeSucceeded(text);
        // m_action, unlike m_running, is never cleared on idle, so it still names the finished
        // action whichever runner signal arrives first.
        if (m_action == u"save")
            emit saved();
        if (m_action == u"delete")
            emit removed();
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setLoadQuery(&m_notes, QStringLiteral("Gagal memuat catatan."));
    setCore(ClientCore::instance());
}

void OrganizationNotesModel::onUserChanged()
{
    // With no core or no organization id, an empty QuerySpec is observed in place of the notes
    // query.
    observe(m_notes, core() && !m_orgId.isEmpty() ? organizationNotesQuery(m_orgId) : QuerySpec());
}

void OrganizationNotesModel::setOrgId(const QString& id)
{
    // Setting the same id again emits nothing and does not re-observe.
    if (id == m_orgId)
        return;
    m_orgId = id;
    emit orgIdChanged();
    onUserChanged();
}

bool OrganizationNotesModel::busy() const
{
    return m_runner->busy();
}

QVariantList OrganizationNotesModel::notes() const
{
    QVariantList list;
    // A missing or malformed answer yields an empty array, so the list is empty rather than
    // failing.
    const QJsonArray notes = m_notes.json().toObject().value(QLatin1String("notes")).toArray();
    // Pinned first, then the newest; the service sends them so, but a stale
    // answer mixed with a new pin must not jump around.
    QList<QJsonObject> sorted;
    for (const QJsonValue& note : notes)
        sorted << note.toObject();
    // Pinned notes sort before unpinned ones; within a group, createdAt is compared as text,
    // newest first, which follows time only while every stamp has the same fixed-width form.
    // stable_sort keeps equal stamps in the order the service sent them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const bool ap = a.value(QLatin1String("pinned")).toBool();
        const bool bp = b.value(QLatin1String("pinned")).toBool();
        if (ap != bp)
            return ap;
        return a.value(QLatin1String("createdAt")).toString() > b.value(QLatin1String("createdAt")).toString();
    });
    for (const QJsonObject& note : sorted) {
        const QString createdAt = note.value(QLatin1String("createdAt")).toString();
        // The id goes through toVariant so that numeric and string ids both become text.
        list << QVariantMap{{QStringLiteral("id"), note.value(QLatin1String("id")).toVariant().toString()},
                            {QStringLiteral("body"), note.value(QLatin1String("body")).toString()},
                            {QStringLiteral("pinned"), note.value(QLatin1String("pinned")).toBool()},
                            {QStringLiteral("author"),
                             note.value(QLatin1String("author")).toObject().value(QLatin1String("displayName")).toString()},
                            {QStringLiteral("time"), relativeTime(createdAt)},
                            {QStringLiteral("fullTime"), dates::formatTimestamp(createdAt)}};
    }
    return list;
}

int OrganizationNotesModel::count() const
{
    return int(m_notes.json().toObject().value(QLatin1String("notes")).toArray().size());
}

bool OrganizationNotesModel::canSave(const QString& body) const
{
    const QString trimmed = body.trimmed();
    // The limit applies after trimming: "   " fails, and 1,990 characters padded with spaces still
    // pass. save sends the trimmed text too.
    return !trimmed.isEmpty() && trimmed.size() <= MaxLength;
}

bool OrganizationNotesModel::save(const QString& body, bool pinned)
{
    if (!canSave(body))
        return false;
    return send(QStringLiteral("save"), QStringLiteral("POST"), organizationPath(m_orgId) + QStringLiteral("/notes"),
                {{QStringLiteral("body"), body.trimmed()}, {QStringLiteral("pinned"), pinned}},
                {QStringLiteral("Catatan disimpan."), QStringLiteral("Gagal menyimpan catatan.")});
}

bool OrganizationNotesModel::setPinned(const QString& noteId, bool pinned)
{
    // The empty success text means a pin change shows no toast.
    return send(QStringLiteral("pin"), QStringLiteral("PATCH"),
                organizationPath(m_orgId) + QStringLiteral("/notes/") + pathSegment(noteId),
                {{QStringLiteral("pinned"), pinned}}, {QString(), QStringLiteral("Gagal mengubah sematan.")});
}

bool OrganizationNotesModel::remove(const QString& noteId)
{
    // The empty body map becomes a null QVariant in send, so the DELETE carries no payload.
    return send(QStringLiteral("delete"), QStringLiteral("DELETE"),
                organizationPath(m_orgId) + QStringLiteral("/notes/") + pathSegment(noteId), {},
                {QStringLiteral("Catatan dihapus."), QStringLiteral("Gagal menghapus catatan.")});
}

bool OrganizationNotesModel::send(const QString& action, const QString& method, const QString& path,
                                  const QVariantMap& body, const std::pair<QString, QString>& texts)
{
    // Returns false without sending while another change runs, without an organization, or without
    // a cache.
    if (busy() || m_orgId.isEmpty() || !cache())
        return false;
    m_runner->setSuccessText(texts.first);
    m_runner->setFailureText(texts.second);
    m_runner->setCache(cache());
    // No keys are handed to the runner because the success handler updates the cache itself.
    m_runner->setInvalidateKeys({});
    if (!m_runner->run(method, path, body.isEmpty() ? QVariant() : QVariant(body)))
        return false;
    // These are set only after run accepted the request, so a refused run leaves the previous
    // action untouched.
    m_running = action;
    m_action = action;
    emit busyChanged();
    return true;
}

} // namespace lumora::console
