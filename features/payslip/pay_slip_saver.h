#pragma once

#include "features/payslip/slip_saving.h"
#include "ui/shell/screen_model.h"

#include <QFutureWatcher>
#include <QJsonObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::payslip {

// The "Simpan slip" action of a screen that shows a pay line: makes the slip
// off the GUI thread, saves it through the host's file saver and ends in one
// toast (with "Buka" when the host can open what it kept). A second press
// while a slip is being made is ignored.
class PaySlipSaver : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY busyChanged)

public:
    explicit PaySlipSaver(QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    QString buttonText() const;

    // `period` and `line` as the service sends them; the labels are the
    // screen's own words for the period status and the pay scheme.
    // `withRole`: the viewer's role is printed (not on a manager's slip of
    // someone else).
    Q_INVOKABLE void save(const QJsonObject& period, const QJsonObject& line, const QString& statusLabel,
                          const QString& compensationLabel, bool withRole);

signals:
    void busyChanged();
    // The outcome, for tests and screens that follow it.
    void finished(bool ok, const QString& text);

private:
    void onMade();
    void showOutcome(const SlipSaveOutcome& outcome);

    bool m_busy = false;
    QFutureWatcher<SlipFiles> m_watcher;
};

} // namespace lumora::payslip
