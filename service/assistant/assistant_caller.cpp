/*
 * Turns an assistant token into a caller, scoped to that token's organization, only when
 * tokens::findActive finds it active.
 */
#include "service/assistant/assistant_caller.h"

namespace lumora::service::assistant {

std::optional<AssistantCaller> AssistantCaller::resolve(Connection& db, const std::string& token)
{
    auto holder = tokens::findActive(db, token);
    if (!holder)
        return std::nullopt;
    return AssistantCaller(std::move(*holder));
}

} // namespace lumora::service::assistant
