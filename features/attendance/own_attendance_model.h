#pragma once

#include "core/query_observer.h"
#include "features/attendance/own_attendance_rules.h"
#include "ui/shell/screen_model.h"

namespace lumora::attendance {

// The "Saya" view of "/attendance": today's card and the employee's own
// history. On a desktop host the action button stays disabled and the card
// says why; clocking in and out happens on the phone.
class OwnAttendanceModel : public shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString topLine READ topLine NOTIFY changed)
    Q_PROPERTY(QString pillLabel READ pillLabel NOTIFY changed)
    Q_PROPERTY(QString pillTone READ pillTone NOTIFY changed)
    Q_PROPERTY(QString clockIn READ clockIn NOTIFY changed)
    Q_PROPERTY(QString clockOut READ clockOut NOTIFY changed)
    Q_PROPERTY(QString workHours READ workHours NOTIFY changed)
    Q_PROPERTY(QStringList notices READ notices NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    Q_PROPERTY(bool todayLoading READ todayLoading NOTIFY changed)
    // [{title, rows, message}]; rows: {id, title, subtitle, statusLabel,
    // statusTone, reviewLabel}.
    Q_PROPERTY(QVariantList historySections READ historySections NOTIFY changed)

  public:
    explicit OwnAttendanceModel(QObject* parent = nullptr);

    QString topLine() const { return m_card.topLine; }
    QString pillLabel() const { return m_card.pillLabel; }
    QString pillTone() const { return m_card.pillTone; }
    QString clockIn() const { return m_card.clockIn; }
    QString clockOut() const { return m_card.clockOut; }
    QString workHours() const { return m_card.workHours; }
    QStringList notices() const { return m_card.notices; }
    QString actionLabel() const { return m_card.actionLabel; }
    bool actionEnabled() const { return m_card.actionEnabled; }
    bool todayLoading() const;
    QVariantList historySections() const { return m_sections; }

    // The address of a history row's record.
    Q_INVOKABLE QString recordAddress(const QString& id) const;

  signals:
    void changed();

  protected:
    void onUserChanged() override;

  private:
    void update();

    QueryObserver m_today;
    QueryObserver m_history;
    TodayCard m_card;
    QVariantList m_sections;
};

} // namespace lumora::attendance
