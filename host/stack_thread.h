#pragma once

#include <cstddef>
#include <functional>

namespace lumora {

inline constexpr std::size_t kConfigStackBytes = std::size_t(8) * 1024 * 1024;

// Runs `task` on a new thread with a stack of `stackBytes` and waits for it to
// finish, so nothing runs beside it. Returns false, without running the task,
// when no such thread can be created. An exception thrown by the task is
// rethrown here, on the caller's thread.
bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& task);

} // namespace lumora
