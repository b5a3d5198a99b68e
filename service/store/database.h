#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace lumora::service {

// The service's SQLite connection with a cache of prepared statements:
// preparing (parsing and planning) costs more than running the small
// queries of a request, so hot paths ask prepare() instead of building a
// SQLite::Statement each time. Used only while a Database::Handle is held.
class Connection : public SQLite::Database
{
public:
    using SQLite::Database::Database;

    // The statement for this SQL text, reset and with bindings cleared. It stays
    // valid until the Handle is released; do not use one statement for two
    // iterations at once.
    SQLite::Statement& prepare(const std::string& sql);
    // Resets every statement handed out, so none keeps a read snapshot open
    // (which would keep the WAL from being checkpointed).
    void resetPrepared();

private:
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> m_statements;
    std::vector<SQLite::Statement*> m_handedOut;
};

// The service's one SQLite file, opened in WAL mode. Request handlers run on
// a thread pool; a transaction on a shared connection must not interleave with
// another thread's statements, so every unit of work holds the lock of a Handle.
class Database
{
public:
    explicit Database(const std::string& path);

    class Handle
    {
    public:
        Handle(std::mutex& mutex, Connection& db) : m_lock(mutex), m_db(&db) {}
        ~Handle()
        {
            if (m_lock.owns_lock())
                m_db->resetPrepared();
        }
        Handle(Handle&&) = default;
        Connection& operator*() const { return *m_db; }
        Connection* operator->() const { return m_db; }

    private:
        std::unique_lock<std::mutex> m_lock;
        Connection* m_db;
    };

    Handle lock() { return Handle(m_mutex, m_db); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::mutex m_mutex;
    Connection m_db;
};

} // namespace lumora::service
