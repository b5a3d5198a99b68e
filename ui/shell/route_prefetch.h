#pragma once

#include "core/current_user.h"
#include "core/query_key.h"
#include "ui/shell/route_table.h"

#include <QList>

namespace lumora::shell {

// What entering a route starts fetching, with the keys and requests the
// screens of the route read. A feature may replace a route's list through
// Router::registerPrefetch.
QList<QuerySpec> builtInPrefetches(const CurrentUser& user, const RouteMatch& match);

} // namespace lumora::shell
