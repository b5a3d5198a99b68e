#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

namespace lumora::camera {

// A live camera: frames arrive as images; a source that cannot start says
// why. The desktop one runs on Qt Multimedia; tests put a fake in its place.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    enum class Failure { PermissionDenied, Unavailable };
    Q_ENUM(Failure)

    using QObject::QObject;

    // `facing` "user" (front) or "environment" (back) is a preference: a
    // device without such a camera uses any.
    virtual void start(const QString& facing) = 0;
    // Stops every track; no frame arrives after it.
    virtual void stop() = 0;
    // The video's size as the device reports it (empty when unknown).
    virtual QSize videoSize() const = 0;

signals:
    void frameArrived(const QImage& frame);
    void failed(lumora::camera::FrameSource::Failure failure);
};

using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;

// The camera the element opens: Qt Multimedia's unless a test installed its
// own factory (an empty factory puts the default back).
std::unique_ptr<FrameSource> createFrameSource();
void setFrameSourceFactory(FrameSourceFactory factory);

} // namespace lumora::camera
