/*
 * Implements the vaults behind TokenStore. FileVault replaces the record atomically through
 * QSaveFile with owner-only permissions. KeychainVault runs QtKeychain jobs and, once the store
 * reports it is unavailable, switches to its FileVault for the rest of its life; a file left from
 * such a time is still read when the store has no entry, and deleted after a successful store
 * write. Writes are serialized through one pending slot, and a shared alive flag keeps finished
 * jobs from touching a destroyed vault.
 */
#include "core/token_vault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <qt6keychain/keychain.h>

#include <cstdio>

namespace lumora {

FileVault::FileVault(const QString& path) : m_path(path) {}

bool FileVault::exists() const
{
    return QFileInfo::exists(m_path);
}

void FileVault::read(ReadDone done)
{
    QFile file(m_path);
    // A missing file is NotFound, not Failed, so TokenStore keeps this vault instead of dropping
    // to memory.
    if (!file.exists()) {
        done(ReadStatus::NotFound, {});
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        done(ReadStatus::Failed, {});
        return;
    }
    done(ReadStatus::Found, file.readAll());
}

void FileVault::write(const QByteArray& record)
{
    const QFileInfo info(m_path);
    QDir dir = info.dir();
    // Permissions are set only on a folder this call created; an existing folder is left as it is.
    if (!dir.exists() && dir.mkpath(QStringLiteral(".")))
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Restrict the temporary file before the token is written into it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return;
    }
    file.write(record);
    // commit replaces the file only when every write succeeded, otherwise the old record stays.
    file.commit();
}

void FileVault::remove()
{
    QFile::remove(m_path);
}

namespace {

bool noCredentialStore(QKeychain::Error error)
{
    // OtherError also counts as no store, so an unexplained failure moves the vault to the file.
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
           || error == QKeychain::OtherError;
}

} // namespace

KeychainVault::KeychainVault(const QString& service, const QString& fallbackPath)
    : m_service(service), m_file(fallbackPath)
{
}

// Running jobs hold copies of this flag; once it is false their finished handlers return at once.
KeychainVault::~KeychainVault()
{
    *m_alive = false;
}

TokenStore::Backend KeychainVault::backend() const
{
    return m_onFile ? TokenStore::Backend::File : TokenStore::Backend::Keychain;
}

void KeychainVault::useFile(const QString& reason)
{
    if (m_onFile)
        return;
    m_onFile = true;
    // Function-static, so the notice prints at most once per process even if several vaults fall
    // back.
    static bool announced = false;
    if (!announced) {
        announced = true;
        std::fprintf(stderr,
                     "lumora: no credential store available (%s); the sign-in token is kept in %s, "
                     "readable only by this user\n",
                     qPrintable(reason), qPrintable(m_file.path()));
    }
}

void KeychainVault::read(ReadDone done)
{
    if (m_onFile) {
        m_file.read(std::move(done));
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(QString::fromLatin1(TokenStore::StorageKey));
    const auto alive = m_alive;
    QObject::connect(job, &QKeychain::Job::finished, [this, alive, done](QKeychain::Job* finished) {
        if (!*alive)
            return;
        auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(finished);
        const QKeychain::Error error = readJob->error();
        if (error == QKeychain::NoError) {
            done(ReadStatus::Found, readJob->textData().toUtf8());
        } else if (error == QKeychain::EntryNotFound) {
            // A token kept while no credential store was reachable.
            if (m_file.exists())
                m_file.read(done);
            else
                done(ReadStatus::NotFound, {});
        } else if (noCredentialStore(error)) {
            // From here m_onFile is set, so later reads and writes go straight to the file.
            useFile(readJob->errorString());
            m_file.read(done);
        } else {
            // Any other error is Failed, which makes TokenStore replace this vault with a memory
            // one.
            done(ReadStatus::Failed, {});
        }
    });
    job->start();
}

void KeychainVault::write(const QByteArray& record)
{
    if (m_onFile) {
        m_file.write(record);
        return;
    }
    // One slot only: a record queued behind a running write is overwritten by a newer one, so only
    // the latest waits.
    m_pending = record;
    if (!m_writing)
        writeNext();
}

// Writes run one after another so that the last change is the one kept.
void KeychainVault::writeNext()
{
    if (!m_pending) {
        m_writing = false;
        return;
    }
    m_writing = true;
    const QByteArray record = *m_pending;
    m_pending.reset();
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(QString::fromLatin1(TokenStore::StorageKey));
    job->setTextData(QString::fromUtf8(record));
    const auto alive = m_alive;
    QObject::connect(job, &QKeychain::Job::finished, [this, alive, record](QKeychain::Job* finished) {
        if (!*alive)
            return;
        const QKeychain::Error error = finished->error();
        if (error == QKeychain::NoError) {
            if (m_file.exists())
                m_file.remove();
        } else if (noCredentialStore(error)) {
            useFile(finished->errorString());
            // A record queued during the failed job is newer than the one that failed, so it is
            // the one written.
            m_file.write(m_pending.value_or(record));
            m_pending.reset();
            m_writing = false;
            return;
        }
        // Other errors drop this record and go on to any pending one.
        writeNext();
    });
    job->start();
}

} // namespace lumora
