/*
 * Builds the slip's input on the GUI thread from the current user, the organization zone and the
 * clock, then runs makeSlipFiles on a worker thread through QtConcurrent. The watcher's finished
 * signal returns control to onMade on the GUI thread, which saves the files through the shared
 * FileSaver, clears the busy flag and shows one toast. m_busy is the latch between save and
 * onMade: it is set before the future starts and cleared only in onMade, so presses in between
 * return early.
 */
#include "features/payslip/pay_slip_saver.h"

#include "core/clock.h"
#include "ui/shell/toasts.h"

#include <QtConcurrent/QtConcurrentRun>

namespace lumora::payslip {

namespace {
// How long, in milliseconds, the success toast that offers to open the saved file stays up.
constexpr int kOpenableToastMs = 8000;
}

PaySlipSaver::PaySlipSaver(QObject* parent) : ScreenModel(parent)
{
    // Connected once, before any future is set, so no finish can be missed.
    connect(&m_watcher, &QFutureWatcher<SlipFiles>::finished, this, &PaySlipSaver::onMade);
}

QString PaySlipSaver::buttonText() const
{
    return m_busy ? slipPreparingText() : slipButtonText();
}

void PaySlipSaver::save(const QJsonObject& period, const QJsonObject& line, const QString& statusLabel,
                        const QString& compensationLabel, bool withRole)
{
    if (m_busy)
        return;
    const CurrentUser viewer = user();
    SlipContext context;
    context.organizationName = viewer.organizationName();
    context.zone = organizationZone();
    if (withRole)
        context.roleName = viewer.roleName();
    context.statusLabel = statusLabel;
    context.compensationLabel = compensationLabel;
    context.now = Clock::current()->now();
    // Everything the worker needs is gathered here, so the worker thread never reads the user, the
    // zone or the clock.
    const SlipInput input = slipInputFrom(period, line, context);

    m_busy = true;
    emit busyChanged();
    // The lambda captures input by value, so the worker owns its copy and never touches this
    // object.
    m_watcher.setFuture(QtConcurrent::run([input] { return makeSlipFiles(input); }));
}

void PaySlipSaver::onMade()
{
    SlipSaveOutcome outcome;
    try {
        // A std::exception from fetching the result or from saving becomes the generic failure
        // outcome instead of escaping the slot.
        outcome = saveSlipFiles(FileSaver::shared(), m_watcher.result());
    } catch (const std::exception&) {
        outcome = {false, slipFailedText(), {}};
    }
    // Busy is cleared before the toast and the signal, so a listener of finished can start another
    // save at once.
    m_busy = false;
    emit busyChanged();
    showOutcome(outcome);
    emit finished(outcome.ok, outcome.text);
}

void PaySlipSaver::showOutcome(const SlipSaveOutcome& outcome)
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (!toasts)
        return;
    if (!outcome.ok) {
        toasts->error(outcome.text);
        return;
    }
    if (!outcome.toOpen) {
        toasts->success(outcome.text);
        return;
    }
    // Copied into the action, because outcome is gone by the time the toast's button is pressed.
    const SavedFile file = *outcome.toOpen;
    toasts->show(shell::Toasts::Kind::Success, outcome.text, kOpenableToastMs, QStringLiteral("Buka"), [file] {
        FileSaver* saver = FileSaver::shared();
        // With no shared saver the answer counts as a failure, so the open-failed toast is shown.
        const QString answer = saver ? saver->openSavedFile(file) : QStringLiteral("failed");
        if (answer == QLatin1String("no_app"))
            shell::Toasts::instance()->error(FileSaver::noAppText());
        else if (answer != QLatin1String("ok"))
            shell::Toasts::instance()->error(FileSaver::openFailedText());
    });
}

} // namespace lumora::payslip
