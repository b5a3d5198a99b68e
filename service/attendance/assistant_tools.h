#pragma once

namespace lumora::service::assistant {
class ToolRegistry;
}

namespace lumora::service::attendance {

// attendance_today: who clocked in, late or not, and who has not yet.
void registerAssistantTools(assistant::ToolRegistry& tools);

} // namespace lumora::service::attendance
