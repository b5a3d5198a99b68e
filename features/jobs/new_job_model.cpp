/*
 * Backs the job-recording form. It keeps the typed input in one NewJob and derives the offered
 * choices from two query observers: the assignee list and the user's own employee record. A save
 * becomes a POST through a MutationRunner. When the create succeeds, the returned job id decides
 * whether the held photo is uploaded before finish announces the job and opens its screen. busy
 * covers both the runner and the upload, and canSave is recomputed by announceCanSave after every
 * change that can move it.
 */
#include "features/jobs/new_job_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/jobs/receipt_upload.h"
#include "ui/common/dates.h"
#include "ui/shell/shell_rules.h"

#include <QJsonArray>
#include <QUuid>

namespace lumora::jobs {

namespace {

// A missing or non-string field reads as an empty string, which callers treat as no id or no name.
QString text(const QJsonObject& object, const char* field)
{
    return object.value(QLatin1String(field)).toString();
}

} // namespace

NewJobModel::NewJobModel(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        emit busyChanged();
        announceCanSave();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString&) {
        // A missing "job" or "id" level anywhere in the answer yields an empty id.
        const QString id = data.toMap().value(QStringLiteral("job")).toMap().value(QStringLiteral("id")).toString();
        // With no photo kept at send time, or no id to attach one to, the form finishes at once
        // with no upload failure.
        if (m_sentPhoto.isEmpty() || id.isEmpty())
            return finish(id, {});
        // The job stands; the photo follows, and its failure does not undo it.
        m_uploading = true;
        emit busyChanged();
        // m_sentPhoto is uploaded, not m_photo, so changing or clearing the photo while the create
        // runs does not change what goes up.
        uploadReceipt(cache(), id, m_sentPhoto, this, [this, id](const QString& failure) {
            m_uploading = false;
            emit busyChanged();
            finish(id, failure);
        });
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    // The assignee answer feeds branches, the picker, row names and rates, and the default branch
    // id, so all three views must refresh.
    connect(&m_assignees, &QueryObserver::changed, this, [this] {
        emit choicesChanged();
        emit formChanged();
        emit rowsChanged();
    });
    // The own record drives the own job-kind choice and, through ownRatesLoaded, whether saving
    // still waits.
    connect(&m_ownEmployee, &QueryObserver::changed, this, [this] {
        emit choicesChanged();
        announceCanSave();
    });
    setCore(ClientCore::instance());
}

void NewJobModel::onUserChanged()
{
    emit viewerChanged();
    watch();
    emit formChanged();
    emit rowsChanged();
    announceCanSave();
}

void NewJobModel::watch()
{
    const CurrentUser u = user();
    // A user without the for-others permission, or a model without a core, observes an empty
    // QuerySpec instead of the assignees query.
    observe(m_assignees, core() && mayRecordForOthers(u) ? assigneesQuery() : QuerySpec());
    // The own rates matter only while nobody is in the split.
    const bool own = core() && mayRecordOwn(u) && u.hasEmployee() && m_input.rows.isEmpty();
    // When the condition fails, the observer is left as it was, so own rates loaded earlier stay
    // available.
    if (own)
        observe(m_ownEmployee, ownEmployeeQuery(ownEmployeeId(u)));
}

bool NewJobModel::mayRecord() const
{
    return jobs::mayRecord(user());
}

bool NewJobModel::forOthers() const
{
    return mayRecordForOthers(user());
}

QString NewJobModel::noAccessText() const
{
    return noRecordAccessText();
}

QString NewJobModel::amountMessage() const
{
    return jobs::amountMessage();
}

void NewJobModel::setDescription(const QString& text)
{
    if (text == m_input.description)
        return;
    m_input.description = text;
    emit formChanged();
    announceCanSave();
}

void NewJobModel::setAmountText(const QString& text)
{
    if (text == m_input.amountText)
        return;
    m_input.amountText = text;
    emit formChanged();
}

void NewJobModel::setReceiptNumber(const QString& text)
{
    if (text == m_input.receiptNumber)
        return;
    m_input.receiptNumber = text;
    emit formChanged();
}

QString NewJobModel::receiptDate() const
{
    // Until the user picks a day, the date follows today in the organization's zone instead of
    // being fixed when the form opens.
    return m_dateTouched ? m_input.receiptDate : dates::todayInZone(organizationZone());
}

void NewJobModel::setReceiptDate(const QString& date)
{
    if (m_dateTouched && date == m_input.receiptDate)
        return;
    // Comparing with the shown default means picking today again does not pin the date.
    if (!m_dateTouched && date == receiptDate())
        return;
    m_dateTouched = true;
    m_input.receiptDate = date;
    emit formChanged();
}

QList<QJsonObject> NewJobModel::branches() const
{
    return offeredBranches(m_assignees.json().toObject().value(QLatin1String("branches")).toArray());
}

QString NewJobModel::branchId() const
{
    // Until the user chooses, the branch follows the user's own branch or the first offered one as
    // the assignee data arrives.
    return m_branchTouched ? m_input.branchId : defaultBranchId(user(), branches());
}

void NewJobModel::setBranchId(const QString& id)
{
    // Reselecting the shown default does not mark the branch as chosen, so it keeps following the
    // data.
    if (id == branchId())
        return;
    m_branchTouched = true;
    m_input.branchId = id;
    emit formChanged();
}

QVariantList NewJobModel::branchChoices() const
{
    QVariantList out;
    for (const QJsonObject& branch : branches())
        out << QVariantMap{{QStringLiteral("value"), text(branch, "id")}, {QStringLiteral("label"), text(branch, "name")}};
    return out;
}

QJsonObject NewJobModel::employeeOf(const QString& id) const
{
    // This searches the raw employee list, not only the offered one, so a row still resolves its
    // name and rates from the full assignee answer.
    for (const QJsonValue& value : m_assignees.json().toObject().value(QLatin1String("employees")).toArray()) {
        if (text(value.toObject(), "id") == id)
            return value.toObject();
    }
    return {};
}

QVariantList NewJobModel::rows() const
{
    QVariantList out;
    for (const AssignmentRow& row : m_input.rows) {
        const QJsonObject employee = employeeOf(row.employeeId);
        const QJsonObject compensation = employee.value(QLatin1String("compensation")).toObject();
        // Rows label their rates with a plain space, while the own job-kind choice uses " · ".
        out << QVariantMap{{QStringLiteral("key"), row.key},
                           {QStringLiteral("employeeId"), row.employeeId},
                           {QStringLiteral("name"), text(employee, "displayName")},
                           {QStringLiteral("percentText"), row.percentText},
                           {QStringLiteral("shareRateId"), row.shareRateId},
                           {QStringLiteral("rateChoices"), shareRateChoices(compensation, QStringLiteral(" "))},
                           {QStringLiteral("hasRates"), hasJobRates(compensation)}};
    }
    return out;
}

QVariantList NewJobModel::pickerChoices() const
{
    QVariantList out;
    const QJsonArray all = m_assignees.json().toObject().value(QLatin1String("employees")).toArray();
    for (const QJsonObject& employee : offeredEmployees(all)) {
        const QString id = text(employee, "id");
        // Employees already in a row are left out, so the picker shrinks as rows are added.
        const bool taken = std::any_of(m_input.rows.cbegin(), m_input.rows.cend(),
                                       [&id](const AssignmentRow& row) { return row.employeeId == id; });
        if (!taken)
            out << QVariantMap{{QStringLiteral("value"), id}, {QStringLiteral("label"), text(employee, "displayName")}};
    }
    return out;
}

QString NewJobModel::pickerEmptyText() const
{
    // An empty picker means either that everyone is added or that the assignee data has not
    // arrived yet.
    return m_assignees.hasData() ? QStringLiteral("Semua karyawan sudah ditambahkan.") : QStringLiteral("Memuat…");
}

QString NewJobModel::totalLine() const
{
    return jobs::totalLine(m_input.rows);
}

bool NewJobModel::totalWarns() const
{
    return jobs::totalWarns(m_input.rows);
}

QJsonObject NewJobModel::ownCompensation() const
{
    if (!m_ownEmployee.hasData())
        return {};
    return m_ownEmployee.json().toObject().value(QLatin1String("employee")).toObject()
        .value(QLatin1String("compensation")).toObject();
}

bool NewJobModel::ownRatesLoaded() const
{
    // A record that cannot be read has no rates to offer: the general rate
    // applies, as it would for anyone without job rates.
    return m_ownEmployee.hasData() || m_ownEmployee.failed();
}

bool NewJobModel::showsOwnKind() const
{
    // The own job-kind choice applies only while nobody is in the split and the user's
    // compensation lists job rates.
    return mayRecordOwn(user()) && m_input.rows.isEmpty() && hasJobRates(ownCompensation());
}

QVariantList NewJobModel::ownKindChoices() const
{
    return shareRateChoices(ownCompensation(), QStringLiteral(" · "));
}

void NewJobModel::setOwnRateId(const QString& id)
{
    if (id == m_input.ownRateId)
        return;
    m_input.ownRateId = id;
    emit formChanged();
}

bool NewJobModel::receiptAllowed() const
{
    return mayAttachReceipt(user(), m_input.rows);
}

QString NewJobModel::photoSource() const
{
    return shell::imageDataUrl(m_photo);
}

bool NewJobModel::busy() const
{
    return m_runner->busy() || m_uploading;
}

bool NewJobModel::canSave() const
{
    return !busy() && readyToSave(user(), m_input, ownRatesLoaded());
}

void NewJobModel::announceCanSave()
{
    const bool now = canSave();
    // m_canSave caches the last announced value, so canSaveChanged fires only on a real change.
    if (now == m_canSave)
        return;
    m_canSave = now;
    emit canSaveChanged();
}

void NewJobModel::addEmployee(const QString& employeeId)
{
    // An id missing from the assignee data, for example before it loads, is ignored, and so is an
    // employee already in a row.
    if (employeeId.isEmpty() || employeeOf(employeeId).isEmpty())
        return;
    for (const AssignmentRow& row : std::as_const(m_input.rows)) {
        if (row.employeeId == employeeId)
            return;
    }
    // For example, rows at "60" and "30" give the new row "10"; at 100 or more it starts empty.
    const QString percent = newRowPercent(m_input.rows);
    // The key is a fresh UUID without braces, and the empty share rate means the general rate.
    m_input.rows.append({QUuid::createUuid().toString(QUuid::WithoutBraces), employeeId, percent, {}});
    emit rowsChanged();
    emit choicesChanged();
    announceCanSave();
}

void NewJobModel::removeRow(const QString& key)
{
    const auto removed = m_input.rows.removeIf([&key](const AssignmentRow& row) { return row.key == key; });
    if (removed == 0)
        return;
    // Removing the last row brings back the own case, so watch re-observes the own employee
    // record.
    watch();
    emit rowsChanged();
    emit choicesChanged();
    announceCanSave();
}

void NewJobModel::setRowPercent(const QString& key, const QString& text)
{
    for (AssignmentRow& row : m_input.rows) {
        // Percent and rate edits do not call announceCanSave because readyToSave ignores them; the
        // split is checked only in createRequest at save time.
        if (row.key == key && row.percentText != text) {
            row.percentText = text;
            emit rowsChanged();
        }
    }
}

void NewJobModel::setRowRate(const QString& key, const QString& shareRateId)
{
    for (AssignmentRow& row : m_input.rows) {
        if (row.key == key && row.shareRateId != shareRateId) {
            row.shareRateId = shareRateId;
            emit rowsChanged();
        }
    }
}

void NewJobModel::setPhoto(const QByteArray& jpeg)
{
    m_photo = jpeg;
    emit photoChanged();
}

void NewJobModel::clearPhoto()
{
    setPhoto({});
}

bool NewJobModel::save()
{
    if (!canSave())
        return false;
    // The input is copied, so the resolved date and branch defaults go into the request without
    // marking them as touched.
    NewJob input = m_input;
    input.receiptDate = receiptDate();
    // Only users who record for others send a branch.
    input.branchId = forOthers() ? branchId() : QString();
    const CreateRequest request = createRequest(user(), input, ownCompensation());
    if (request.error) {
        changeFailed(request.error->message);
        return false;
    }
    // The photo is kept for upload only if the current rows allow a receipt; otherwise the job is
    // created without it.
    m_sentPhoto = receiptAllowed() ? m_photo : QByteArray();
    m_runner->setCache(cache());
    // The runner is configured on every save, before run, with the cache, the keys to refresh and
    // the toast texts.
    m_runner->setInvalidateKeys(keysAfterCreate());
    m_runner->setSuccessText(QStringLiteral("Pekerjaan dicatat."));
    m_runner->setFailureText(createFailedText());
    return m_runner->run(QStringLiteral("POST"), listPath(), request.body.toVariantMap());
}

void NewJobModel::finish(const QString& jobId, const QString& uploadFailure)
{
    // The upload's own refresh may come after the create's; both name the
    // same entries, so the job screen opens on fresh data either way.
    emit created(jobId);
    if (!uploadFailure.isEmpty())
        changeFailed(uploadFailure);
    // Without a job id, the form opens the job list instead of the job's screen.
    changeSucceeded(QStringLiteral("Pekerjaan dicatat."), jobId.isEmpty() ? kListAddress : jobAddress(jobId));
}

} // namespace lumora::jobs
