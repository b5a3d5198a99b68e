#pragma once

#include "service/app/services.h"

namespace lumora::service {

class Router;

// Jobs: the list, one job, recording, changes and decisions, receipt photos,
// the jobs setting and the assignee choices (README.md beside this file).
void registerJobRoutes(Router& router, Services& services);

} // namespace lumora::service
