/*
 * Drives the assistant token screen: a query observer holds the token list, and two mutation
 * runners create and revoke tokens, each invalidating that list. readTokens turns each list change
 * into rows for QML. create hides any shown secret before posting and keeps the new one from the
 * response. The list is observed only for users allowed the assistant, and copies count as done
 * only after reading the clipboard back.
 */
#include "features/account/assistant_model.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/clock.h"
#include "core/mutation_runner.h"
#include "core/permissions.h"
#include "core/query_observer.h"
#include "features/account/account_queries.h"
#include "features/account/account_rules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>

#ifndef LUMORA_ACCOUNT_DEFAULT_API_URL
// The built-in base used when the client has no http(s) base URL; a build can define its own.
#define LUMORA_ACCOUNT_DEFAULT_API_URL "http://127.0.0.1:8787"
#endif

namespace lumora::account {

AssistantModel::AssistantModel(QObject* parent)
    : ScreenModel(parent), m_list(new QueryObserver(this)), m_create(new MutationRunner(this)),
      m_revoke(new MutationRunner(this))
{
    connect(m_list, &QueryObserver::changed, this, &AssistantModel::readTokens);
    setLoadQuery(m_list, QStringLiteral("Gagal memuat token."));

    // Both runners share invalidation, the busy signal and the failure path; only texts and
    // success handlers differ.
    for (MutationRunner* runner : {m_create, m_revoke}) {
        runner->setInvalidateKeys({tokensQuery().key});
        connect(runner, &MutationRunner::busyChanged, this, &AssistantModel::busyChanged);
        connect(runner, &MutationRunner::failed, this,
                [this](const QString& text, const QVariantMap&) { changeFailed(text); });
    }
    m_create->setSuccessText(QStringLiteral("Token dibuat. Salin sekarang — tidak tampil lagi."));
    m_create->setFailureText(QStringLiteral("Gagal membuat token."));
    m_revoke->setSuccessText(QStringLiteral("Token dicabut."));
    m_revoke->setFailureText(QStringLiteral("Gagal mencabut token."));
    connect(m_create, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        // The secret comes only from this response and stays until the next create clears it.
        m_createdToken = data.toMap().value(QStringLiteral("token")).toString();
        emit createdTokenChanged();
        changeSucceeded(text);
        emit created();
    });
    connect(m_revoke, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit revoked();
    });
    setCore(ClientCore::instance());
}

void AssistantModel::onUserChanged()
{
    m_create->setCache(cache());
    m_revoke->setCache(cache());
    const bool allowed = permissions::canUseAssistant(user());
    // Users without assistant permission observe an empty spec instead of the token list.
    observe(*m_list, allowed ? tokensQuery() : QuerySpec());
}

void AssistantModel::readTokens()
{
    const QDateTime now = Clock::current()->now();
    const QString zone = organizationZone();
    QVariantList rows;
    // Without data an empty value is passed, which gives no rows and clears the list.
    for (const QJsonValue& value : activeTokens(m_list->hasData() ? QJsonValue::fromVariant(m_list->data())
                                                                  : QJsonValue())) {
        const QJsonObject t = value.toObject();
        const QString prefix = t.value(QLatin1String("prefix")).toString();
        const QString used = lastUseText(t.value(QLatin1String("lastUsedAt")), now, zone);
        rows.append(QVariantMap{
            {QStringLiteral("id"), t.value(QLatin1String("id")).toString()},
            {QStringLiteral("name"), t.value(QLatin1String("name")).toString()},
            {QStringLiteral("line"), prefix + QStringLiteral(" · ") + used},
            {QStringLiteral("accessibleLine"),
             QStringLiteral("Awalan ") + prefix + QStringLiteral(", Terakhir dipakai ") + used},
        });
    }
    // Rows include relative times, so a refresh after time passes can change them even with the
    // same tokens.
    if (rows == m_tokens)
        return;
    m_tokens = rows;
    emit tokensChanged();
}

QString AssistantModel::address() const
{
    const ApiClient* api = core() ? core()->api() : nullptr;
    return assistantAddress(api ? api->baseUrl() : QString(),
                            QStringLiteral(LUMORA_ACCOUNT_DEFAULT_API_URL));
}

QString AssistantModel::shownAddress() const
{
    return withoutScheme(address());
}

QString AssistantModel::countText() const
{
    return tokenCountText(activeCount());
}

bool AssistantModel::atLimit() const
{
    return activeCount() >= kTokenLimit;
}

bool AssistantModel::creating() const
{
    return m_create->busy();
}

bool AssistantModel::revoking() const
{
    return m_revoke->busy();
}

bool AssistantModel::canCreate(const QString& typed) const
{
    // A create is refused until the list has its first answer.
    return !creating() && !atLimit() && m_list->hasData() && tokenNameAccepted(typed);
}

bool AssistantModel::create(const QString& typed)
{
    if (!canCreate(typed))
        return false;
    // A new request hides the previous token: one card, one secret.
    if (!m_createdToken.isEmpty()) {
        m_createdToken.clear();
        emit createdTokenChanged();
    }
    // The posted name is the trimmed field or the default, the same name tokenNameAccepted
    // checked.
    return m_create->run(QStringLiteral("POST"), tokensPath(),
                         QVariantMap{{QStringLiteral("name"), tokenNameOf(typed)}});
}

bool AssistantModel::revoke(const QString& id)
{
    // Unlike create, no local checks are made before the request.
    return m_revoke->run(QStringLiteral("DELETE"), tokenPath(id));
}

void AssistantModel::copy(const QString& text, const QString& done)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty text, such as copyToken with no secret shown, is reported as a failure.
    if (!clipboard || text.isEmpty()) {
        changeFailed(QStringLiteral("Tidak bisa menyalin."));
        return;
    }
    clipboard->setText(text);
    // Reading back catches a clipboard that did not take the text.
    if (clipboard->text() != text) {
        changeFailed(QStringLiteral("Tidak bisa menyalin."));
        return;
    }
    changeSucceeded(done);
}

void AssistantModel::copyAddress()
{
    copy(address(), QStringLiteral("Alamat disalin."));
}

void AssistantModel::copyToken()
{
    copy(m_createdToken, QStringLiteral("Token disalin."));
}

} // namespace lumora::account
