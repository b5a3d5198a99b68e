#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lumora {

struct PositionOptions
{
    bool enableHighAccuracy = true;
    int timeoutMs = 10'000;
    int maximumAgeMs = 0;
};

struct Position
{
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0; // metres
};

// The geolocation service of the host. Permission states are "granted",
// "denied", "prompt" or "prompt-with-rationale"; empty means the command failed.
class GeolocationService
{
public:
    virtual ~GeolocationService() = default;
    virtual bool available() const = 0;
    virtual void checkPermissions(std::function<void(const QString& location)> done) = 0;
    virtual void requestPermissions(std::function<void(const QString& location)> done) = 0;
    // nullopt when no position could be read.
    virtual void getCurrentPosition(const PositionOptions& options,
                                    std::function<void(std::optional<Position>)> done) = 0;
};

// Desktop builds read no position: everything reports "not available".
class DesktopGeolocationService : public GeolocationService
{
public:
    bool available() const override { return false; }
    void checkPermissions(std::function<void(const QString&)> done) override { done({}); }
    void requestPermissions(std::function<void(const QString&)> done) override { done({}); }
    void getCurrentPosition(const PositionOptions&,
                            std::function<void(std::optional<Position>)> done) override
    {
        done(std::nullopt);
    }
};

} // namespace lumora
