#pragma once

#include <cstdint>

namespace lumora::service {

// Milliseconds since the Unix epoch. Expiry and rate windows read time only
// through a Clock, so tests can move time forward instead of waiting.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

class SystemClock final : public Clock
{
public:
    std::int64_t nowMs() const override;
};

} // namespace lumora::service
