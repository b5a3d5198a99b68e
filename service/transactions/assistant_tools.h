#pragma once

namespace lumora::service::assistant {
class ToolRegistry;
}

namespace lumora::service::transactions {

// transactions_summary: the till's figures over a span of days.
void registerAssistantTools(assistant::ToolRegistry& tools);

} // namespace lumora::service::transactions
