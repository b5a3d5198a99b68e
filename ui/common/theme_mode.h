#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class Appearance;

// Whether the Theme draws dark: the stored "theme" preference, followed live,
// unless `forced` ("light" or "dark") pins it for one program (the gallery,
// screenshots) without touching the stored preference.
class ThemeMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString forced READ forced WRITE setForced NOTIFY changed)

public:
    explicit ThemeMode(QObject* parent = nullptr);

    bool dark() const;
    QString forced() const { return m_forced; }
    void setForced(const QString& forced);

    // A font with every field marked as set. Fonts made with Qt.font() lose
    // their weight in elided or wrapped Text (Qt 6.4), so Theme builds its
    // type scale here.
    Q_INVOKABLE QFont font(const QString& family, int pixelSize, int weight) const;

    // The same pin for C++ callers before QML loads (e.g. --theme dark).
    static void setDefaultForced(const QString& forced);

signals:
    void changed();

private:
    Appearance* m_appearance;
    QString m_forced;
};

} // namespace lumora
