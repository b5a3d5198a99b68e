#pragma once

#include "ui/shell/shell_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {
class ClientCore;
}

namespace lumora::shell {

// The shell's rules for the window size and the shown path, as properties:
// the app shell sets width, height and path, and draws what comes out.
class ShellModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY inputsChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY inputsChanged)

    Q_PROPERTY(QString layout READ layout NOTIFY changed)       // "sidebar", "rail"
    Q_PROPERTY(bool sidebar READ sidebar NOTIFY changed)
    Q_PROPERTY(bool wideRail READ wideRail NOTIFY changed)
    Q_PROPERTY(QString presentation READ presentation NOTIFY changed)
    Q_PROPERTY(bool navigationRoot READ navigationRoot NOTIFY changed)
    Q_PROPERTY(int contentWidth READ contentWidth NOTIFY changed)
    Q_PROPERTY(bool wideContent READ wideContent NOTIFY changed)
    Q_PROPERTY(QString activeItem READ activeItem NOTIFY changed)
    Q_PROPERTY(QVariantList mainItems READ mainItems NOTIFY changed)
    // The settings items without "more".
    Q_PROPERTY(QVariantList settingsItems READ settingsItems NOTIFY changed)
    Q_PROPERTY(bool showsQuickCreate READ showsQuickCreate NOTIFY changed)
    // [{key, label, path, search, icon, address}] of the "Catat" menu.
    Q_PROPERTY(QVariantList quickCreateEntries READ quickCreateEntries NOTIFY changed)
    // Which header parts a screen may fill: {title, subtitle, badge, actions}.
    Q_PROPERTY(QVariantMap headerSlots READ headerSlots NOTIFY changed)
    // The shell draws the header row (sidebar, or the nested rail view).
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(bool adminAvatar READ adminAvatar NOTIFY changed)
    // The navigation targets to preload, start list first, "/laporan" left
    // out, each once.
    Q_PROPERTY(QStringList preloadPaths READ preloadPaths NOTIFY changed)

public:
    explicit ShellModel(QObject* parent = nullptr);

    int width() const { return m_width; }
    void setWidth(int width);
    int height() const { return m_height; }
    void setHeight(int height);
    QString path() const { return m_path; }
    void setPath(const QString& path);

    QString layout() const { return layoutName(m_layout); }
    bool sidebar() const { return m_layout == Layout::Sidebar; }
    bool wideRail() const;
    QString presentation() const;
    bool navigationRoot() const;
    int contentWidth() const;
    bool wideContent() const;
    QString activeItem() const;
    QVariantList mainItems() const;
    QVariantList settingsItems() const;
    bool showsQuickCreate() const;
    QVariantList quickCreateEntries() const;
    QVariantMap headerSlots() const;
    bool showsHeader() const;
    QString initials() const;
    bool adminAvatar() const;
    QStringList preloadPaths() const;

    // Whether the item with key is drawn active.
    Q_INVOKABLE bool isActive(const QString& key) const;

    void setPlatform(const Platform& platform);

signals:
    void inputsChanged();
    void changed();

private:
    void recompute();
    ClientCore* core() const;
    Presentation presentationValue() const;
    QStringList railRoots() const;

    int m_width = 0;
    int m_height = 0;
    QString m_path;
    Platform m_platform;
    Layout m_layout = Layout::Rail;
    QPointer<ClientCore> m_core;
};

} // namespace lumora::shell
