/*
 * Claims the console for its first operator by posting the typed secret. On success the session
 * forgets and re-fetches the current user, with m_reloading keeping busy true until that reload's
 * callback runs; only then does the model report success, navigate to the overview and emit
 * claimed. Without a session it navigates straight away.
 */
#include "features/console/bootstrap_model.h"

#include "core/mutation_runner.h"
#include "core/session.h"
#include "features/console/console_navigation.h"
#include "features/console/users_queries.h"

namespace lumora::console {

BootstrapModel::BootstrapModel(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    m_runner->setSuccessText(QStringLiteral("Pengelola layanan dibuat."));
    m_runner->setFailureText(QStringLiteral("Gagal menjadikan pengelola."));
    connect(m_runner, &MutationRunner::busyChanged, this, &BootstrapModel::busyChanged);
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        Session* session = core() ? core()->session() : nullptr;
        if (!session) {
            // No session to reload, so success is reported and the console opened at once.
            changeSucceeded(text, kOverviewAddress);
            emit claimed();
            return;
        }
        // The console's guard reads the operator flag from the current user,
        // so it must be the new one before the console opens.
        m_reloading = true;
        emit busyChanged();
        session->forgetMe();
        // The result is not inspected, so the console opens once the reload finishes, whether or
        // not it succeeded.
        session->ensureMe(this, [this, text](const ApiResult&) {
            m_reloading = false;
            emit busyChanged();
            changeSucceeded(text, kOverviewAddress);
            emit claimed();
        });
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setCore(ClientCore::instance());
}

bool BootstrapModel::busy() const
{
    // Busy covers both the request and the user reload, so a second claim cannot start in between.
    return m_runner->busy() || m_reloading;
}

// An empty secret or a running claim disables the button.
bool BootstrapModel::canClaim(const QString& secret) const
{
    return !busy() && !secret.isEmpty();
}

bool BootstrapModel::claim(const QString& secret)
{
    if (!canClaim(secret))
        return false;
    m_runner->setCache(cache());
    m_runner->setInvalidateKeys(keysAfterOwnerChange());
    return m_runner->run(QStringLiteral("POST"), bootstrapPath(), QVariantMap{{QStringLiteral("secret"), secret}});
}

} // namespace lumora::console
