#include "service/store/migrations.h"

#include <stdexcept>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>


namespace lumora::service {

namespace {

void checkOrder(const std::vector<Migration>& migrations)
{
    int expected = 1;
    for (const auto& m : migrations) {
        // The list must run exactly 1, 2, 3 and so on, so a gap or a duplicate throws
        // std::logic_error before anything is written.
        if (m.version != expected)
            throw std::logic_error("schema step " + m.name + " has version " +
                                   std::to_string(m.version) + ", expected " +
                                   std::to_string(expected));
        ++expected;
    }
}

} // namespace

int schemaVersion(SQLite::Database& db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}

int migrate(SQLite::Database& db, const std::vector<Migration>& migrations)
{
    checkOrder(migrations);
    db.exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
            " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
    const int current = schemaVersion(db);
    const int known = static_cast<int>(migrations.size());
    // For example, a database at version 17 opened with a list of 16 steps is refused, which
    // leaves its tables untouched.
    if (current > known)
        throw std::runtime_error("database schema version " + std::to_string(current) +
                                 " is newer than this build knows (" + std::to_string(known) +
                                 ")");
    for (const auto& m : migrations) {
        if (m.version <= current)
            continue;
        // IMMEDIATE takes the write lock at the start. If the step's SQL or its record throws, the
        // transaction rolls back on destruction, so the tables, the record row and user_version
        // stay at the previous step together.
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        db.exec(m.sql);
        SQLite::Statement record(db, "INSERT INTO schema_migrations (version, name, applied_at) "
                                     "VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))");
        record.bind(1, m.version);
        record.bind(2, m.name);
        record.exec();
        db.exec("PRAGMA user_version = " + std::to_string(m.version));
        tx.commit();
    }
    return schemaVersion(db);
}

} // namespace lumora::service
