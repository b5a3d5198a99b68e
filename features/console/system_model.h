#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The service's health: asked again every 15 seconds by the model's own
// timer, each answer timed from this device. An earlier answer stays shown
// when a later call fails; the banner then says so.
class SystemModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString health READ health NOTIFY systemChanged)      // healthKey
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY systemChanged)
    Q_PROPERTY(QString healthTone READ healthTone NOTIFY systemChanged)
    Q_PROPERTY(QString serviceName READ serviceName NOTIFY systemChanged)
    Q_PROPERTY(QString version READ version NOTIFY systemChanged)
    Q_PROPERTY(QString environmentLabel READ environmentLabel NOTIFY systemChanged)
    Q_PROPERTY(QString environmentTone READ environmentTone NOTIFY systemChanged)
    // The two timed tiles: "12 ms" ("—" while unknown) and the rating's tone.
    Q_PROPERTY(QString databaseText READ databaseText NOTIFY systemChanged)
    Q_PROPERTY(QString databaseTone READ databaseTone NOTIFY systemChanged)
    Q_PROPERTY(QString roundTripText READ roundTripText NOTIFY systemChanged)
    Q_PROPERTY(QString roundTripTone READ roundTripTone NOTIFY systemChanged)
    // The last 20 round trips in milliseconds, oldest first.
    Q_PROPERTY(QVariantList roundTrips READ roundTrips NOTIFY systemChanged)
    Q_PROPERTY(QString serverTime READ serverTime NOTIFY systemChanged)
    Q_PROPERTY(QString workingDate READ workingDate NOTIFY systemChanged)
    Q_PROPERTY(QString activeSessions READ activeSessions NOTIFY systemChanged)
    Q_PROPERTY(QString tablesSubtitle READ tablesSubtitle NOTIFY systemChanged)
    // [{name, label, rows, rowsText, percent}]
    Q_PROPERTY(QVariantList tables READ tables NOTIFY systemChanged)
    Q_PROPERTY(QString migrationsSubtitle READ migrationsSubtitle NOTIFY systemChanged)
    Q_PROPERTY(int migrationCount READ migrationCount NOTIFY systemChanged)
    // [{number, title, time, tooltip}] as sent, the first the newest.
    Q_PROPERTY(QVariantList migrations READ migrations NOTIFY clockChanged)
    Q_PROPERTY(QString refreshText READ refreshText NOTIFY clockChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY systemChanged)

public:
    explicit SystemModel(QObject* parent = nullptr);

    QString health() const;
    QString healthLabel() const;
    QString healthTone() const;
    QString serviceName() const;
    QString version() const;
    QString environmentLabel() const;
    QString environmentTone() const;
    QString databaseText() const;
    QString databaseTone() const;
    QString roundTripText() const;
    QString roundTripTone() const;
    QVariantList roundTrips() const { return m_roundTrips; }
    QString serverTime() const;
    QString workingDate() const;
    QString activeSessions() const;
    QString tablesSubtitle() const;
    QVariantList tables() const;
    QString migrationsSubtitle() const;
    int migrationCount() const;
    QVariantList migrations() const;
    QString refreshText() const;
    bool refreshing() const { return m_query.fetching(); }

    Q_INVOKABLE void refresh();

signals:
    void systemChanged();
    void clockChanged();

protected:
    void onUserChanged() override;

private:
    QJsonObject answer() const;
    void noteAnswer();

    QueryObserver m_query;
    QTimer m_refresh; // every 15 s
    QTimer m_clock;   // the relative times, every 5 s
    QVariantList m_roundTrips;
    qint64 m_lastStamp = 0;
};

} // namespace lumora::console
