#pragma once

namespace lumora::service {

class Router;

namespace assistant {

// GET, POST /api/mcp/tokens and DELETE /api/mcp/tokens/{id}: the owner's
// list, creation (the token shown once) and revocation.
void registerTokenRoutes(Router& router);

} // namespace assistant
} // namespace lumora::service
