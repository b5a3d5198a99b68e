/*
 * Backs the service-operators screen. m_owners observes the owners query, and rows and the
 * properties derived from it are computed afresh on every read. add and remove both go through
 * send, which hands the shared runner the cache and the keys to invalidate. send also records
 * m_action, which the success handler uses to choose between added and removed, and which adding
 * and removing read while the runner is busy.
 */
#include "features/console/owners_model.h"

#include "core/mutation_runner.h"
#include "features/console/owners_rules.h"
#include "features/console/users_queries.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::console {

OwnersModel::OwnersModel(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // One change of the observer notifies rows, countText and alone together.
    connect(&m_owners, &QueryObserver::changed, this, &OwnersModel::rowsChanged);
    connect(m_runner, &MutationRunner::busyChanged, this, &OwnersModel::busyChanged);
    // m_action is set in send before the run starts, so when this fires it still names the action
    // that finished.
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        if (m_action == u"add")
            emit added();
        else
            emit removed();
    });
    // Failures are only reported. No rows change, because invalidation belongs to the success
    // path.
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setLoadQuery(&m_owners, QStringLiteral("Gagal memuat pengelola layanan."));
    setCore(ClientCore::instance());
}

void OwnersModel::onUserChanged()
{
    // With no core, the observer is given an empty spec.
    observe(m_owners, core() ? ownersQuery() : QuerySpec());
    // Emitted even when the query is unchanged, because the order of the rows and the self flag
    // depend on the user id.
    emit rowsChanged();
}

QVariantList OwnersModel::rows() const
{
    // Sorted again on each call, with the current user's id so that the caller comes first.
    return ownerRows(m_owners.json().toObject().value(QLatin1String("owners")).toArray(), user().userId());
}

QString OwnersModel::countText() const
{
    return ownersCountText(int(rows().size()));
}

bool OwnersModel::alone() const
{
    const QVariantList all = rows();
    // The hasData check keeps the list from reading as alone before the first load. Once data has
    // loaded, both zero rows and one row count as alone.
    return m_owners.hasData() && all.size() <= 1;
}

bool OwnersModel::busy() const
{
    return m_runner->busy();
}

bool OwnersModel::canAdd(const QString& email) const
{
    // Trimming rejects an e-mail made only of spaces.
    return !busy() && !email.trimmed().isEmpty();
}

bool OwnersModel::add(const QString& email)
{
    if (!canAdd(email))
        return false;
    m_runner->setSuccessText(QStringLiteral("Pengelola ditambah."));
    m_runner->setFailureText(QStringLiteral("Gagal menambah pengelola."));
    return send(QStringLiteral("add"), QStringLiteral("POST"), ownersPath(),
                QVariantMap{{QStringLiteral("email"), email.trimmed()}});
}

bool OwnersModel::remove(const QString& userId)
{
    // An operator cannot remove their own account from this screen.
    if (busy() || userId.isEmpty() || userId == user().userId())
        return false;
    m_runner->setSuccessText(QStringLiteral("Pengelola dihapus."));
    m_runner->setFailureText(QStringLiteral("Gagal menghapus pengelola."));
    // m_target is only set for removals, and removing() shows it only while the runner is busy.
    m_target = userId;
    return send(QStringLiteral("remove"), QStringLiteral("DELETE"), ownersPath(userId), {});
}

bool OwnersModel::send(const QString& action, const QString& method, const QString& path, const QVariant& body)
{
    m_runner->setCache(cache());
    m_runner->setInvalidateKeys(keysAfterOwnerChange());
    // The action is recorded before run, so both the succeeded handler and adding() can see it.
    m_action = action;
    // If the run does not start, busyChanged is not emitted. m_action still holds the new value,
    // but adding() and removing() also check busy, so nothing shows.
    if (!m_runner->run(method, path, body))
        return false;
    emit busyChanged();
    return true;
}

} // namespace lumora::console
