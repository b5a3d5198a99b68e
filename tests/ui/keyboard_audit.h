#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;

namespace lumora::uitest {

class UiDriver;

// What a keyboard user meets on the screen the driver shows: Tab from the
// start around the whole focus chain (of the window, or of an open dialog,
// which fences Tab in), and the dialogs the screen holds, each opened from a
// control, closed with Escape. Every check collects problems instead of
// stopping, so one run names everything a screen gets wrong.
class KeyboardAudit
{
  public:
    explicit KeyboardAudit(UiDriver& ui) : m_ui(ui) {}

    // Tabs around the window's focus chain. A stop fails without an
    // accessible name or without a visible sign of focus; the walk fails
    // when Tab stays put or never comes back to where it started; afterwards
    // every shown control that takes input and was never reached is named.
    QStringList walkWindow();

    // Modal dialogs and sheets held under the screen and not open now, each
    // kind once per program run: opened with focus on a control of the
    // screen, walked like the window, closed with Escape; focus must be back
    // on that control.
    QStringList checkDialogs();

    // Where a problem is: type (without the engine's suffix), objectName,
    // text, and the nearest named or typed ancestors.
    static QString describe(const QQuickItem* item);
    static QString accessibleName(QQuickItem* item);
    // A focus ring drawn for the item, or a text caret.
    static bool focusShown(QQuickItem* item);
    // Buttons, choices, editable text and pointer-only click targets.
    static bool takesInput(QQuickItem* item);

  private:
    // Tabs from the focus held now until it comes back to the first stop.
    // scope: the item whose controls should all be reached.
    QStringList walkFrom(QQuickItem* scope, QList<QQuickItem*>* stops);
    QQuickItem* focused() const;
    void pressTab();

    UiDriver& m_ui;
    // The last window walk's stops; a dialog is opened from one of them.
    QList<QQuickItem*> m_stops;
    // Dialogs are one kind each (type and objectName) for the whole run.
    QSet<QString> m_dialogsSeen;
};

} // namespace lumora::uitest
