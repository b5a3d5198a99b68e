#include "service/store/database.h"

#include <filesystem>

namespace lumora::service {

namespace {

std::string ensureParentFolder(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    return path;
}

} // namespace

SQLite::Statement& Connection::prepare(const std::string& sql)
{
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(*this, sql);
    else {
        slot->tryReset();
        slot->clearBindings();
    }
    m_handedOut.push_back(slot.get());
    return *slot;
}

void Connection::resetPrepared()
{
    // A failed step was reported where it ran; the reset only repeats it.
    for (auto* statement : m_handedOut)
        statement->tryReset();
    m_handedOut.clear();
}

Database::Database(const std::string& path)
    : m_path(path),
      m_db(ensureParentFolder(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX)
{
    m_db.setBusyTimeout(5000);
    m_db.exec("PRAGMA journal_mode = WAL");
    // WAL with NORMAL sync keeps every commit atomic and durable across a crash
    // of the service; only a power loss may drop the last commits.
    m_db.exec("PRAGMA synchronous = NORMAL");
    m_db.exec("PRAGMA foreign_keys = ON");
    // One connection serves every request: a page cache that holds the busy
    // tables (attendance lists read hundreds of rows) and reads through a
    // memory map spare the per-page read calls.
    m_db.exec("PRAGMA cache_size = -32768");
    m_db.exec("PRAGMA mmap_size = 268435456");
}

} // namespace lumora::service
