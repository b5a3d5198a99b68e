#pragma once

#include "ui/common/camera/camera_capture_model.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace lumora::camera {

// Paints what the capture element shows, filling the item and cropping the
// rest. `mirror` flips the live view only; a still is shown as it will be sent.
class CameraView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::camera::CameraCaptureModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)

public:
    explicit CameraView(QQuickItem* parent = nullptr);

    CameraCaptureModel* model() const { return m_model; }
    void setModel(CameraCaptureModel* model);
    bool mirror() const { return m_mirror; }
    void setMirror(bool mirror);

    void paint(QPainter* painter) override;

signals:
    void modelChanged();
    void mirrorChanged();

private:
    QPointer<CameraCaptureModel> m_model;
    bool m_mirror = true;
};

} // namespace lumora::camera
