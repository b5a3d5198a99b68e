#pragma once

#include <mutex>
#include <string>

#include <SQLiteCpp/Database.h>

namespace lumora::service {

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
        Handle(std::mutex& mutex, SQLite::Database& db) : m_lock(mutex), m_db(&db) {}
        SQLite::Database& operator*() const { return *m_db; }
        SQLite::Database* operator->() const { return m_db; }

    private:
        std::unique_lock<std::mutex> m_lock;
        SQLite::Database* m_db;
    };

    Handle lock() { return Handle(m_mutex, m_db); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::mutex m_mutex;
    SQLite::Database m_db;
};

} // namespace lumora::service
