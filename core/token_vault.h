#pragma once

#include "core/token_store.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace lumora {

// Where the token record lives. Internal to the token store.
class TokenVault
{
public:
    enum class ReadStatus { Found, NotFound, Failed };
    using ReadDone = std::function<void(ReadStatus, const QByteArray&)>;

    virtual ~TokenVault() = default;
    virtual TokenStore::Backend backend() const = 0;
    virtual void read(ReadDone done) = 0;
    virtual void write(const QByteArray& record) = 0;
};

class MemoryVault : public TokenVault
{
public:
    TokenStore::Backend backend() const override { return TokenStore::Backend::Memory; }
    void read(ReadDone done) override { done(ReadStatus::NotFound, {}); }
    void write(const QByteArray&) override {}
};

// A file only its owner can read or write (0600, in a 0700 folder).
class FileVault : public TokenVault
{
public:
    explicit FileVault(const QString& path);
    TokenStore::Backend backend() const override { return TokenStore::Backend::File; }
    void read(ReadDone done) override;
    void write(const QByteArray& record) override;
    void remove();
    bool exists() const;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// The OS credential store; when none answers (headless machines), the file.
class KeychainVault : public TokenVault
{
public:
    KeychainVault(const QString& service, const QString& fallbackPath);
    ~KeychainVault() override;
    TokenStore::Backend backend() const override;
    void read(ReadDone done) override;
    void write(const QByteArray& record) override;

private:
    void useFile(const QString& reason);
    void writeNext();

    QString m_service;
    FileVault m_file;
    bool m_onFile = false;
    bool m_writing = false;
    std::optional<QByteArray> m_pending;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace lumora
