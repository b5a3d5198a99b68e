#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;

namespace lumora::uitest {

// Looks through the visual item tree of a window (the overlay with its
// dialogs included), depth first, in the order the items are stacked.
// Only items a person could see count: visible, not fully transparent, and
// inside a window.
class ItemFinder
{
  public:
    explicit ItemFinder(QQuickItem* root) : m_root(root) {}

    // Items whose objectName is exactly name.
    QList<QQuickItem*> byName(const QString& name) const;
    // Items whose `text` property (Text, Label, buttons, fields) reads
    // exactly text, surrounding blanks ignored.
    QList<QQuickItem*> byText(const QString& text) const;
    // byName when any item carries the name, else byText: buttons, list rows
    // and fields are named after their label, so one key usually finds both.
    QList<QQuickItem*> byNameOrText(const QString& key) const;

    // Every shown text, in tree order, each once; for failure messages.
    QStringList shownTexts() const;

    // Every object under root, items and the plain QObjects they hold (Query
    // elements, dialogs, timers hang off items as QObject children, not as
    // child items), each once.
    static QList<QObject*> objectsUnder(QQuickItem* root);

    static bool isShown(const QQuickItem* item);
    // The item's `text` property when it is a string, else a null string.
    static QString textOf(const QQuickItem* item);
    // Where keys go for item: the item itself when it takes text, else its
    // `field` (LmTextField), else the first text input inside it.
    static QQuickItem* textInputOf(QQuickItem* item);

  private:
    template <typename Match> QList<QQuickItem*> collect(Match match) const;

    QQuickItem* m_root;
};

} // namespace lumora::uitest
