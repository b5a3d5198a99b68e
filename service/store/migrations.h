#pragma once

#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

namespace lumora::service {

// One step of the schema. Versions start at 1 and rise by one; an applied step
// is never edited, later areas append new steps (see service/README.md).
struct Migration
{
    int version;
    std::string name;
    std::string sql;
};

// Every step of the service's schema, in order (store/schema.cpp).
const std::vector<Migration>& schemaMigrations();

// Applies each step newer than the database, each in its own transaction, and
// records it in schema_migrations. Refuses a list with gaps and a database
// written by a newer build (std::runtime_error). Returns the resulting version.
int migrate(SQLite::Database& db, const std::vector<Migration>& migrations);

int schemaVersion(SQLite::Database& db);

} // namespace lumora::service
