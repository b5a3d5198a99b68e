/*
 * Caps the retry pause at 100 ms only for a 4xx API error; e.g. with a pause of 1000, a 404 waits
 * 100 and a 503 waits 1000.
 */
#include "core/retry_delay.h"

#include <algorithm>

namespace lumora {

int retryDelayMs(const ApiResult& failure, int pauseMs)
{
    const bool clientError = failure.isApiError() && failure.status >= 400 && failure.status < 500;
    return clientError ? std::min(pauseMs, kClientErrorRetryDelayMs) : pauseMs;
}

} // namespace lumora
