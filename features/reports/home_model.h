#pragma once

#include "core/query_observer.h"
#include "features/reports/home_rules.h"
#include "ui/shell/screen_model.h"

namespace lumora::home {

// The home screen itself: which widgets it lays out for the viewer and the
// window, the home date and the current month, the rail's header and the
// branch clock. The widgets read their own data, so each fails alone.
class HomeModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the screen: "sidebar" or "rail", and the window's size (a wide
    // rail lays the owner's widgets in two columns).
    Q_PROPERTY(QString layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY inputsChanged)
    Q_PROPERTY(int windowHeight READ windowHeight WRITE setWindowHeight NOTIFY inputsChanged)

    Q_PROPERTY(QStringList widgets READ widgets NOTIFY changed)
    // "admin", "supervisor", "cashier" or "employee".
    Q_PROPERTY(QString roleKind READ roleKind NOTIFY changed)
    Q_PROPERTY(bool sidebar READ sidebar NOTIFY changed)
    Q_PROPERTY(bool wideRail READ wideRail NOTIFY changed)
    // YYYY-MM-DD; today's attendance answer when cached, else today in the
    // organization's zone.
    Q_PROPERTY(QString homeDate READ homeDate NOTIFY changed)
    Q_PROPERTY(QString currentMonth READ currentMonth NOTIFY changed)
    Q_PROPERTY(QString monthName READ monthName NOTIFY changed)
    Q_PROPERTY(QString railDate READ railDate NOTIFY changed)
    Q_PROPERTY(QString railTitle READ railTitle NOTIFY changed)
    Q_PROPERTY(QString staffPath READ staffPath NOTIFY changed)
    Q_PROPERTY(bool withStaff READ withStaff NOTIFY changed)
    // The "Laporan" links of the chart and the month card.
    Q_PROPERTY(bool reportsLink READ reportsLink NOTIFY changed)
    // "Waktu cabang": the answer's local time, HH:MM, or "—".
    Q_PROPERTY(QString branchTime READ branchTime NOTIFY changed)
    Q_PROPERTY(bool viewAll READ viewAll NOTIFY changed)

public:
    explicit HomeModel(QObject* parent = nullptr);

    QString layout() const { return m_layout; }
    void setLayout(const QString& layout);
    int windowWidth() const { return m_width; }
    void setWindowWidth(int width);
    int windowHeight() const { return m_height; }
    void setWindowHeight(int height);

    QStringList widgets() const;
    QString roleKind() const;
    bool sidebar() const { return m_layout != QLatin1String("rail"); }
    bool wideRail() const;
    QString homeDate() const;
    QString currentMonth() const;
    QString monthName() const;
    QString railDate() const;
    QString railTitle() const;
    QString staffPath() const;
    bool withStaff() const;
    bool reportsLink() const;
    QString branchTime() const;
    bool viewAll() const;

    Q_INVOKABLE bool shows(const QString& widget) const { return widgets().contains(widget); }
    // The address a count tile opens ("present", "late", "not_yet"); "" for none.
    Q_INVOKABLE QString countAddress(const QString& status) const;

signals:
    void inputsChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    HomeLayout homeLayout() const;
    QJsonObject evaluation() const;

    QueryObserver m_today;
    QString m_layout = QStringLiteral("sidebar");
    int m_width = 0;
    int m_height = 0;
};

} // namespace lumora::home
