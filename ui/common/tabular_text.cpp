/*
 * Draws a single line of text glyph by glyph, so that while tabular is on every digit sits centred
 * in a cell as wide as the font's widest digit. relayout measures that cell and the total width,
 * and sets the implicit size, whenever text, font or tabular changes. paint then walks the same
 * characters with the same widths, so both must keep the same per-character rule.
 */
#include "ui/common/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumora {

TabularText::TabularText(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Runs even for empty text, so the implicit height matches the default font before any
    // property is set.
    relayout();
}

void TabularText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
    emit textChanged();
}

void TabularText::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    relayout();
    emit fontChanged();
}

void TabularText::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    // Colour and alignment change no width, so a repaint is enough without relayout.
    update();
    emit colorChanged();
}

void TabularText::setHorizontalAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
    emit horizontalAlignmentChanged();
}

void TabularText::setTabular(bool tabular)
{
    if (tabular == m_tabular)
        return;
    m_tabular = tabular;
    relayout();
    emit tabularChanged();
}

qreal TabularText::baselineOffset() const
{
    return QFontMetricsF(m_font).ascent();
}

qreal TabularText::advanceOf(QChar c) const
{
    if (m_tabular && c.isDigit())
        return m_digitWidth;
    return QFontMetricsF(m_font).horizontalAdvance(c);
}

void TabularText::relayout()
{
    const QFontMetricsF metrics(m_font);
    m_digitWidth = 0;
    for (char d = '0'; d <= '9'; ++d)
        m_digitWidth = std::max(m_digitWidth, metrics.horizontalAdvance(QLatin1Char(d)));
    m_textWidth = 0;
    for (QChar c : std::as_const(m_text))
        m_textWidth += advanceOf(c);
    setImplicitSize(std::ceil(m_textWidth), std::ceil(metrics.height()));
    update();
}

void TabularText::paint(QPainter* painter)
{
    const QFontMetricsF metrics(m_font);
    painter->setFont(m_font);
    painter->setPen(m_color);
    qreal x = 0;
    if (m_alignment & Qt::AlignRight)
        x = width() - m_textWidth;
    else if (m_alignment & Qt::AlignHCenter)
        x = (width() - m_textWidth) / 2;
    // Centres the font's line height vertically: with height 20, line height 16 and ascent 12, the
    // baseline lands at 2 + 12 = 14.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    for (QChar c : std::as_const(m_text)) {
        const qreal natural = metrics.horizontalAdvance(c);
        const qreal cell = m_tabular && c.isDigit() ? m_digitWidth : natural;
        // A digit narrower than its cell is drawn in the middle: natural width 6 in a cell of 8
        // starts 1 to the right.
        painter->drawText(QPointF(x + (cell - natural) / 2, baseline), QString(c));
        x += cell;
    }
}

} // namespace lumora
