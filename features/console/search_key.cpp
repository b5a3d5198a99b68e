/*
 * Watches one window's key presses through an event filter. When a plain "/" arrives and no
 * focused text field, dialog or choice owns the keys, it emits activated and swallows the key.
 */
#include "features/console/search_key.h"

#include "features/console/console_keys.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace lumora::console {

SearchKey::SearchKey(QObject* parent) : QObject(parent) {}

SearchKey::~SearchKey()
{
    // m_window is a QPointer, so a window already destroyed reads as null and is skipped here.
    if (m_window)
        m_window->removeEventFilter(this);
}

void SearchKey::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    // The filter moves with the window, so only one window is watched at a time.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

namespace {

// A focused choice keeps its keys: it jumps between entries by letter.
bool choiceHasFocus(QQuickWindow* window)
{
    // Walks from the focused item up through its parents, so a focused child inside a combo box
    // also counts.
    for (QQuickItem* item = window ? window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickComboBox"))
            return true;
    }
    return false;
}

} // namespace

bool SearchKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is not excluded, and the text is compared rather than the key code, so a layout
        // that needs Shift for "/" still matches.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
        if (plain && key->text() == u"/" && !keysBelongToFocus(m_window) && !choiceHasFocus(m_window)) {
            emit activated();
            // Returning true consumes the key, so the "/" is not typed into the search field that
            // receives focus.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumora::console
