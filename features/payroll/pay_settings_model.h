#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"

namespace lumora {
class MutationRunner;
}

namespace lumora::payroll {

// The "/settings/payroll" screen ("Aturan gaji"): the switch for accepting
// one's own jobs, each active staff member's pay scheme, and the links to
// the bonus rule and the branches. Each block shows only for those it
// concerns and loads on its own, so the screen has no single load state.
class PaySettingsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsJobsSwitch READ showsJobsSwitch NOTIFY changed)
    Q_PROPERTY(bool autoAcceptOwn READ autoAcceptOwn NOTIFY changed)
    Q_PROPERTY(bool switchBusy READ switchBusy NOTIFY changed)

    Q_PROPERTY(bool showsStaff READ showsStaff NOTIFY changed)
    Q_PROPERTY(bool staffLoading READ staffLoading NOTIFY changed)
    Q_PROPERTY(bool staffFailed READ staffFailed NOTIFY changed)
    // {id, name, summary, missing, address}; missing: no pay scheme yet.
    Q_PROPERTY(lumora::RowListModel* staff READ staff CONSTANT)

    Q_PROPERTY(bool showsBonusLink READ showsBonusLink NOTIFY changed)
    Q_PROPERTY(bool showsBranchesLink READ showsBranchesLink NOTIFY changed)

public:
    explicit PaySettingsModel(QObject* parent = nullptr);

    bool showsJobsSwitch() const;
    bool autoAcceptOwn() const;
    bool switchBusy() const;
    bool showsStaff() const;
    bool staffLoading() const;
    bool staffFailed() const;
    RowListModel* staff() { return &m_staff; }
    bool showsBonusLink() const;
    bool showsBranchesLink() const;

    // Sends the switch's new position at once.
    Q_INVOKABLE bool setAutoAcceptOwn(bool on);
    Q_INVOKABLE void retryStaff();

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    void rebuildStaff();

    QueryObserver m_jobs;
    QueryObserver m_employees;
    RowListModel m_staff;
    MutationRunner* m_runner;
};

} // namespace lumora::payroll
