#pragma once

#include "core/appearance.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora::shell {

// The shell's small text rules for QML.
class ShellRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShellRules(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString unreadBadgeText(int unread) const;
    Q_INVOKABLE QString bellAccessibleName(int unread) const;
    Q_INVOKABLE QString appearanceLabel(const QString& choice) const;
    // "Lumora 0.2.9": the footer of the "more" page.
    Q_INVOKABLE QString productLine() const;
    // The second line of the profile row on the "more" page for the signed-in
    // user; organizationCurrent: the `organization-current` answer, if any.
    Q_INVOKABLE QString profileLine(const QVariant& organizationCurrent) const;
    // Whether that line needs `organization-current` (the own branch's name).
    Q_INVOKABLE bool profileLineNeedsBranch() const;
    // A data: URL for downloaded image bytes (the avatar photo).
    Q_INVOKABLE QString imageDataUrl(const QByteArray& bytes) const;
};

// Appearance: the stored "theme" choice, for the appearance dialog.
struct AppearanceForeign
{
    Q_GADGET
    QML_FOREIGN(lumora::Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON

public:
    static lumora::Appearance* create(QQmlEngine*, QJSEngine*);
};

} // namespace lumora::shell
