/*
 * Implements ItemFinder's searches over a Qt Quick item tree. A depth-first walk over childItems
 * feeds a visitor. collect keeps what passes isShown and a match, and byName, byText and
 * byNameOrText are matches on top of it. objectsUnder uses a wider walk that also follows plain
 * QObject children, with a seen set against repeats.
 */
#include "tests/ui/item_finder.h"

#include <QQuickItem>
#include <QSet>
#include <QVariant>

namespace lumora::uitest {

namespace {

bool takesText(const QQuickItem* item)
{
    // Checked by class name through the meta-object, so subclasses of these two also count.
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// Visits an item before its children, the children in childItems order; a null item visits
// nothing.
template <typename Visit> void walk(QQuickItem* item, Visit& visit)
{
    if (!item)
        return;
    visit(item);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        walk(child, visit);
}

void collectObjects(QObject* object, QList<QObject*>& found, QSet<QObject*>& seen)
{
    // An object can be both a QObject child and a child item of the same parent, so seen keeps it
    // from being listed twice.
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    found.append(object);
    for (QObject* child : object->children())
        collectObjects(child, found, seen);
    // Visual children need not be QObject children of the same object, hence the second loop.
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems())
            collectObjects(child, found, seen);
    }
}

} // namespace

QList<QObject*> ItemFinder::objectsUnder(QQuickItem* root)
{
    QList<QObject*> found;
    QSet<QObject*> seen;
    collectObjects(root, found, seen);
    return found;
}

bool ItemFinder::isShown(const QQuickItem* item)
{
    if (!item || !item->window() || !item->isVisible())
        return false;
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        // Opacity of an ancestor is not folded into the item's own value, so each one up the chain
        // is checked; 0.01 or less counts as transparent.
        if (p->opacity() <= 0.01)
            return false;
    }
    return true;
}

QString ItemFinder::textOf(const QQuickItem* item)
{
    const QVariant text = item->property("text");
    // A missing property gives an invalid variant and a non-string text gives a null QString,
    // which byText and shownTexts skip.
    return text.metaType().id() == QMetaType::QString ? text.toString() : QString();
}

QQuickItem* ItemFinder::textInputOf(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (takesText(item))
        return item;
    // A field property that is missing or not an item converts to nullptr and falls through to the
    // search.
    if (auto* field = item->property("field").value<QQuickItem*>(); field && takesText(field))
        return field;
    QQuickItem* found = nullptr;
    auto visit = [&found](QQuickItem* candidate) {
        // Keeps the first shown text input in walk order; the walk still visits the rest but
        // changes nothing.
        if (!found && takesText(candidate) && isShown(candidate))
            found = candidate;
    };
    walk(item, visit);
    return found;
}

template <typename Match> QList<QQuickItem*> ItemFinder::collect(Match match) const
{
    QList<QQuickItem*> found;
    auto visit = [&](QQuickItem* item) {
        if (isShown(item) && match(item))
            found.append(item);
    };
    walk(m_root, visit);
    return found;
}

QList<QQuickItem*> ItemFinder::byName(const QString& name) const
{
    return collect([&name](QQuickItem* item) { return item->objectName() == name; });
}

QList<QQuickItem*> ItemFinder::byText(const QString& text) const
{
    const QString wanted = text.trimmed();
    return collect([&wanted](QQuickItem* item) {
        const QString shown = textOf(item);
        // The null check keeps items without a string text out, even when wanted is empty.
        return !shown.isNull() && shown.trimmed() == wanted;
    });
}

QList<QQuickItem*> ItemFinder::byNameOrText(const QString& key) const
{
    QList<QQuickItem*> named = byName(key);
    // Any shown item carrying the name wins outright; text is searched only when none does.
    return named.isEmpty() ? byText(key) : named;
}

QStringList ItemFinder::shownTexts() const
{
    QStringList texts;
    QSet<QString> seen;
    auto visit = [&](QQuickItem* item) {
        const QString text = textOf(item).trimmed();
        // Texts are deduplicated by their trimmed form, keeping the first one met, so the list
        // stays in tree order.
        if (text.isEmpty() || !isShown(item) || seen.contains(text))
            return;
        seen.insert(text);
        texts.append(text);
    };
    walk(m_root, visit);
    return texts;
}

} // namespace lumora::uitest
