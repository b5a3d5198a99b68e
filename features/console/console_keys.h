#pragma once

#include "features/console/console_navigation.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>

namespace lumora::console {

// A text field or a popup has the keyboard: single-letter shortcuts stay off.
bool keysBelongToFocus(QQuickWindow* window);

// The console's keyboard, watching every key press of the window before the
// focused item sees it: Cmd/Ctrl + K toggles the palette anywhere; "?" and
// the "g" sequences only while no text field has the focus and no popup is
// open.
class ConsoleKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ConsoleKeys(QObject* parent = nullptr);
    ~ConsoleKeys() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void windowChanged();
    void enabledChanged();
    void togglePalette();
    void showHelp();
    void navigate(const QString& address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool busy() const;

    QPointer<QQuickWindow> m_window;
    bool m_enabled = true;
    ShortcutTracker m_tracker;
};

} // namespace lumora::console
