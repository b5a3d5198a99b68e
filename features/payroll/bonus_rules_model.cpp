/*
 * Drives the bonus-rule screen: a form filled from the bonus query's rule, plus a table of
 * per-employee bonuses taken from the same answer. update is the only place the answer is read; it
 * refills the form only when the rule object actually differs from the last one applied. Two
 * MutationRunners send the rule and the per-employee amounts as separate PUTs. They share busy and
 * failure wiring but end in different signals. send configures a runner afresh before each
 * request.
 */
#include "features/payroll/bonus_rules_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/payroll/payroll_queries.h"

namespace lumora::payroll {

namespace {

// Both runners share the save-failure text through send; the load-failure text goes to
// setLoadQuery.
const QString kLoadFailed = QStringLiteral("Gagal memuat aturan bonus.");
const QString kSaveFailed = QStringLiteral("Gagal menyimpan aturan bonus.");

} // namespace

BonusRulesModel::BonusRulesModel(QObject* parent)
    : ScreenModel(parent),
      m_employees({"id", "name", "storedText"}, this),
      m_ruleRunner(new MutationRunner(this)),
      m_employeeRunner(new MutationRunner(this))
{
    // Each change of the query answer is routed through update.
    connect(&m_query, &QueryObserver::changed, this, &BonusRulesModel::update);
    setLoadQuery(&m_query, kLoadFailed);
    // Both runners feed the same busyChanged, which serves the saving and employeeSaving
    // properties, and they report failures through changeFailed.
    for (MutationRunner* runner : {m_ruleRunner, m_employeeRunner}) {
        connect(runner, &MutationRunner::busyChanged, this, &BonusRulesModel::busyChanged);
        connect(runner, &MutationRunner::failed, this,
                [this](const QString& text, const QVariantMap&) { changeFailed(text); });
    }
    // A successful rule save reports its text and then emits saved.
    connect(m_ruleRunner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit saved();
    });
    // m_savingEmployee was set by saveEmployee after the request started, so employeeSaved names
    // the row whose amount was sent.
    connect(m_employeeRunner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit employeeSaved(m_savingEmployee);
    });
    // setCore comes after all connections are made, so whatever it triggers already reaches the
    // handlers above.
    setCore(ClientCore::instance());
}

void BonusRulesModel::onUserChanged()
{
    // Without a core the empty QuerySpec is observed. update then runs straight away, so the form
    // and the rows reflect the current (possibly empty) answer.
    observe(m_query, core() ? bonusQuery() : QuerySpec());
    update();
}

void BonusRulesModel::update()
{
    // A missing "rule" key yields an empty object, and setDataFault marks that as a fault only
    // when data did arrive.
    const QJsonObject answer = m_query.json().toObject();
    const QJsonObject rule = answer.value(QLatin1String("rule")).toObject();
    // An answer without a rule is as good as none.
    setDataFault(m_query.hasData() && rule.isEmpty());
    // Comparing with the last applied rule keeps the user's unsaved edits across refetches that
    // return the same rule. When a save changes the rule on the service, the form is refilled from
    // the new values. An empty rule never clears the form.
    if (!rule.isEmpty() && rule != m_appliedRule) {
        m_appliedRule = rule;
        m_form = bonusFormFrom(rule);
        emit formChanged();
    }
    // The employee rows are rebuilt in full on every update, keyed by employeeId; storedText is
    // the formatted stored amount the field starts with.
    QList<RowListModel::Row> rows;
    for (const QJsonValue& value : answer.value(QLatin1String("employees")).toArray()) {
        const QJsonObject employee = value.toObject();
        RowListModel::Row row;
        row.key = employee.value(QLatin1String("employeeId")).toString();
        row.values = {{QStringLiteral("id"), row.key},
                      {QStringLiteral("name"), employee.value(QLatin1String("displayName")).toString()},
                      {QStringLiteral("storedText"), employeeBonusText(employee.value(QLatin1String("amount")))}};
        rows << row;
    }
    m_employees.setRows(rows);
}

// Like the other setters, this one returns early on an unchanged value, so formChanged fires only
// on real edits.
void BonusRulesModel::setEnabled(bool on)
{
    if (on == m_form.enabled)
        return;
    m_form.enabled = on;
    emit formChanged();
}

void BonusRulesModel::setAmountText(const QString& text)
{
    if (text == m_form.amountText)
        return;
    m_form.amountText = text;
    emit formChanged();
}

void BonusRulesModel::setMinPresentText(const QString& text)
{
    if (text == m_form.minPresentText)
        return;
    m_form.minPresentText = text;
    emit formChanged();
}

void BonusRulesModel::setAbsentLimitText(const QString& text)
{
    if (text == m_form.absentLimitText)
        return;
    m_form.absentLimitText = text;
    emit formChanged();
}

QVariantList BonusRulesModel::statusOptions() const
{
    return bonusStatusOptions();
}

// True only while "absent" is among the statuses chosen for the absent group.
bool BonusRulesModel::showsMissingCaption() const
{
    return m_form.absentStatuses.contains(QStringLiteral("absent"));
}

bool BonusRulesModel::saving() const
{
    return m_ruleRunner->busy();
}

bool BonusRulesModel::employeeSaving() const
{
    return m_employeeRunner->busy();
}

void BonusRulesModel::toggleStatus(const QString& group, const QString& status)
{
    // Any group other than "absent" is treated as Present, and formChanged fires even if
    // toggleStatus left the list unchanged.
    payroll::toggleStatus(m_form, group == u"absent" ? StatusGroup::Absent : StatusGroup::Present, status);
    emit formChanged();
}

bool BonusRulesModel::save()
{
    // One rule save at a time: a second call while the runner is busy sends nothing.
    if (saving())
        return false;
    const AmountRequest request = ruleRequest(m_form);
    // A validation error from ruleRequest is reported like a failed save, and no request is sent.
    if (request.error) {
        changeFailed(request.error->message);
        return false;
    }
    return send(m_ruleRunner, bonusRulePath(), request.body, QStringLiteral("Aturan bonus disimpan."));
}

bool BonusRulesModel::saveEmployee(const QString& employeeId, const QString& text)
{
    // An empty employeeId is rejected before validation, as is any call while another employee
    // save runs.
    if (employeeSaving() || employeeId.isEmpty())
        return false;
    const AmountRequest request = employeeBonusRequest(text);
    if (request.error) {
        changeFailed(request.error->message);
        return false;
    }
    if (!send(m_employeeRunner, employeeBonusPath(employeeId), request.body,
              QStringLiteral("Bonus karyawan disimpan.")))
        return false;
    // Recorded only once send accepted the request, so a refused send leaves the previous id in
    // place.
    m_savingEmployee = employeeId;
    return true;
}

bool BonusRulesModel::send(MutationRunner* runner, const QString& path, const QJsonObject& body,
                           const QString& success)
{
    // Each send sets the current cache and the keys from keysAfterBonusChange, so any successful
    // save refreshes the same set of queries whichever runner ran.
    runner->setCache(cache());
    runner->setInvalidateKeys(keysAfterBonusChange());
    runner->setSuccessText(success);
    runner->setFailureText(kSaveFailed);
    // The body is sent as a variant map with PUT, the same method for the rule and for an employee
    // amount.
    return runner->run(QStringLiteral("PUT"), path, body.toVariantMap());
}

} // namespace lumora::payroll
