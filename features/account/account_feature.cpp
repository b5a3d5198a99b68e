/*
 * Registers a prefetch for the assistant route that loads the token list only for users allowed to
 * use the assistant, and nothing for others.
 */
#include "features/account/account_feature.h"

#include "core/permissions.h"
#include "features/account/account_queries.h"
#include "ui/shell/feature_registry.h"

namespace lumora::account {

void registerAccount(shell::FeatureRegistry& registry)
{
    registry.addPrefetch(kAssistantAddress, [](const CurrentUser& user, const shell::RouteMatch&) {
        return permissions::canUseAssistant(user) ? QList<QuerySpec>{tokensQuery()}
                                                  : QList<QuerySpec>();
    });
}

} // namespace lumora::account
