#pragma once

#include <string_view>

namespace lumora::service {

class Router;
struct Services;

// GET /unduh/<name>: the update manifest (latest.json) and update packages,
// served from the folder given with --downloads-dir; 404 without one.
void registerDownloadRoutes(Router& router, Services& services);

// A bare file name inside the folder: not empty, no "/", "\\" or "..", no
// control characters and not hidden. Anything else could leave the folder.
bool isSafeDownloadName(std::string_view name);

} // namespace lumora::service
