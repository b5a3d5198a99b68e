#pragma once

#include "ui/common/camera/frame_source.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora::camera {

// The state of the one photo-taking element: the live stream, the still and
// its JPEG, the error text and the picker fallback. Opening starts the
// camera; closing (or being destroyed) stops every track. A stream that has
// delivered nothing 6 s after opening counts as live only when the device
// reports a video size; otherwise the camera has failed.
class CameraCaptureModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(QString facing READ facing WRITE setFacing NOTIFY stateChanged)
    Q_PROPERTY(bool live READ live NOTIFY stateChanged)
    Q_PROPERTY(bool captured READ captured NOTIFY stateChanged)
    Q_PROPERTY(bool capturing READ capturing NOTIFY stateChanged)
    Q_PROPERTY(bool fallback READ fallback NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY stateChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY stateChanged)
    Q_PROPERTY(QByteArray jpeg READ jpeg NOTIFY stateChanged)

public:
    static constexpr int LivenessMs = 6000;
    static QString permissionDeniedText();
    static QString unavailableText();
    static QString captureFailedText();

    explicit CameraCaptureModel(QObject* parent = nullptr);
    ~CameraCaptureModel() override;

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QString facing() const { return m_facing; }
    void setFacing(const QString& facing);
    bool live() const { return m_live; }
    bool captured() const { return !m_jpeg.isEmpty(); }
    bool capturing() const { return m_capturing; }
    bool fallback() const { return m_fallback; }
    QString errorText() const { return m_error; }
    int videoWidth() const { return m_videoSize.width(); }
    int videoHeight() const { return m_videoSize.height(); }
    QByteArray jpeg() const { return m_jpeg; }

    // What the view shows: the still once taken, else the latest frame.
    QImage image() const { return m_still.isNull() ? m_frame : m_still; }
    bool showingStill() const { return !m_still.isNull(); }

    Q_INVOKABLE void capture();
    Q_INVOKABLE void retake();
    // The file the system picker returned.
    Q_INVOKABLE void usePickedFile(const QUrl& file);
    void usePickedBytes(const QByteArray& bytes);

    // Tests shorten the wait for a first frame.
    void setLivenessMs(int ms) { m_liveness.setInterval(ms); }

signals:
    void openChanged();
    void stateChanged();
    void imageChanged();

private:
    void start();
    void stop();
    void fail(const QString& text);
    void onFrame(const QImage& frame);
    void checkLiveness();

    bool m_open = false;
    QString m_facing = QStringLiteral("user");
    std::unique_ptr<FrameSource> m_source;
    QTimer m_liveness;
    bool m_live = false;
    bool m_capturing = false;
    bool m_fallback = false;
    QString m_error;
    QSize m_videoSize;
    QImage m_frame;
    QImage m_still;
    QByteArray m_jpeg;
};

} // namespace lumora::camera
