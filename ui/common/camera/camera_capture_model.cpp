/*
 * Drives the photo element through its states. Opening calls start, which resets every field,
 * builds a FrameSource and arms the single-shot liveness timer. The first frame marks the stream
 * live; a timeout without one either trusts a reported video size or fails into the picker
 * fallback. capture encodes the latest frame into m_jpeg and keeps it as the still; retake clears
 * both, and a picked file replaces them. stateChanged covers the flags and texts, while
 * imageChanged covers what CameraView paints.
 */
#include "ui/common/camera/camera_capture_model.h"

#include "ui/common/camera/photo_encoding.h"

#include <QFile>

namespace lumora::camera {

QString CameraCaptureModel::permissionDeniedText()
{
    return QStringLiteral("Izin kamera ditolak. Aktifkan di pengaturan perangkat, lalu coba lagi.");
}

QString CameraCaptureModel::unavailableText()
{
    return QStringLiteral("Kamera tidak tersedia di perangkat ini.");
}

QString CameraCaptureModel::captureFailedText()
{
    return QStringLiteral("Gagal mengambil foto. Coba lagi.");
}

CameraCaptureModel::CameraCaptureModel(QObject* parent) : QObject(parent)
{
    // Single shot: the timer only bounds the wait for the first frame and is stopped as soon as
    // one arrives.
    m_liveness.setSingleShot(true);
    m_liveness.setInterval(LivenessMs);
    connect(&m_liveness, &QTimer::timeout, this, &CameraCaptureModel::checkLiveness);
}

CameraCaptureModel::~CameraCaptureModel()
{
    // Stops the source on destruction, so no track outlives the model.
    stop();
}

void CameraCaptureModel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    if (open)
        start();
    else
        stop();
    emit openChanged();
}

void CameraCaptureModel::setFacing(const QString& facing)
{
    if (facing == m_facing)
        return;
    m_facing = facing;
    emit stateChanged();
}

void CameraCaptureModel::start()
{
    // Drops any earlier source first, so a restart never leaves two sources running.
    stop();
    m_live = false;
    m_capturing = false;
    m_fallback = false;
    m_error.clear();
    m_videoSize = {};
    m_frame = {};
    m_still = {};
    m_jpeg.clear();
    // Resetting the pointer in stop deletes the source, and Qt removes its connections with it, so
    // a discarded source cannot deliver into a new session.
    m_source = createFrameSource();
    connect(m_source.get(), &FrameSource::frameArrived, this, &CameraCaptureModel::onFrame);
    connect(m_source.get(), &FrameSource::failed, this, [this](FrameSource::Failure failure) {
        fail(failure == FrameSource::Failure::PermissionDenied ? permissionDeniedText()
                                                              : unavailableText());
    });
    m_source->start(m_facing);
    m_liveness.start();
    emit stateChanged();
    emit imageChanged();
}

void CameraCaptureModel::stop()
{
    m_liveness.stop();
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    if (m_live) {
        m_live = false;
        emit stateChanged();
    }
}

void CameraCaptureModel::fail(const QString& text)
{
    stop();
    m_fallback = true;
    m_error = text;
    emit stateChanged();
}

void CameraCaptureModel::onFrame(const QImage& frame)
{
    m_frame = frame;
    // The device's reported size wins, and an empty one falls back to the frame's. For example, a
    // 640×480 frame with no reported size gives 640×480.
    m_videoSize = m_source ? m_source->videoSize() : frame.size();
    if (m_videoSize.isEmpty())
        m_videoSize = frame.size();
    if (!m_live) {
        m_live = true;
        m_liveness.stop();
        emit stateChanged();
    }
    // While a still is shown, new frames are kept, but the view is not told to repaint.
    if (m_still.isNull())
        emit imageChanged();
}

void CameraCaptureModel::checkLiveness()
{
    if (m_live || !m_source)
        return;
    const QSize reported = m_source->videoSize();
    // A reported width alone counts as live, even though no frame has arrived yet.
    if (reported.width() > 0) {
        m_videoSize = reported;
        m_live = true;
        emit stateChanged();
        return;
    }
    fail(unavailableText());
}

void CameraCaptureModel::capture()
{
    // Refuses without a live stream, during an encode, or while a photo is already held; retake
    // must come first.
    if (!m_live || m_capturing || captured())
        return;
    m_capturing = true;
    emit stateChanged();
    // The frame as the camera saw it: the still is never mirrored.
    const QImage frame = m_frame;
    const auto jpeg = encodePhoto(frame);
    m_capturing = false;
    if (!jpeg) {
        m_error = captureFailedText();
        emit stateChanged();
        return;
    }
    m_error.clear();
    m_jpeg = *jpeg;
    m_still = frame;
    emit stateChanged();
    emit imageChanged();
}

void CameraCaptureModel::retake()
{
    m_jpeg.clear();
    m_still = {};
    emit stateChanged();
    emit imageChanged();
}

void CameraCaptureModel::usePickedFile(const QUrl& file)
{
    // A non-local URL is handed to QFile as its text.
    QFile in(file.isLocalFile() ? file.toLocalFile() : file.toString());
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = captureFailedText();
        emit stateChanged();
        return;
    }
    usePickedBytes(in.readAll());
}

void CameraCaptureModel::usePickedBytes(const QByteArray& bytes)
{
    const auto jpeg = encodePhotoFile(bytes);
    if (!jpeg) {
        m_error = captureFailedText();
        emit stateChanged();
        return;
    }
    m_error.clear();
    m_jpeg = *jpeg;
    m_still = QImage::fromData(*jpeg);
    emit stateChanged();
    emit imageChanged();
}

} // namespace lumora::camera
