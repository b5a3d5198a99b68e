#pragma once

#include "core/api_result.h"

namespace lumora {

// A 4xx answer nearly always comes back the same on a second try, so waiting
// the full pause before the one retry only holds the screen on its skeleton.
// The retry itself stays; it just runs almost at once. No answer at all or a
// 5xx keeps the longer pause, which gives a busy or restarting service room.
inline constexpr int kClientErrorRetryDelayMs = 100;

// How long a failed fetch waits before its retry, given the cache's pause.
int retryDelayMs(const ApiResult& failure, int pauseMs);

} // namespace lumora
