/*
 * Paints the model's current image so it covers the whole item, and repaints whenever the model
 * emits imageChanged. When mirror is set, it flips the live view horizontally.
 */
#include "ui/common/camera/camera_view.h"

#include <QPainter>

namespace lumora::camera {

CameraView::CameraView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CameraView::setModel(CameraCaptureModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &CameraCaptureModel::imageChanged, this, [this] { update(); });
    emit modelChanged();
    update();
}

void CameraView::setMirror(bool mirror)
{
    if (mirror == m_mirror)
        return;
    m_mirror = mirror;
    emit mirrorChanged();
    update();
}

void CameraView::paint(QPainter* painter)
{
    if (!m_model)
        return;
    const QImage image = m_model->image();
    if (image.isNull())
        return;
    const QSizeF area = size();
    // Scaling by expanding covers the item and centres the overflow. For example, a 640×480 image
    // in a 300×300 item scales to 400×300 and is drawn from x = -50, cropping 50 on each side.
    const QSizeF fitted = QSizeF(image.size()).scaled(area, Qt::KeepAspectRatioByExpanding);
    const QRectF target((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->save();
    // The flip is about the item's width, so the centred target stays centred once mirrored.
    if (m_mirror && !m_model->showingStill()) {
        painter->translate(area.width(), 0);
        painter->scale(-1, 1);
    }
    painter->drawImage(target, image);
    painter->restore();
}

} // namespace lumora::camera
