/*
 * Draws one embedded SVG icon in a chosen colour. iconSource reads each name from the Qt resources
 * once and keeps it in a process-wide cache. paint swaps the icon's "currentColor" for the item's
 * colour on every repaint, and setting name or color schedules that repaint.
 */
#include "ui/common/svg_icon.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace lumora {

SvgIcon::SvgIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(16, 16);
}

QByteArray SvgIcon::iconSource(const QString& name)
{
    // Missing names are cached too, as an empty array, so the warning prints once per name and
    // known() stays a hash lookup.
    static QHash<QString, QByteArray> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QByteArray data;
    if (!name.isEmpty()) {
        QFile file(QStringLiteral(":/Lumora/Common/icons/%1.svg").arg(name));
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        else
            qWarning("LmIcon: icon \"%s\" is not embedded; add it to ui/common/icons/icons.cmake",
                     qPrintable(name));
    }
    cache.insert(name, data);
    return data;
}

void SvgIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SvgIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

bool SvgIcon::known() const
{
    return !iconSource(m_name).isEmpty();
}

void SvgIcon::paint(QPainter* painter)
{
    QByteArray svg = iconSource(m_name);
    if (svg.isEmpty())
        return;
    // HexRgb leaves out alpha, so the painter's opacity below carries it: a 50% red becomes
    // "#ff0000" drawn at opacity 0.5.
    svg.replace("currentColor", m_color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    painter->setOpacity(m_color.alphaF());
    renderer.render(painter, QRectF(0, 0, width(), height()));
}

} // namespace lumora
