/*
 * Compares a typed bootstrap secret with the configured one and, separately, promotes the caller
 * to operator inside a logged transaction.
 */
#include "service/platform/bootstrap.h"

#include "service/http/api_error.h"
#include "service/platform/console_log.h"
#include "service/platform/operators.h"
#include "service/store/values.h"

#include <sodium.h>

namespace lumora::service::platform {

bool bootstrapSecretMatches(const std::string& configured, const std::string& typed)
{
    if (configured.empty())
        return false;
    // Digesting gives both sides the same fixed length, so sodium_memcmp always compares buffers
    // of equal size.
    const std::string expected = sha256Hex(configured);
    const std::string given = sha256Hex(typed);
    return sodium_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

void BootstrapClaim::claim(Connection& db, const users::User& caller, std::int64_t now)
{
    const PlatformScope scope{PlatformScope::Key()};
    const Actor actor{caller.id, caller.displayName.empty() ? caller.name : caller.displayName,
                      caller.email};
    // The checks run inside applyLogged's transaction, so operatorCount cannot miss an operator
    // made by a concurrent claim before this one commits. Any refusal rolls the whole claim back.
    applyLogged(db, scope, actor, now, [&](Connection& c) -> ConsoleAction {
        if (caller.platformOwner)
            throw conflict("ALREADY_OPERATOR", "Kamu sudah pengelola layanan.");
        if (operatorCount(c, scope) > 0)
            throw conflict("BOOTSTRAP_USED",
                           "Pengelola layanan sudah ada. Minta pengelola layanan menambahkanmu.");
        if (belongsToAnOrganization(c, scope, caller.id))
            throw conflict("HAS_ORGANIZATION",
                           "Hanya akun tanpa usaha yang bisa jadi pengelola layanan.");
        setOperator(c, scope, caller.id, true);
        return {"owner.bootstrap", "owner", caller.id, actor.name, nullptr};
    });
}

} // namespace lumora::service::platform
