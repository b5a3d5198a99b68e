/*
 * Runs an operator's organization changes through one MutationRunner owned by the instance. Each
 * public action checks its own input, then calls send. send refuses while a request is running,
 * configures the runner's cache and toast texts, starts the request, and records which action ran
 * and on which id. The runner's signals drive the rest. Going idle clears running. Success
 * refreshes the cached queries for that id and kind of change and reports the text. Failure
 * reports the text. Both handlers rely on m_action and m_id still describing the request that
 * finished.
 */
#include "features/console/organization_actions.h"

#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "features/console/console_navigation.h"
#include "features/console/organization_queries.h"
#include "ui/common/texts.h"

namespace lumora::console {

namespace {

struct Texts
{
    QString success;
    QString failure;
};

// The "terms" action, like any unlisted action, gets the generic saved and failed texts.
Texts textsFor(const QString& action)
{
    if (action == u"suspend")
        return {QStringLiteral("Usaha ditangguhkan."), QStringLiteral("Gagal menangguhkan.")};
    if (action == u"activate")
        return {QStringLiteral("Usaha diaktifkan."), QStringLiteral("Gagal mengaktifkan.")};
    if (action == u"delete")
        return {QStringLiteral("Usaha dihapus."), QStringLiteral("Gagal menghapus usaha.")};
    return {QStringLiteral("Perubahan disimpan."), QStringLiteral("Gagal menyimpan.")};
}

// Both "suspend" and "activate" map to Suspension, since only "delete" and "terms" are matched by
// name.
OrganizationChange changeOf(const QString& action)
{
    if (action == u"delete")
        return OrganizationChange::Deletion;
    return action == u"terms" ? OrganizationChange::Terms : OrganizationChange::Suspension;
}

} // namespace

OrganizationActions::OrganizationActions(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        // running is cleared only when the runner reports idle, and is left as it is when the
        // runner turns busy.
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        // With no cache attached, the refresh is skipped and the toast still follows.
        if (QueryCache* c = cache())
            refreshAfterOrganizationChange(*c, m_id, changeOf(m_action));
        // Only a deletion passes the organizations list address. Every other action passes an
        // empty string.
        changeSucceeded(text, m_action == u"delete" ? kOrganizationsAddress : QString());
        emit succeeded(m_action, m_id);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
        emit failed(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool OrganizationActions::busy() const
{
    return m_runner->busy();
}

bool OrganizationActions::isReasonValid(const QString& reason) const
{
    return texts::isReasonValid(reason);
}

bool OrganizationActions::isDeleteConfirmed(const QString& typedName, const QString& name) const
{
    // Both sides are compared after trimming. For example, "  Toko A " confirms "Toko A". A blank
    // name never confirms, even against blank typed text.
    return !name.trimmed().isEmpty() && typedName.trimmed() == name.trimmed();
}

bool OrganizationActions::saveTerms(const QString& id, const QVariantMap& changes)
{
    // An empty change set sends nothing and returns false.
    if (changes.isEmpty())
        return false;
    return send(QStringLiteral("terms"), id, QStringLiteral("PATCH"), organizationPath(id), changes);
}

bool OrganizationActions::suspend(const QString& id, const QString& reason)
{
    // The reason is sent trimmed, so surrounding spaces never reach the server.
    if (!isReasonValid(reason))
        return false;
    return send(QStringLiteral("suspend"), id, QStringLiteral("POST"), organizationPath(id) + QStringLiteral("/suspend"),
                {{QStringLiteral("reason"), reason.trimmed()}});
}

bool OrganizationActions::activate(const QString& id)
{
    return send(QStringLiteral("activate"), id, QStringLiteral("POST"),
                organizationPath(id) + QStringLiteral("/activate"), QVariantMap());
}

bool OrganizationActions::remove(const QString& id, const QString& typedName)
{
    // This checks only that the typed name is not blank. It does not compare it with the
    // organization's name here; the trimmed text goes in the body as confirmName.
    if (typedName.trimmed().isEmpty())
        return false;
    return send(QStringLiteral("delete"), id, QStringLiteral("DELETE"), organizationPath(id),
                {{QStringLiteral("confirmName"), typedName.trimmed()}});
}

bool OrganizationActions::send(const QString& action, const QString& id, const QString& method,
                               const QString& path, const QVariantMap& body)
{
    // Refuses while any action is still running, or when there is no id, without touching the
    // runner's settings.
    if (busy() || id.isEmpty())
        return false;
    m_runner->setCache(cache());
    // Invalidation keys are emptied because the success handler refreshes the queries itself
    // through refreshAfterOrganizationChange.
    m_runner->setInvalidateKeys({});
    const Texts texts = textsFor(action);
    m_runner->setSuccessText(texts.success);
    m_runner->setFailureText(texts.failure);
    // When the runner refuses the request, the recorded action, id and running state stay as they
    // were.
    if (!m_runner->run(method, path, body))
        return false;
    m_running = action;
    m_action = action;
    m_id = id;
    // Emitted here as well, so running reads the new action as soon as the request goes out.
    emit busyChanged();
    return true;
}

} // namespace lumora::console
