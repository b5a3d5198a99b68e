/*
 * Keeps the bearer token in memory and writes every change through a vault chosen once at
 * construction: memory, an owner-only file, or the credential store with that file as fallback.
 * load() reads the stored record once, and finishLoad() adopts it unless setToken ran first.
 * waitForTokenStore lets start-up code go on after loading or a timeout. A failed read swaps in a
 * memory vault, so later writes are not stored.
 */
#include "core/token_store.h"

#include "core/token_vault.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

namespace lumora {

namespace {

TokenStore::Backend backendFromEnvironment()
{
    // The value is trimmed and lowercased first, so " File " means file; unset or unknown values
    // pick the keychain.
    const QByteArray name = qgetenv("LUMORA_TOKEN_STORE").trimmed().toLower();
    if (name == "file")
        return TokenStore::Backend::File;
    if (name == "memory")
        return TokenStore::Backend::Memory;
    return TokenStore::Backend::Keychain;
}

} // namespace

TokenStore::TokenStore(QObject* parent) : TokenStore(Options{}, parent) {}

TokenStore::TokenStore(Options options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
    // Resolved before any vault is built, because both the file and keychain vaults take
    // filePath().
    if (m_options.folder.isEmpty())
        m_options.folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    Backend backend = m_options.backend;
    if (backend == Backend::Auto)
        backend = backendFromEnvironment();
    switch (backend) {
    case Backend::Memory:
        m_vault = std::make_unique<MemoryVault>();
        break;
    case Backend::File:
        m_vault = std::make_unique<FileVault>(filePath());
        break;
    // Keychain, and Auto once resolved to it, use the credential store with the same file as
    // fallback.
    default:
        m_vault = std::make_unique<KeychainVault>(m_options.keychainService, filePath());
        break;
    }
}

TokenStore::~TokenStore() = default;

QString TokenStore::filePath() const
{
    return QDir(m_options.folder).filePath(QString::fromLatin1(StorageKey));
}

TokenStore::Backend TokenStore::activeBackend() const
{
    return m_vault->backend();
}

QByteArray TokenStore::record(const QString& token)
{
    QJsonObject state;
    // An empty token is written as JSON null, which parseRecord reads back as an empty string, so
    // a cleared session reloads as signed out.
    state.insert(QStringLiteral("token"), token.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(token));
    QJsonObject root;
    root.insert(QStringLiteral("state"), state);
    root.insert(QStringLiteral("version"), 0);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<QString> TokenStore::parseRecord(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    // Another numeric version is a record this build does not understand; a
    // record without a numeric version is read as it is.
    const QJsonValue version = root.value(QLatin1String("version"));
    if (version.isDouble() && version.toDouble() != 0)
        return std::nullopt;
    const QJsonValue token = root.value(QLatin1String("state")).toObject().value(QLatin1String("token"));
    // A usable record whose token is missing or not a string gives an empty string, not nullopt.
    return token.isString() ? token.toString() : QString();
}

void TokenStore::load()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    // The vault may answer after the store is destroyed; the guarded pointer turns that late
    // callback into a no-op.
    const QPointer<TokenStore> self(this);
    m_vault->read([self](TokenVault::ReadStatus status, const QByteArray& bytes) {
        if (!self)
            return;
        if (status == TokenVault::ReadStatus::Failed) {
            // Unreadable storage: keep the session in memory only.
            self->m_vault = std::make_unique<MemoryVault>();
            self->finishLoad(std::nullopt);
        } else {
            self->finishLoad(status == TokenVault::ReadStatus::Found ? std::optional(bytes) : std::nullopt);
        }
    });
}

void TokenStore::finishLoad(const std::optional<QByteArray>& stored)
{
    m_loading = false;
    // A token set meanwhile (start-up link, sign-in) is newer than the record.
    if (!m_changedWhileLoading && stored) {
        const std::optional<QString> token = parseRecord(*stored);
        if (token && *token != m_token) {
            m_token = *token;
            emit tokenChanged();
        }
    }
    m_loaded = true;
    emit loadedChanged();
}

void TokenStore::setToken(const QString& token)
{
    // Set even when the token is unchanged, so any call before loading, even clear() on an empty
    // store, makes the stored record lose.
    if (!m_loaded)
        m_changedWhileLoading = true;
    if (token == m_token)
        return;
    m_token = token;
    persist();
    emit tokenChanged();
}

void TokenStore::clear()
{
    setToken(QString());
}

void TokenStore::persist()
{
    m_vault->write(record(m_token));
}

void TokenStore::waitForTokenStore(QObject* context, std::function<void()> ready, int timeoutMs)
{
    // The shared flag lets whichever of the signal or the timer comes first run ready, and turns
    // the other into a no-op.
    auto fired = std::make_shared<bool>(false);
    auto fire = [fired, ready]() {
        if (*fired)
            return;
        *fired = true;
        ready();
    };
    // Both callbacks are tied to this object, so they are dropped if it is destroyed first.
    QObject* target = context ? context : this;
    if (m_loaded) {
        // Deferred through the event loop, so ready never runs inside this call.
        QTimer::singleShot(0, target, fire);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &TokenStore::loadedChanged, target, [fire, connection]() {
        QObject::disconnect(*connection);
        fire();
    });
    // This timer is not cancelled when loading wins; it still fires and finds the flag set.
    QTimer::singleShot(timeoutMs, target, [fire, connection]() {
        QObject::disconnect(*connection);
        fire();
    });
}

} // namespace lumora
