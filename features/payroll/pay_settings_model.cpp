/*
 * Backs the pay settings screen. Two query observers feed the jobs switch and the staff list, and
 * a MutationRunner sends the switch's new value. Which queries are observed depends on the current
 * user and is chosen again in onUserChanged. Staff rows are rebuilt from the employees answer into
 * m_staff, while the other properties read the observers directly and only need the changed
 * signal. The runner's busy, success and failure signals all end in changed, so QML re-reads every
 * property.
 */
#include "features/payroll/pay_settings_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/shared_queries.h"
#include "features/payroll/payroll_rules.h"

namespace lumora::payroll {

PaySettingsModel::PaySettingsModel(QObject* parent)
    : ScreenModel(parent),
      m_staff({"id", "name", "summary", "missing", "address"}, this),
      m_runner(new MutationRunner(this))
{
    // Jobs data needs no rebuild, because its properties read the observer on demand, so
    // forwarding changed is enough.
    connect(&m_jobs, &QueryObserver::changed, this, &PaySettingsModel::changed);
    connect(&m_employees, &QueryObserver::changed, this, &PaySettingsModel::rebuildStaff);
    connect(m_runner, &MutationRunner::busyChanged, this, &PaySettingsModel::changed);
    connect(m_runner, &MutationRunner::succeeded, this,
            [this](const QVariant&, const QString& text) { changeSucceeded(text); });
    connect(m_runner, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) {
                changeFailed(text);
                // The switch goes back to what the service holds.
                emit changed();
            });
    setCore(ClientCore::instance());
}

void PaySettingsModel::onUserChanged()
{
    const CurrentUser u = user();
    // A user without the right gets an empty QuerySpec instead of the query; the settings prefetch
    // makes its choice through the same two checks.
    observe(m_jobs, core() && mayChangeJobsSetting(u) ? queries::jobsSettings() : QuerySpec());
    observe(m_employees, core() && showsStaffSchemes(u) ? queries::employees() : QuerySpec());
    // Rebuilt at once so the staff rows follow the new query selection.
    rebuildStaff();
}

bool PaySettingsModel::showsJobsSwitch() const
{
    return mayChangeJobsSetting(user()) && m_jobs.hasData();
}

bool PaySettingsModel::autoAcceptOwn() const
{
    return m_jobs.json().toObject().value(QLatin1String("settings")).toObject()
        .value(QLatin1String("autoAcceptOwn")).toBool();
}

bool PaySettingsModel::switchBusy() const
{
    return m_runner->busy();
}

bool PaySettingsModel::showsStaff() const
{
    return showsStaffSchemes(user());
}

bool PaySettingsModel::staffLoading() const
{
    // Once any employees data is held, neither loading nor failed is reported, even when a later
    // refetch fails.
    return showsStaff() && !m_employees.hasData() && !m_employees.failed();
}

bool PaySettingsModel::staffFailed() const
{
    return showsStaff() && !m_employees.hasData() && m_employees.failed();
}

bool PaySettingsModel::showsBonusLink() const
{
    return mayChangeJobsSetting(user());
}

bool PaySettingsModel::showsBranchesLink() const
{
    return payroll::showsBranchesLink(user());
}

bool PaySettingsModel::setAutoAcceptOwn(bool on)
{
    // A second toggle while one is still in flight is refused with false.
    if (switchBusy())
        return false;
    m_runner->setCache(cache());
    // Invalidating the settings key makes the switch re-read what the service stored after the
    // change.
    m_runner->setInvalidateKeys({queries::jobsSettings().key});
    m_runner->setSuccessText(QStringLiteral("Pengaturan disimpan."));
    m_runner->setFailureText(QStringLiteral("Gagal menyimpan pekerjaan."));
    // The PATCH goes to the same path that the settings query fetches from.
    return m_runner->run(QStringLiteral("PATCH"), queries::jobsSettings().fetch.path,
                         QVariantMap{{QStringLiteral("autoAcceptOwn"), on}});
}

void PaySettingsModel::retryStaff()
{
    m_employees.refetch();
}

void PaySettingsModel::rebuildStaff()
{
    QList<RowListModel::Row> rows;
    // A missing employees list gives no rows, and only the employees that payrollStaff keeps
    // appear; each row is keyed by employee id.
    const QJsonArray employees = m_employees.json().toObject().value(QLatin1String("employees")).toArray();
    for (const QJsonObject& employee : payrollStaff(employees)) {
        const QString id = employee.value(QLatin1String("id")).toString();
        const QString summary = schemeSummary(employee.value(QLatin1String("compensation")));
        RowListModel::Row row;
        row.key = id;
        row.values = {{QStringLiteral("id"), id},
                      {QStringLiteral("name"), employee.value(QLatin1String("displayName")).toString()},
                      {QStringLiteral("summary"), summary.isEmpty() ? QStringLiteral("Belum diatur") : summary},
                      {QStringLiteral("missing"), summary.isEmpty()},
                      {QStringLiteral("address"), QStringLiteral("/employees/") + id}};
        rows << row;
    }
    m_staff.setRows(rows);
    emit changed();
}

} // namespace lumora::payroll
