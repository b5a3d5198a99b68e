#pragma once

#include "ui/common/camera/frame_source.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace lumora::camera {

// The device camera through Qt Multimedia: the camera facing the requested
// way, else any. A machine without a camera fails at once as unavailable.
class MultimediaFrameSource : public FrameSource
{
    Q_OBJECT

public:
    explicit MultimediaFrameSource(QObject* parent = nullptr);
    ~MultimediaFrameSource() override;

    void start(const QString& facing) override;
    void stop() override;
    QSize videoSize() const override { return m_size; }

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    QSize m_size;
};

} // namespace lumora::camera
