/*
 * Opens a device camera with Qt Multimedia and hands each frame on as a QImage through
 * frameArrived, while createFrameSource builds this source unless setFrameSourceFactory has
 * installed another factory. start tears down any earlier session, picks a camera, prefers a
 * 1280×720 format and wires camera, sink and capture session together. stop releases them. A
 * camera error, or having no camera at all, is reported as failed(Unavailable).
 */
#include "ui/common/camera/multimedia_frame_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace lumora::camera {

namespace {
// Empty until setFrameSourceFactory installs one; while it is empty, createFrameSource falls back
// to the Qt Multimedia source.
FrameSourceFactory g_factory;
}

std::unique_ptr<FrameSource> createFrameSource()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<MultimediaFrameSource>();
}

// Passing an empty function restores the default source for later calls; sources already returned
// keep working as they are.
void setFrameSourceFactory(FrameSourceFactory factory)
{
    g_factory = std::move(factory);
}

MultimediaFrameSource::MultimediaFrameSource(QObject* parent) : FrameSource(parent) {}

MultimediaFrameSource::~MultimediaFrameSource()
{
    // Goes through stop so the session is dropped before the camera and sink it points at; the
    // members' own destruction order would destroy the camera and sink first.
    stop();
}

void MultimediaFrameSource::start(const QString& facing)
{
    // Starting again, even with another facing, replaces the whole session rather than switching
    // the camera in place.
    stop();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty()) {
        // Reported on the next turn, as a real device would, so the element
        // has finished opening before it hears of the failure.
        QMetaObject::invokeMethod(this, [this] { emit failed(Failure::Unavailable); },
                                  Qt::QueuedConnection);
        return;
    }
    // Any facing text other than "environment" asks for the front camera.
    const auto wanted = facing == u"environment" ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
    QCameraDevice device = devices.first();
    for (const QCameraDevice& candidate : devices) {
        if (candidate.position() == wanted) {
            device = candidate;
            break;
        }
    }
    m_camera = std::make_unique<QCamera>(device);
    // 1280 × 720 when the device offers it; otherwise its default.
    for (const QCameraFormat& format : device.videoFormats()) {
        if (format.resolution() == QSize(1280, 720)) {
            m_camera->setCameraFormat(format);
            break;
        }
    }
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The latest frame's size is kept for videoSize even when converting that frame to an image
    // fails.
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid())
            return;
        m_size = frame.size();
        const QImage image = frame.toImage();
        if (!image.isNull())
            emit frameArrived(image);
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString&) {
                // Every camera error is reported the same way; the error text is dropped.
                if (error != QCamera::NoError)
                    emit failed(Failure::Unavailable);
            });
    m_camera->start();
}

void MultimediaFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session goes first because it holds pointers to the camera and the sink.
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
}

} // namespace lumora::camera
