/*
 * Drives the branch detail screen. It watches the branch and its attendance preview for the
 * current id, keeps editable drafts of the branch fields and its rule, and turns each press of
 * save or archive into one or two calls through the mutation runner. The branch query feeds
 * update(), which fills m_branch and, once per branch id, the drafts. The permission checks and
 * isChanged() compare those drafts with drafts rebuilt from m_branch. A save sends the branch
 * PATCH first and the rule PUT held in m_pendingRule only after that succeeds; m_step tells the
 * runner's handlers which part settled, and every press ends in finishSave().
 */
#include "features/organization/branch_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/permissions.h"
#include "core/query_cache.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/clock_rules.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"

namespace lumora::organization {

namespace {

namespace perm = lumora::permissions;

QString field(const QJsonObject& object, const char* name)
{
    // Gives an empty string when the field is missing or is not a string.
    return object.value(QLatin1String(name)).toString();
}

QVariantMap labelled(const QString& label, const QString& value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

BranchModel::BranchModel(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    connect(&m_query, &QueryObserver::changed, this, &BranchModel::update);
    connect(&m_preview, &QueryObserver::changed, this, &BranchModel::previewChanged);
    setLoadQuery(&m_query, branchLoadFailedText(), branchNotFoundText());
    // If the branch step succeeds while a rule is waiting, the rule is sent next and this handler
    // returns, so the press settles only when the second call answers. If the rule call cannot
    // start, the press ends as failed even though the branch change already stands.
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString&) {
        if (m_step == u"branch") {
            m_branchSaved = true;
            if (m_pendingRule) {
                m_step = QStringLiteral("rule");
                const QJsonObject rule = *m_pendingRule;
                m_pendingRule.reset();
                if (m_runner->run(QStringLiteral("PUT"), branchPath(m_branchId, QStringLiteral("attendance-rule")),
                                  rule.toVariantMap()))
                    return;
                changeFailed(QStringLiteral("Gagal menyimpan aturan."));
                finishSave(false);
                return;
            }
        }
        // The message names the branch when the branch part or an archive went through. It names
        // the rule only for a save that sent the rule alone.
        changeSucceeded(m_branchSaved || m_step == u"archive" ? QStringLiteral("Cabang disimpan.")
                                                              : QStringLiteral("Aturan disimpan."));
        finishSave(true);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        // The service's message, else the fallback of the step that failed.
        QString shown = text;
        if (shown.isEmpty())
            shown = m_step == u"rule" ? QStringLiteral("Gagal menyimpan aturan.") : QStringLiteral("Gagal menyimpan cabang.");
        // If the rule fails after the branch was saved, the branch success is reported first and
        // the rule's failure after it.
        if (m_step == u"rule" && m_branchSaved)
            changeSucceeded(QStringLiteral("Cabang disimpan."));
        changeFailed(shown);
        finishSave(false);
    });
    setCore(ClientCore::instance());
}

void BranchModel::setBranchId(const QString& id)
{
    // Setting the same id again returns here, so the signal is not re-emitted and the queries do
    // not restart.
    if (id == m_branchId)
        return;
    m_branchId = id;
    emit branchIdChanged();
    watch();
}

void BranchModel::onUserChanged()
{
    // The runner writes to the cache of whoever is signed in now, so it is given that cache before
    // the queries restart.
    m_runner->setCache(cache());
    watch();
}

void BranchModel::watch()
{
    // With no core or an empty id, both observers get an empty spec. update() and previewChanged
    // then run at once, so the screen drops the old branch without waiting for a query signal.
    const bool on = core() && !m_branchId.isEmpty();
    m_query.setPlaceholderId(m_branchId);
    observe(m_query, on ? branchQuery(m_branchId) : QuerySpec());
    observe(m_preview, on ? previewQuery(m_branchId) : QuerySpec());
    update();
    emit previewChanged();
}

void BranchModel::update()
{
    const QJsonValue data = m_query.json();
    // A failed load clears the branch. While a placeholder stands in, its data is the branch
    // object itself; the real answer wraps the branch under "branch".
    const QJsonObject branch = failed() ? QJsonObject()
                               : m_query.isPlaceholder() ? data.toObject()
                                                         : data.toObject().value(QLatin1String("branch")).toObject();
    m_branch = branch;
    // Drafts come from the branch itself, not from a list row standing in.
    if (!m_query.isPlaceholder() && !branch.isEmpty() && m_draftsFor != m_branchId) {
        m_draftsFor = m_branchId;
        m_draft = branchDraftFrom(branch);
        m_rule = ruleDraftFrom(branch.value(QLatin1String("rule")).toObject());
        emit draftChanged();
    } else if (m_query.isPlaceholder() && m_draftsFor != m_branchId) {
        m_draft = branchDraftFrom(branch);
        m_rule = {};
        emit draftChanged();
    }
    // Both signals go out on every update because the permission and change checks read m_branch.
    emit changed();
    emit draftChanged();
}

QString BranchModel::title() const
{
    return field(m_branch, "name");
}

bool BranchModel::archived() const
{
    // Once a branch has loaded, a missing isActive counts as archived.
    return hasBranch() && !m_branch.value(QLatin1String("isActive")).toBool();
}

bool BranchModel::hasRule() const
{
    // The rule counts as present only once the drafts come from the real answer, so a placeholder
    // row never offers its empty rule for editing.
    return m_branch.value(QLatin1String("rule")).isObject() && m_draftsFor == m_branchId;
}

bool BranchModel::pinMissing() const
{
    // Either coordinate being blank counts as no pin, even when the other one is filled.
    return m_draft.latitude.trimmed().isEmpty() || m_draft.longitude.trimmed().isEmpty();
}

QVariantList BranchModel::workingDays() const
{
    QVariantList days;
    for (int day : m_rule.workingDays)
        days << day;
    return days;
}

bool BranchModel::canRemoveWindow() const
{
    // At least one window must stay, because readRule refuses a rule without windows.
    return canEditRule() && m_rule.windows.size() > 1;
}

bool BranchModel::canEditBranch() const
{
    return hasBranch() && perm::hasPermission(user(), QStringLiteral("branch.update"));
}

bool BranchModel::canEditRule() const
{
    return hasRule() && perm::hasPermission(user(), QStringLiteral("settings.manage"));
}

bool BranchModel::canArchive() const
{
    return hasBranch() && perm::hasPermission(user(), QStringLiteral("branch.archive"));
}

bool BranchModel::showsSave() const
{
    return canEditBranch() || canEditRule();
}

bool BranchModel::isChanged() const
{
    // Nothing counts as changed until the drafts come from the loaded branch. After that, each
    // draft is compared with one rebuilt from m_branch as it is now, and only parts the user may
    // edit count. For example, a user with branch.update but without settings.manage never sees
    // rule differences.
    if (m_draftsFor != m_branchId || m_query.isPlaceholder())
        return false;
    const BranchDraft stored = branchDraftFrom(m_branch);
    if (canEditBranch() && branchChanged(m_draft, stored))
        return true;
    return canEditRule() && ruleChanged(m_rule, ruleDraftFrom(m_branch.value(QLatin1String("rule")).toObject()));
}

bool BranchModel::canSave() const
{
    return !m_saving && isChanged();
}

QVariantList BranchModel::previewRows() const
{
    const QJsonObject evaluation = m_preview.json().toObject().value(QLatin1String("evaluation")).toObject();
    // When there is no evaluation yet, whether it is loading, failed or absent, no rows are
    // returned.
    if (evaluation.isEmpty())
        return {};
    const QString status = field(evaluation, "status");
    const QString reason = field(evaluation, "reason");
    QString statusText = attendance::statusLabel(status);
    // A status with a reason reads "<status label> (<reason label>)". Without a reason, only the
    // status label is shown.
    if (!reason.isEmpty())
        statusText += QStringLiteral(" (") + attendance::reasonLabel(reason) + u')';
    return {labelled(QStringLiteral("Waktu lokal cabang"),
                     dates::formatDate(field(evaluation, "localDate")) + u' '
                         + dates::trimSeconds(field(evaluation, "localTime"))),
            labelled(QStringLiteral("Status jika absen sekarang"), statusText),
            labelled(QStringLiteral("Skor absen (0–100)"),
                     QString::number(evaluation.value(QLatin1String("score")).toInt())),
            labelled(QStringLiteral("Uang makan"), evaluation.value(QLatin1String("mealEligible")).toBool()
                                                       ? QStringLiteral("Berhak")
                                                       : QStringLiteral("Tidak berhak"))};
}

void BranchModel::setBranchField(const QString& name, const QString& value)
{
    // Ignored while saving or without branch.update. The timezone is normalised as it is typed. An
    // unknown field name leaves the draft untouched and emits nothing.
    if (m_saving || !canEditBranch())
        return;
    BranchDraft& d = m_draft;
    if (name == u"name")
        d.name = value;
    else if (name == u"timezone")
        d.timezone = dates::normalizeZone(value);
    else if (name == u"latitude")
        d.latitude = value;
    else if (name == u"longitude")
        d.longitude = value;
    else if (name == u"geofence")
        d.geofence = value;
    else if (name == u"accuracy")
        d.accuracy = value;
    else
        return;
    emit draftChanged();
}

void BranchModel::toggleDay(int day)
{
    if (m_saving || !canEditRule())
        return;
    // The shared rule keeps the days ascending, removes a day that is already chosen, and adds
    // only days 0 to 6.
    m_rule.workingDays = organization::toggleDay(m_rule.workingDays, day);
    emit draftChanged();
}

void BranchModel::setRuleField(const QString& name, const QVariant& value)
{
    if (m_saving || !canEditRule())
        return;
    if (name == u"workEnd")
        m_rule.workEnd = value.toString();
    else if (name == u"mealAmount")
        m_rule.mealAmount = value.toString();
    else if (name == u"selfieRequired")
        m_rule.selfieRequired = value.toBool();
    else
        return;
    emit draftChanged();
}

int BranchModel::addWindow()
{
    // Returns -1 when nothing was added. Otherwise the new window is last, so with two windows
    // already present the result is 2.
    if (m_saving || !canEditRule())
        return -1;
    m_rule.windows.append(newWindow(m_rule.windows));
    emit draftChanged();
    return int(m_rule.windows.size()) - 1;
}

QString BranchModel::windowField(int index, const QString& name) const
{
    // An index out of range or an unknown name gives an empty string.
    if (index < 0 || index >= m_rule.windows.size())
        return {};
    const WindowDraft& w = m_rule.windows.at(index);
    if (name == u"start")
        return w.start;
    if (name == u"end")
        return w.end;
    if (name == u"status")
        return w.status;
    if (name == u"score")
        return w.score;
    return {};
}

bool BranchModel::windowMeal(int index) const
{
    return index >= 0 && index < m_rule.windows.size() && m_rule.windows.at(index).mealEligible;
}

void BranchModel::setWindowField(int index, const QString& name, const QVariant& value)
{
    // Ignored while saving, without settings.manage, or when the index is out of range.
    if (m_saving || !canEditRule() || index < 0 || index >= m_rule.windows.size())
        return;
    WindowDraft& w = m_rule.windows[index];
    if (name == u"start")
        w.start = value.toString();
    else if (name == u"end")
        w.end = value.toString();
    else if (name == u"status")
        w.status = value.toString();
    else if (name == u"score")
        w.score = value.toString();
    else if (name == u"mealEligible")
        w.mealEligible = value.toBool();
    else
        return;
    emit draftChanged();
}

void BranchModel::removeWindow(int index)
{
    if (m_saving || !canRemoveWindow() || index < 0 || index >= m_rule.windows.size())
        return;
    m_rule.windows.removeAt(index);
    emit draftChanged();
}

void BranchModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit busyChanged();
    // draftChanged goes out as well because canSave reads m_saving.
    emit draftChanged();
}

bool BranchModel::save()
{
    if (!canSave())
        return false;
    // The stored drafts are rebuilt from m_branch, so the plan compares against what the service
    // last returned. Both rule drafts are passed in, so neither optional is empty.
    const SavePlan plan =
        savePlan(m_draft, branchDraftFrom(m_branch), canEditBranch(), m_rule,
                 ruleDraftFrom(m_branch.value(QLatin1String("rule")).toObject()), canEditRule());
    // On a validation error nothing is sent, not even the part that read correctly.
    if (plan.error) {
        changeFailed(plan.error->message);
        return false;
    }
    if (!plan.branch && !plan.rule)
        return false;
    m_branchSaved = false;
    // When both parts changed, the rule waits here until the branch PATCH succeeds. A rule-only
    // save sends the rule at once and leaves nothing pending.
    m_pendingRule = plan.rule;
    m_runner->setCache(cache());
    bool sent = false;
    if (plan.branch) {
        m_step = QStringLiteral("branch");
        sent = m_runner->run(QStringLiteral("PATCH"), branchPath(m_branchId), plan.branch->toVariantMap());
    } else {
        m_step = QStringLiteral("rule");
        m_pendingRule.reset();
        sent = m_runner->run(QStringLiteral("PUT"), branchPath(m_branchId, QStringLiteral("attendance-rule")),
                             plan.rule->toVariantMap());
    }
    // Saving is turned on only when a call actually started, so a call that was refused leaves the
    // screen editable.
    if (sent)
        setSaving(true);
    return sent;
}

bool BranchModel::toggleArchived()
{
    if (m_saving || !canArchive())
        return false;
    m_branchSaved = false;
    // Clearing the pending rule and using step "archive" lets the success handler settle at once
    // with the branch message.
    m_pendingRule.reset();
    m_step = QStringLiteral("archive");
    m_runner->setCache(cache());
    // isActive is sent as the current archived state, which flips it: an archived branch is sent
    // true and restored, and an active one is sent false.
    if (!m_runner->run(QStringLiteral("PATCH"), branchPath(m_branchId),
                       QVariantMap{{QStringLiteral("isActive"), archived()}}))
        return false;
    setSaving(true);
    return true;
}

void BranchModel::finishSave(bool ok)
{
    // Whatever happened, what is shown must be what the service holds now.
    if (cache())
        cache()->invalidateAll(keysAfterBranchChange(m_branchId));
    // Step and pending rule are cleared so the next press starts fresh. saveFinished goes out
    // last, after saving is already false.
    m_step.clear();
    m_pendingRule.reset();
    setSaving(false);
    emit saveFinished(ok);
}

} // namespace lumora::organization
