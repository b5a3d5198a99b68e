/*
 * Watches a window's key presses and turns them into console shortcut signals. setWindow moves the
 * event filter from the old window to the new one. While enabled, each key press is packed into a
 * KeyPress with its modifiers and whether a text field or popup holds the focus. That press goes
 * to the ShortcutTracker with the clock's current time. A recognised outcome is emitted and the
 * event is consumed; anything else passes on to the focused item.
 */
#include "features/console/console_keys.h"

#include "core/clock.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace lumora::console {

ConsoleKeys::ConsoleKeys(QObject* parent) : QObject(parent) {}

ConsoleKeys::~ConsoleKeys()
{
    // QPointer turns m_window into null if the window was destroyed first, so removal is only
    // attempted on a live window.
    if (m_window)
        m_window->removeEventFilter(this);
}

void ConsoleKeys::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

void ConsoleKeys::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool ConsoleKeys::busy() const
{
    return keysBelongToFocus(m_window);
}

bool keysBelongToFocus(QQuickWindow* window)
{
    // Walks up from the focused item through its parents. Any text input or edit, or anything
    // under the overlay, makes the keys busy. With no window or no focus item the loop does not
    // run, and the keys are free.
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    for (QQuickItem* item = focus; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
        // Popups and dialogs live in the window's overlay.
        if (item->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

bool ConsoleKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects, other event types and a disabled instance fall straight through.
    if (!m_enabled || watched != m_window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    KeyPress press;
    press.key = key->key();
    press.text = key->text();
    // Qt names the Command key Control on macOS; the Control key there is Meta.
    press.commandOrControl = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    press.alt = key->modifiers() & Qt::AltModifier;
    press.busy = busy();
    const ShortcutOutcome outcome = m_tracker.press(press, Clock::current()->nowMs());
    switch (outcome.kind) {
    case ShortcutOutcome::Kind::TogglePalette:
        emit togglePalette();
        return true;
    case ShortcutOutcome::Kind::ShowHelp:
        emit showHelp();
        return true;
    case ShortcutOutcome::Kind::Navigate:
        emit navigate(outcome.address);
        return true;
    // No shortcut matched, so the press reaches the focused item as usual.
    case ShortcutOutcome::Kind::None:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumora::console
