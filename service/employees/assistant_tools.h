#pragma once

namespace lumora::service::assistant {
class ToolRegistry;
}

namespace lumora::service::employees {

// list_employees: the team as an assistant may read it.
void registerAssistantTools(assistant::ToolRegistry& tools);

} // namespace lumora::service::employees
