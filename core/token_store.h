#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class TokenVault;

// The bearer token, the only session state kept across restarts. It is
// stored as the record {"state": {"token": ...}, "version": 0} under
// "lumora.auth": in the OS credential store when there is one, otherwise in
// a file that only the owner can read.
class TokenStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString token READ token NOTIFY tokenChanged)
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY tokenChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    enum class Backend {
        Auto,     // environment LUMORA_TOKEN_STORE (keychain|file|memory), else keychain
        Keychain, // falls back to File when no credential store answers
        File,
        Memory,
    };
    Q_ENUM(Backend)

    struct Options
    {
        Backend backend = Backend::Auto;
        // Folder of the fallback file; empty: the application's data folder.
        QString folder;
        QString keychainService = QStringLiteral("lumora");
    };

    static constexpr const char* StorageKey = "lumora.auth";
    static constexpr int WaitMs = 400;

    explicit TokenStore(QObject* parent = nullptr);
    explicit TokenStore(Options options, QObject* parent = nullptr);
    ~TokenStore() override;

    // Starts reading the stored record (synchronous for the file backend,
    // asynchronous for the credential store). Call once.
    void load();
    bool isLoaded() const { return m_loaded; }

    QString token() const { return m_token; }
    bool hasToken() const { return !m_token.isEmpty(); }
    void setToken(const QString& token);
    void clear();

    // Runs ready once the store has loaded, or after timeoutMs, whichever
    // comes first; at once (still asynchronously) when already loaded.
    void waitForTokenStore(QObject* context, std::function<void()> ready, int timeoutMs = WaitMs);

    // Which backend ended up holding the token (Keychain may become File).
    Backend activeBackend() const;
    // Path of the fallback file (whether or not it is in use).
    QString filePath() const;

    // The stored record form. parseRecord gives the token of a usable record
    // (nullopt: ignore the record, e.g. another version or not JSON).
    static QByteArray record(const QString& token);
    static std::optional<QString> parseRecord(const QByteArray& bytes);

signals:
    void tokenChanged();
    void loadedChanged();

private:
    void finishLoad(const std::optional<QByteArray>& stored);
    void persist();

    Options m_options;
    std::unique_ptr<TokenVault> m_vault;
    QString m_token;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_changedWhileLoading = false; // set before the record was read
};

} // namespace lumora
