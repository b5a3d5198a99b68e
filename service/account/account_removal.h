#pragma once

#include "service/store/database.h"

#include <cstdint>
#include <string>
#include <vector>

// A person removing his own login: his sessions, login, memberships and
// photo go; the businesses keep their records, his employee rows switched
// off.
namespace lumora::service::account_removal {

// Names of the businesses the person is the only active owner of: removing
// him would leave them without anyone who can run them.
std::vector<std::string> soleOwnerOf(Connection& db, const std::string& userId);

// Runs inside the caller's transaction.
void removeLogin(Connection& db, const std::string& userId, std::int64_t now);

} // namespace lumora::service::account_removal
