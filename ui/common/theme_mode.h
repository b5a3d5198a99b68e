#pragma once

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

    // The same pin for C++ callers before QML loads (e.g. --theme dark).
    static void setDefaultForced(const QString& forced);

signals:
    void changed();

private:
    Appearance* m_appearance;
    QString m_forced;
};

} // namespace lumora
