#include "tests/ui/keyboard_audit.h"

#include "tests/ui/item_finder.h"
#include "tests/ui/ui_driver.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

namespace lumora::uitest {

namespace {

// More stops than any screen has: a walk this long is going round in a
// part of the chain that never leads back.
constexpr int MostStops = 400;
constexpr int CloseTimeoutMs = 3000;

QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    for (const QLatin1String suffix : {QLatin1String("_QMLTYPE_"), QLatin1String("_QML_")}) {
        const qsizetype at = name.indexOf(suffix);
        if (at > 0)
            name.truncate(at);
    }
    return name;
}

bool isQmlType(const QObject* object)
{
    return QByteArray(object->metaObject()->className()).contains("_QML");
}

bool takesText(const QQuickItem* item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

template <typename Visit> void forEachItem(QQuickItem* item, Visit&& visit)
{
    if (!item)
        return;
    visit(item);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        forEachItem(child, visit);
}

bool within(const QQuickItem* item, const QQuickItem* scope)
{
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        if (p == scope)
            return true;
    }
    return false;
}

// The item that holds a popup's face (parent of its contentItem).
QQuickItem* popupItem(QObject* popup)
{
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

bool popupOpen(QObject* popup)
{
    const int opened = popup->metaObject()->indexOfProperty("opened");
    return popup->property("visible").toBool() &&
           (opened < 0 || popup->metaObject()->property(opened).read(popup).toBool());
}

} // namespace

QString KeyboardAudit::describe(const QQuickItem* item)
{
    if (!item)
        return QStringLiteral("(nothing)");
    QString text = typeName(item);
    if (!item->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    const QString shown = ItemFinder::textOf(item);
    if (!shown.isEmpty() && shown != item->objectName())
        text += QStringLiteral(" text \"%1\"").arg(shown.left(40));
    QStringList owners;
    for (const QQuickItem* p = item->parentItem(); p && owners.size() < 3; p = p->parentItem()) {
        if (isQmlType(p))
            owners << typeName(p);
    }
    if (!owners.isEmpty())
        text += QStringLiteral(" in ") + owners.join(QStringLiteral(" < "));
    return text;
}

QString KeyboardAudit::accessibleName(QQuickItem* item)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

bool KeyboardAudit::focusShown(QQuickItem* item)
{
    if (takesText(item) && !item->property("readOnly").toBool())
        return true; // the caret
    // The ring is the item's own, or (a field's text input) its frame's,
    // drawn beside it by the control around it.
    bool ring = false;
    auto findRing = [&ring](QQuickItem* candidate) {
        ring = ring || (typeName(candidate) == u"LmFocusRing" && ItemFinder::isShown(candidate) &&
                        candidate->width() > 0);
    };
    forEachItem(item, findRing);
    QQuickItem* around = item->parentItem();
    for (int level = 0; !ring && around && level < 2; ++level, around = around->parentItem())
        forEachItem(around, findRing);
    return ring;
}

bool KeyboardAudit::takesInput(QQuickItem* item)
{
    // A row drawn as a button that neither takes focus nor reacts to the
    // pointer is only a row.
    if (item->inherits("QQuickAbstractButton") &&
        item->property("focusPolicy").toInt() == Qt::NoFocus &&
        !item->property("hoverEnabled").toBool())
        return false;
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
        item->inherits("QQuickSlider") || item->inherits("QQuickSpinBox"))
        return true;
    if (takesText(item))
        return !item->property("readOnly").toBool();
    // A click target drawn without a control: a row or tile that only the
    // pointer can open.
    return item->inherits("QQuickMouseArea") && item->isEnabled() &&
           item->property("cursorShape").toInt() == Qt::PointingHandCursor;
}

void KeyboardAudit::pressTab()
{
    // Focus moves while the key is delivered; no turn of the event loop
    // (and no frame) is needed to see where it went.
    QTest::keyClick(m_ui.window(), Qt::Key_Tab);
}

QQuickItem* KeyboardAudit::focused() const
{
    return m_ui.window()->activeFocusItem();
}

QStringList KeyboardAudit::walkFrom(QQuickItem* scope, QList<QQuickItem*>* stops)
{
    QStringList problems;
    pressTab();
    QQuickItem* first = focused();
    QSet<QQuickItem*> visited;
    QQuickItem* current = first;
    {
        while (current && current != scope) {
            if (visited.contains(current)) {
                problems << QStringLiteral("Tab goes round without coming back to %1: it "
                                           "returns to %2")
                                .arg(describe(first), describe(current));
                break;
            }
            if (visited.size() >= MostStops) {
                problems << QStringLiteral("Tab never comes back to %1 after %2 stops")
                                .arg(describe(first))
                                .arg(MostStops);
                break;
            }
            visited.insert(current);
            stops->append(current);
            if (!within(current, scope))
                problems << QStringLiteral("Tab leaves for %1").arg(describe(current));
            if (accessibleName(current).isEmpty())
                problems << QStringLiteral("no accessible name: %1").arg(describe(current));
            if (!focusShown(current))
                problems << QStringLiteral("focus not visible: %1").arg(describe(current));

            pressTab();
            // Back at the start is a full round, even when the round is this
            // one control alone.
            QQuickItem* next = focused();
            if (next == first)
                break;
            if (next == current) {
                problems << QStringLiteral("Tab stays on %1").arg(describe(current));
                break;
            }
            current = next;
        }
    }

    // Every control a person could use here must have been a stop (or hold
    // one, or sit inside one: a field's own text input, a row's click area).
    forEachItem(scope, [&](QQuickItem* item) {
        if (!takesInput(item) || !ItemFinder::isShown(item) || !item->isEnabled())
            return;
        for (QQuickItem* stop : std::as_const(*stops)) {
            if (within(item, stop) || within(stop, item))
                return;
        }
        problems << QStringLiteral("Tab never reaches %1").arg(describe(item));
    });
    return problems;
}

QStringList KeyboardAudit::walkWindow()
{
    m_stops.clear();
    return walkFrom(m_ui.window()->contentItem(), &m_stops);
}

QStringList KeyboardAudit::checkDialogs()
{
    QStringList problems;
    QPointer<QQuickItem> origin;
    for (QQuickItem* stop : std::as_const(m_stops)) {
        if (stop && ItemFinder::isShown(stop) && !takesText(stop))
            origin = stop;
    }
    if (!origin)
        return problems;

    // Opening a dialog may create and drop objects (loaders inside it).
    QList<QPointer<QObject>> objects;
    for (QObject* object : ItemFinder::objectsUnder(m_ui.window()->contentItem()))
        objects << object;
    for (const QPointer<QObject>& popup : std::as_const(objects)) {
        if (!popup || !origin || !popup->inherits("QQuickPopup") || !popup->property("modal").toBool() ||
            popup->property("visible").toBool())
            continue;
        // A drawer the layout keeps shut (the wide window shows its content
        // in place) is not one a person can open.
        if (popup->inherits("QQuickDrawer") && !popup->property("interactive").toBool())
            continue;
        const QString kind = typeName(popup) + u'|' + popup->objectName();
        if (m_dialogsSeen.contains(kind))
            continue;
        m_dialogsSeen.insert(kind);
        const QString name = typeName(popup);

        origin->forceActiveFocus(Qt::TabFocusReason);
        QMetaObject::invokeMethod(popup, "open");
        if (!m_ui.waitUntil([popup] { return !popup || popupOpen(popup); },
                            QStringLiteral("%1 did not open").arg(name))) {
            problems << m_ui.error();
            continue;
        }
        if (!popup)
            continue;
        QQuickItem* face = popupItem(popup);
        if (!face || !within(focused(), face)) {
            problems << QStringLiteral("%1 opens without taking focus (focus on %2)")
                            .arg(name, describe(focused()));
        } else {
            QList<QQuickItem*> inside;
            for (const QString& problem : walkFrom(face, &inside))
                problems << QStringLiteral("in %1: %2").arg(name, problem);
        }

        m_ui.pressKey(Qt::Key_Escape);
        if (!m_ui.waitUntil([popup] { return !popup || !popup->property("visible").toBool(); },
                            QString(), CloseTimeoutMs)) {
            problems << QStringLiteral("%1 does not close on Escape").arg(name);
            if (popup)
                QMetaObject::invokeMethod(popup, "close");
            m_ui.waitUntil([popup] { return !popup || !popup->property("visible").toBool(); }, QString());
            continue;
        }
        if (!origin)
            break;
        if (focused() != origin)
            problems << QStringLiteral("after %1 closes, focus is on %2, not back on %3")
                            .arg(name, describe(focused()), describe(origin));
    }
    return problems;
}

} // namespace lumora::uitest
