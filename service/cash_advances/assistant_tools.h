#pragma once

namespace lumora::service::assistant {
class ToolRegistry;
}

namespace lumora::service::cash_advances {

// outstanding_cash_advances: what employees still owe.
void registerAssistantTools(assistant::ToolRegistry& tools);

} // namespace lumora::service::cash_advances
