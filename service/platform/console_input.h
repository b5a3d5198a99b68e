#pragma once

#include "service/http/request_context.h"
#include "service/platform/console_log.h"

#include <optional>
#include <string>

// The console's query parameters, checked: a malformed range or filter is
// refused with 400 and an Indonesian text, never read as something else.
namespace lumora::service::platform {

// "range": 7, 30 or 90 days; 30 when not sent.
int rangeParam(const RequestContext& ctx);

// The activity filters: `action` (a group prefix), `q` (at most 80
// characters, trimmed), `target`, `targetId`, `before`, `limit` (1-100, 50).
ActivityFilter activityFilter(const RequestContext& ctx);

// A search text `q`: trimmed, at most 80 characters; none when empty.
std::optional<std::string> searchText(const RequestContext& ctx);

} // namespace lumora::service::platform
