#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/console/console_navigation.h"

#include <QVariantList>

namespace lumora::console {

// The console's frame: the navigation with its badges, the page title, the
// attention menu, the API version and the operator, and what a key press
// does. The attention data is the 30-day stats the overview also reads.
class ConsoleShellModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString title READ title NOTIFY pathChanged)
    // [{heading, entries: [{key, label, address, icon, current, badge, badgeTone}]}]
    Q_PROPERTY(QVariantList navGroups READ navGroups NOTIFY navChanged)
    // The kinds with a count ({kind, label, tone, icon, target, count, text}).
    Q_PROPERTY(QVariantList attention READ attention NOTIFY attentionChanged)
    Q_PROPERTY(QString attentionBadge READ attentionBadge NOTIFY attentionChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString operatorName READ operatorName NOTIFY operatorChanged)
    Q_PROPERTY(QString operatorEmail READ operatorEmail NOTIFY operatorChanged)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts CONSTANT)
    // The service's web site ("Buka situs").
    Q_PROPERTY(QString siteUrl READ siteUrl CONSTANT)

public:
    explicit ConsoleShellModel(QObject* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QString title() const;
    QVariantList navGroups() const;
    QVariantList attention() const;
    QString attentionBadge() const;
    QString version() const;
    QString operatorName() const;
    QString operatorEmail() const;
    QVariantList shortcuts() const { return shortcutHelp(); }
    QString siteUrl() const;

signals:
    void pathChanged();
    void navChanged();
    void attentionChanged();
    void versionChanged();
    void operatorChanged();

protected:
    void onUserChanged() override;

private:
    QJsonArray attentionData() const;

    QString m_path;
    QueryObserver m_stats;
    QueryObserver m_system;
};

} // namespace lumora::console
