#pragma once

#include "service/assistant/tool_registry.h"

namespace lumora::service {

class Router;

namespace assistant {

// POST /mcp: the assistant endpoint, answering with the given tools; and the
// token management under /api/mcp/tokens.
void registerAssistantRoutes(Router& router, ToolRegistry tools);

} // namespace assistant
} // namespace lumora::service
