/*
 * Holds the correction form for one attendance record and posts it through a MutationRunner.
 * setContext supplies the record, its zone, the rule windows and whether the GPS override is
 * offered. start() copies the record's values into both the baseline and the editable form, and
 * save() builds the request from the two. Every setter goes through edit and setForm, which emit
 * formChanged only when the form really differs. After a successful save, awaitsRefresh turns true
 * until start() runs again; a failure keeps the typed values and reports the message.
 */
#include "features/attendance/correction_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/attendance/attendance_queries.h"

namespace lumora::attendance {

namespace {

QString idOf(const QJsonObject& record)
{
    return record.value(QLatin1String("id")).toString();
}

} // namespace

CorrectionModel::CorrectionModel(QObject* parent)
    : shell::ScreenModel(parent), m_runner(new MutationRunner(this))
{
    m_runner->setSuccessText(QStringLiteral("Koreksi tersimpan."));
    m_runner->setFailureText(correctionFailedMessage());
    connect(m_runner, &MutationRunner::busyChanged, this, &CorrectionModel::savingChanged);
    connect(m_runner, &MutationRunner::succeeded, this,
            [this](const QVariant&, const QString& text) {
                // The id is the one captured when the request was sent, so saved() names the
                // record that was corrected.
                const QString id = m_savingId;
                // The form starts again from the record as the service now has it;
                // the record screen calls start() once the refetch has landed.
                m_awaitsRefresh = true;
                changeSucceeded(text);
                emit saved(id);
            });
    connect(m_runner, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) { fail(text); });
    setCore(ClientCore::instance());
}

void CorrectionModel::setContext(const QJsonObject& record, const QString& zone,
                                 const QJsonArray& windows, bool gpsOverrideOffered)
{
    // A different record id resets the form, baseline, started flag and errors; the same id keeps
    // whatever was typed.
    if (idOf(record) != idOf(m_record))
        clear();
    m_record = record;
    m_zone = zone;
    m_windows = windows;
    m_gpsOverrideOffered = gpsOverrideOffered;
    // Withdrawing the override also unticks it, so the flag never stays set while it is not
    // offered.
    if (!gpsOverrideOffered && m_form.markGpsValid)
        setMarkGpsValid(false);
    emit contextChanged();
}

void CorrectionModel::start()
{
    m_initial = initialCorrectionForm(m_record, m_zone);
    m_started = true;
    m_awaitsRefresh = false;
    clearErrors();
    setForm(m_initial);
}

void CorrectionModel::clear()
{
    m_initial = {};
    m_started = false;
    m_awaitsRefresh = false;
    clearErrors();
    setForm({});
}

QVariantList CorrectionModel::statusOptions() const
{
    return correctionStatusOptions(m_record.value(QLatin1String("status")).toString(), m_windows);
}

void CorrectionModel::setForm(const CorrectionForm& form)
{
    // Equal forms emit nothing, so repeated setter calls with the same values do not notify QML
    // again.
    if (form == m_form)
        return;
    m_form = form;
    emit formChanged();
}

void CorrectionModel::edit(const std::function<void(CorrectionForm&)>& change)
{
    // Copy, change, compare: the member form is replaced only through setForm.
    CorrectionForm form = m_form;
    change(form);
    setForm(form);
}

void CorrectionModel::setStatus(const QString& status)
{
    edit([&](CorrectionForm& f) { f.status = status; });
}

void CorrectionModel::chooseStatus(const QString& status)
{
    // A status with a preset overwrites score and meal, and the score error is cleared because the
    // score was replaced; without a preset only the status changes.
    const std::optional<Preset> preset = presetFor(status, m_windows);
    if (preset)
        setError(QStringLiteral("score"), {});
    edit([&](CorrectionForm& f) {
        f.status = status;
        if (preset) {
            f.scoreText = QString::number(preset->score);
            f.mealEligible = preset->mealEligible;
        }
    });
}

void CorrectionModel::setScoreText(const QString& text)
{
    // Typing in a field clears that field's error first.
    setError(QStringLiteral("score"), {});
    edit([&](CorrectionForm& f) { f.scoreText = text; });
}

void CorrectionModel::setMealEligible(bool on)
{
    edit([&](CorrectionForm& f) { f.mealEligible = on; });
}

void CorrectionModel::setClockIn(const QString& text)
{
    edit([&](CorrectionForm& f) { f.clockIn = text; });
}

void CorrectionModel::setClockOut(const QString& text)
{
    setError(QStringLiteral("clockOut"), {});
    edit([&](CorrectionForm& f) { f.clockOut = text; });
}

void CorrectionModel::setMarkGpsValid(bool on)
{
    // The flag can only become true while the override is offered.
    edit([&](CorrectionForm& f) { f.markGpsValid = on && m_gpsOverrideOffered; });
}

void CorrectionModel::setReason(const QString& text)
{
    setError(QStringLiteral("reason"), {});
    edit([&](CorrectionForm& f) { f.reason = text; });
}

bool CorrectionModel::saving() const
{
    return m_runner->busy();
}

bool CorrectionModel::save()
{
    // Refuses while a save runs, before start(), or without a record; false tells the caller that
    // nothing was sent.
    if (saving() || !m_started || m_record.isEmpty())
        return false;
    clearErrors();
    const CorrectionRequest request = correctionRequest(m_record, m_initial, m_form, m_zone);
    // On a validation error the message goes on its field when one is named, and is reported as a
    // failure either way.
    if (request.error) {
        if (!request.field.isEmpty())
            setError(request.field, request.error->message);
        fail(request.error->message);
        return false;
    }
    // Cache and invalidation keys are set on each save, from the record id being saved.
    m_runner->setCache(cache());
    m_savingId = idOf(m_record);
    m_runner->setInvalidateKeys(keysAfterCorrection(m_savingId));
    return m_runner->run(QStringLiteral("POST"),
                         recordPath(m_savingId, QStringLiteral("corrections")),
                         request.body.toVariantMap());
}

void CorrectionModel::setError(const QString& field, const QString& text)
{
    if (m_errors.set(field, text))
        emit errorsChanged();
}

void CorrectionModel::clearErrors()
{
    bool changed = false;
    // Every present field is set to empty, and errorsChanged is emitted once, only if any of them
    // changed.
    for (const QString& field : m_errors.map().keys())
        changed |= m_errors.set(field, {});
    if (changed)
        emit errorsChanged();
}

void CorrectionModel::fail(const QString& text)
{
    // The message reaches both the screen model and QML listeners of saveFailed.
    changeFailed(text);
    emit saveFailed(text);
}

} // namespace lumora::attendance
