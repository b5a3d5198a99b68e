#pragma once

#include "core/query_observer.h"
#include "features/attendance/home_card_rules.h"
#include "ui/shell/screen_model.h"

#include <QTimer>

namespace lumora::attendance {

// Today's attendance for the home screen: the desktop strip and the card of
// the other layouts, from the same answer as the attendance screen. The
// branch's clock on the card moves on by itself.
class AttendanceHomeModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the home screen shows the card at all: module on and the
    // employee must attend.
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(QString stripIcon READ stripIcon NOTIFY changed)
    Q_PROPERTY(QString stripTitle READ stripTitle NOTIFY changed)
    Q_PROPERTY(QString stripSubtitle READ stripSubtitle NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString branch READ branch NOTIFY changed)
    Q_PROPERTY(QString localTime READ localTime NOTIFY changed)
    Q_PROPERTY(QString workHours READ workHours NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(QString clockIn READ clockIn NOTIFY changed)
    Q_PROPERTY(QString clockOut READ clockOut NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString buttonIcon READ buttonIcon NOTIFY changed)
    Q_PROPERTY(QString address READ address CONSTANT)

public:
    explicit AttendanceHomeModel(QObject* parent = nullptr);

    bool offered() const { return m_offered; }
    QString stripIcon() const { return m_strip.icon; }
    QString stripTitle() const { return m_strip.title; }
    QString stripSubtitle() const { return m_strip.subtitle; }
    QString kind() const { return m_card.kind; }
    QString tone() const { return m_card.tone; }
    QString title() const { return m_card.title; }
    QString branch() const { return m_card.branch; }
    QString localTime() const { return m_card.localTime; }
    QString workHours() const { return m_card.workHours; }
    QString line() const { return m_card.line; }
    QString clockIn() const { return m_card.clockIn; }
    QString clockOut() const { return m_card.clockOut; }
    QString buttonLabel() const { return m_card.buttonLabel; }
    QString buttonIcon() const { return m_card.buttonIcon; }
    QString address() const;

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    void update();

    QueryObserver m_today;
    QTimer m_minute;
    bool m_offered = false;
    HomeStrip m_strip;
    HomeCard m_card;
};

} // namespace lumora::attendance
