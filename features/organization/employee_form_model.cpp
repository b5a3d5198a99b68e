/*
 * Holds the employee create or edit form. m_draft is the editable state: startCreate fills it
 * fresh for today in the organization's zone with a default role and branch, startEdit fills it
 * from a detail object, and setField and the rate methods change it piece by piece. In create mode
 * the role and branch choices come from the observed employee list answer; in edit mode they come
 * from the stored detail, and the list is not observed. save builds a POST or PATCH body from the
 * draft, rejects locally on a body error, and the success handler either reports the new
 * employee's address or patches the cached detail and refreshes the session. Every mutator does
 * nothing while a save is busy.
 */
#include "features/organization/employee_form_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "core/shared_queries.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"

namespace lumora::organization {

EmployeeFormModel::EmployeeFormModel(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // Fills the defaults only in create mode and only while both are empty, so a list answer
    // arriving after startCreate supplies them without overwriting a choice the user already made.
    connect(&m_list, &QueryObserver::changed, this, [this] {
        // The create defaults wait for the choices they come from.
        if (!m_editing && m_draft.roleId.isEmpty() && m_draft.branchId.isEmpty()) {
            m_draft.roleId = defaultRoleId(roles());
            m_draft.branchId = defaultBranchId(branches());
        }
        emit formChanged();
    });
    // formChanged is emitted too, because canSave reads busy.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        emit busyChanged();
        emit formChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        // The id comes from the answer's employee object; a missing one reads as an empty string.
        const QJsonObject employee = QJsonObject::fromVariantMap(data.toMap()).value(QLatin1String("employee")).toObject();
        const QString id = employee.value(QLatin1String("id")).toString();
        if (!m_editing) {
            // Without an id, the new employee can't be addressed, so the employee list address is
            // used instead.
            const QString address = id.isEmpty() ? kEmployeesAddress : employeeAddress(id);
            changeSucceeded(text, address);
            emit saved(address);
            return;
        }
        // The cached detail is patched only when it already exists and is non-empty, so no partial
        // detail entry is created.
        if (cache() && !id.isEmpty()) {
            const QueryKey key{kEmployeesRoot, id};
            QJsonObject detail = cache()->data(key).toObject();
            if (!detail.isEmpty()) {
                detail.insert(QStringLiteral("employee"), employee);
                cache()->setData(key, detail);
            }
        }
        // A changed role or record may be the viewer's own.
        if (core()) {
            core()->session()->forgetMe();
            core()->session()->refreshMe();
        }
        changeSucceeded(text);
        // An empty address tells the listener the edit is done without navigating anywhere.
        emit saved(QString());
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setCore(ClientCore::instance());
}

// Editing forms keep the list unobserved, since their choices come from m_detail.
void EmployeeFormModel::onUserChanged()
{
    m_runner->setCache(cache());
    if (!m_editing)
        observe(m_list, core() && mayCreateEmployee(user()) ? queries::employees() : QuerySpec());
    emit formChanged();
}

QString EmployeeFormModel::title() const
{
    return m_editing ? QStringLiteral("Ubah karyawan") : QStringLiteral("Tambah karyawan");
}

// The source is picked by m_editing on each call, so a form switched between modes never mixes the
// two sources.
QJsonArray EmployeeFormModel::roles() const
{
    const QJsonObject source = m_editing ? m_detail : m_list.json().toObject();
    return source.value(QLatin1String("roles")).toArray();
}

QJsonArray EmployeeFormModel::branches() const
{
    const QJsonObject source = m_editing ? m_detail : m_list.json().toObject();
    return source.value(QLatin1String("branches")).toArray();
}

QVariantList EmployeeFormModel::jobRates() const
{
    QVariantList rows;
    for (const JobRateDraft& rate : m_draft.jobRates)
        rows << QVariantMap{{QStringLiteral("key"), rate.key},
                            {QStringLiteral("name"), rate.name},
                            {QStringLiteral("percent"), rate.percent}};
    return rows;
}

QStringList EmployeeFormModel::rateKeys() const
{
    QStringList keys;
    for (const JobRateDraft& rate : m_draft.jobRates)
        keys << rate.key;
    return keys;
}

// An out-of-range index or a name other than name or percent gives an empty string.
QString EmployeeFormModel::rateValue(int index, const QString& name) const
{
    if (index < 0 || index >= m_draft.jobRates.size())
        return {};
    const JobRateDraft& rate = m_draft.jobRates.at(index);
    return name == u"name" ? rate.name : name == u"percent" ? rate.percent : QString();
}

// Reports only the two rate-specific messages from readPay; other pay errors are left to other
// places, and a fixed scheme or an empty rate list shows none.
QString EmployeeFormModel::rateError() const
{
    if (m_draft.compType == u"fixed" || m_draft.jobRates.isEmpty())
        return {};
    const PayResult pay = readPay(m_draft);
    if (!pay.error)
        return {};
    const QString message = pay.error->message;
    return message == reservedRateMessage() || message == invalidRatesMessage() ? message : QString();
}

QVariantList EmployeeFormModel::roleChoices() const
{
    // In edit mode the employee's current role id is passed; in create mode it is empty.
    const QString current = m_editing
                                ? m_detail.value(QLatin1String("employee")).toObject().value(QLatin1String("role"))
                                      .toObject().value(QLatin1String("id")).toString()
                                : QString();
    return organization::roleChoices(roles(), current);
}

QVariantList EmployeeFormModel::branchChoices() const
{
    return organization::branchChoices(branches());
}

// Always false in create mode.
bool EmployeeFormModel::upcomingScheme() const
{
    return m_editing
           && hasUpcomingScheme(m_detail.value(QLatin1String("compensationHistory")).toArray(),
                                m_detail.value(QLatin1String("today")).toString());
}

bool EmployeeFormModel::canSave() const
{
    if (busy())
        return false;
    // Create readiness also needs roles(), so it stays false until the role choices are available.
    return m_editing ? editReady(m_draft) : createReady(m_draft, roles());
}

bool EmployeeFormModel::busy() const
{
    return m_runner->busy();
}

// Clears m_effectiveTouched so a new hire date again drives effectiveFrom; defaults may come out
// empty while the list is still loading, and the list handler fills them in later.
void EmployeeFormModel::startCreate()
{
    if (busy())
        return;
    m_editing = false;
    m_detail = {};
    m_effectiveTouched = false;
    m_draft = freshDraft(dates::todayInZone(organizationZone()));
    m_draft.roleId = defaultRoleId(roles());
    m_draft.branchId = defaultBranchId(branches());
    // Re-observes the list in case a previous startEdit stopped it.
    observe(m_list, core() && mayCreateEmployee(user()) ? queries::employees() : QuerySpec());
    emit ratesChanged();
    emit formChanged();
}

void EmployeeFormModel::startEdit(const QJsonObject& detail)
{
    if (busy())
        return;
    m_editing = true;
    m_detail = detail;
    m_effectiveTouched = false;
    // The detail's own today is preferred; when it is missing, today in the organization's zone is
    // used.
    const QString today = detail.value(QLatin1String("today")).toString();
    m_draft = draftFromEmployee(detail.value(QLatin1String("employee")).toObject(),
                                today.isEmpty() ? dates::todayInZone(organizationZone()) : today);
    // An empty QuerySpec stops the list observer, so its answers can't reset the edit draft's
    // defaults.
    observe(m_list, QuerySpec());
    emit ratesChanged();
    emit formChanged();
}

void EmployeeFormModel::startEditFrom(const QVariantMap& detail)
{
    startEdit(QJsonObject::fromVariantMap(detail));
}

void EmployeeFormModel::setField(const QString& name, const QVariant& value)
{
    if (busy())
        return;
    // Every field except attendanceRequired is stored as text; a name that isn't handled below
    // returns without formChanged.
    const QString text = value.toString();
    EmployeeDraft& d = m_draft;
    if (name == u"displayName")
        d.displayName = text;
    else if (name == u"email")
        d.email = text;
    else if (name == u"phone")
        d.phone = text;
    else if (name == u"employeeCode")
        d.employeeCode = text;
    else if (name == u"branchId")
        d.branchId = text;
    else if (name == u"roleId")
        d.roleId = text;
    else if (name == u"hiredOn") {
        // Until "Berlaku" is set by hand, a new employee's scheme starts
        // the day he does.
        if (!m_editing && !m_effectiveTouched)
            d.effectiveFrom = text;
        d.hiredOn = text;
    } else if (name == u"notes")
        d.notes = text;
    else if (name == u"attendanceRequired")
        d.attendanceRequired = value.toBool();
    else if (name == u"mealAllowance")
        d.mealAllowance = text;
    else if (name == u"compType") {
        // Any other value is ignored, but formChanged is still emitted.
        if (text == u"fixed" || text == u"percentage" || text == u"hybrid")
            d.compType = text;
    } else if (name == u"salary")
        d.salary = text;
    else if (name == u"share")
        d.share = text;
    else if (name == u"effectiveFrom") {
        // From here on, hire-date edits stop copying into effectiveFrom for this form.
        m_effectiveTouched = true;
        d.effectiveFrom = text;
    } else
        return;
    emit formChanged();
}

void EmployeeFormModel::addRate()
{
    if (busy() || !canAddRate())
        return;
    // The serial is never reset, so keys stay unique across forms in this model: the first added
    // rate is "new-1", the next "new-2".
    m_draft.jobRates.append({QStringLiteral("new-%1").arg(++m_rateSerial), QString(), QString()});
    emit ratesChanged();
    emit formChanged();
}

void EmployeeFormModel::removeRate(int index)
{
    if (busy() || index < 0 || index >= m_draft.jobRates.size())
        return;
    m_draft.jobRates.removeAt(index);
    emit ratesChanged();
    emit formChanged();
}

void EmployeeFormModel::setRate(int index, const QString& name, const QString& value)
{
    if (busy() || index < 0 || index >= m_draft.jobRates.size())
        return;
    JobRateDraft& rate = m_draft.jobRates[index];
    if (name == u"name")
        rate.name = value;
    else if (name == u"percent")
        rate.percent = value;
    else
        return;
    // Only formChanged is emitted, because editing a rate changes neither the number of rows nor
    // their keys, which is what ratesChanged tracks.
    emit formChanged();
}

bool EmployeeFormModel::save()
{
    // canSave already covers busy and readiness, so nothing is sent from a half-filled form.
    if (!canSave())
        return false;
    // The cache is set again in case the user changed since onUserChanged last ran.
    m_runner->setCache(cache());
    if (!m_editing) {
        const BodyResult result = createBody(m_draft);
        if (result.error) {
            // A body error is turned into the failure toast through reject, and nothing is sent.
            m_runner->reject(result.error->message);
            return false;
        }
        m_runner->setInvalidateKeys(keysAfterEmployeeCreated());
        m_runner->setSuccessText(QStringLiteral("Karyawan ditambahkan."));
        m_runner->setFailureText(QStringLiteral("Gagal menambah karyawan."));
        return m_runner->run(QStringLiteral("POST"), employeesPath(), result.body.toVariantMap());
    }
    const QJsonObject employee = m_detail.value(QLatin1String("employee")).toObject();
    // changeBody gets the stored employee, roles and branches so it can compare the draft with the
    // stored record.
    const BodyResult result = changeBody(m_draft, employee, roles(), branches());
    if (result.error) {
        m_runner->reject(result.error->message);
        return false;
    }
    const QString id = employee.value(QLatin1String("id")).toString();
    m_runner->setInvalidateKeys(keysAfterEmployeeEdited(id));
    m_runner->setSuccessText(QStringLiteral("Karyawan disimpan."));
    m_runner->setFailureText(editFailedText());
    // The PATCH goes to the employee's own path, with invalidation keys for that id.
    return m_runner->run(QStringLiteral("PATCH"), employeePath(id), result.body.toVariantMap());
}

} // namespace lumora::organization
