#pragma once

namespace lumora::service::assistant {
class ToolRegistry;
}

namespace lumora::service::payroll {

// payroll_periods: the months of pay with their status and totals.
void registerAssistantTools(assistant::ToolRegistry& tools);

} // namespace lumora::service::payroll
