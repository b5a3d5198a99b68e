#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Text whose digits all take the width of the widest digit, so amounts in a
// column line up. Inter's default figures are proportional and Qt 6.4 cannot
// switch on the font's tabular figures, so the cells are laid out here.
class TabularText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(Qt::Alignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(bool tabular READ tabular WRITE setTabular NOTIFY tabularChanged)
    Q_PROPERTY(qreal baselineOffset READ baselineOffset NOTIFY fontChanged)

public:
    explicit TabularText(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    Qt::Alignment horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(Qt::Alignment alignment);
    qreal baselineOffset() const;
    // Off for a lone large figure, where even cells look loose.
    bool tabular() const { return m_tabular; }
    void setTabular(bool tabular);

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void horizontalAlignmentChanged();
    void tabularChanged();

private:
    void relayout();
    qreal advanceOf(QChar c) const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_tabular = true;
    qreal m_digitWidth = 0;
    qreal m_textWidth = 0;
};

} // namespace lumora
