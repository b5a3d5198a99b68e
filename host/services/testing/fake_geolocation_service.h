/*
 * Test double for the position backend: every call is appended to calls and answered synchronously
 * from the public fields, which tests set beforehand.
 */
#pragma once

#include "host/services/geolocation_service.h"

#include <QStringList>

namespace lumora::testing {

// A phone position backend with fixed answers that records its calls.
class FakeGeolocationService : public GeolocationService
{
public:
    QString permission = QStringLiteral("granted");
    QString requestAnswer = QStringLiteral("granted");
    // A fixed position by default; setting it to std::nullopt makes getCurrentPosition answer with
    // no position.
    std::optional<Position> position = Position{-6.2, 106.8, 12};
    QStringList calls;
    PositionOptions lastOptions;

    bool available() const override { return true; }
    void checkPermissions(std::function<void(const QString&)> done) override
    {
        calls << QStringLiteral("check");
        done(permission);
    }
    void requestPermissions(std::function<void(const QString&)> done) override
    {
        calls << QStringLiteral("request");
        done(requestAnswer);
    }
    void getCurrentPosition(const PositionOptions& options,
                            std::function<void(std::optional<Position>)> done) override
    {
        calls << QStringLiteral("position");
        // Kept so tests can check the options a reader asked for.
        lastOptions = options;
        done(position);
    }
};

} // namespace lumora::testing
