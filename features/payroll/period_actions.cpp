/*
 * Runs the pay-period changes a screen asks for: marking a period paid, cancelling it, setting or
 * clearing a day wage, and saving or resetting month and transaction bonuses. Two MutationRunner
 * instances split the work, one for period and day changes and one for bonuses, so a bonus save
 * never waits on the other kind. Each public call builds its request through the payroll rules and
 * hands it to send. send refuses while that runner is busy or no period is named, sets the
 * invalidation keys and records the action name for that runner. The runner's signals then report
 * success or failure under that recorded name.
 */
#include "features/payroll/period_actions.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"

namespace lumora::payroll {

namespace {

// Only the exact text "auto" selects Auto; any other text, an empty one included, means Custom.
DayMode modeOf(const QString& mode)
{
    return mode == u"auto" ? DayMode::Auto : DayMode::Custom;
}

struct BonusTexts
{
    QString saved;
    QString failed;
};

// Only "transaction" gets its own wording; every other kind shares the general bonus texts.
BonusTexts bonusTexts(const QString& kind)
{
    if (kind == u"transaction")
        return {QStringLiteral("Bonus transaksi disimpan."), QStringLiteral("Gagal menyimpan bonus transaksi.")};
    return {QStringLiteral("Bonus disimpan."), QStringLiteral("Gagal menyimpan bonus.")};
}

// Any kind other than "transaction" goes to the month-bonus path.
QString bonusPath(const QString& kind, const QString& periodId, const QString& employeeId)
{
    return kind == u"transaction" ? transactionBonusPath(periodId, employeeId)
                                  : monthBonusPath(periodId, employeeId);
}

} // namespace

// Both runners are Qt children of this object and are wired through connectRunner before the
// client core is attached.
PeriodActions::PeriodActions(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this)), m_bonusRunner(new MutationRunner(this))
{
    connectRunner(m_runner);
    connectRunner(m_bonusRunner);
    setCore(ClientCore::instance());
}

void PeriodActions::connectRunner(MutationRunner* runner)
{
    // The latch opens before the outcome arrives; `running` follows the
    // latch, the outcome handlers use what was sent.
    connect(runner, &MutationRunner::busyChanged, this, [this, runner] {
        // Only the main runner clears m_running, because only it sets m_running in send.
        // busyChanged fires for either runner, so bonusBusy readers are told as well.
        if (!runner->busy() && runner == m_runner)
            m_running.clear();
        emit busyChanged();
    });
    connect(runner, &MutationRunner::succeeded, this, [this, runner](const QVariant&, const QString& text) {
        changeSucceeded(text);
        // The action name comes from m_actions, so a bonus outcome carries its kind, for example
        // "transaction".
        emit succeeded(m_actions.value(runner));
    });
    connect(runner, &MutationRunner::failed, this, [this, runner](const QString& text, const QVariantMap&) {
        changeFailed(text);
        emit failed(m_actions.value(runner), text);
    });
}

// Reflects only the main runner; bonus saves are tracked by bonusBusy.
bool PeriodActions::busy() const
{
    return m_runner->busy();
}

bool PeriodActions::bonusBusy() const
{
    return m_bonusRunner->busy();
}

bool PeriodActions::markPaid(const QString& periodId)
{
    return send(m_runner, QStringLiteral("markPaid"), QStringLiteral("POST"), markPaidPath(periodId), periodId,
                {}, QStringLiteral("Gaji ditandai dibayar."), QStringLiteral("Gagal menandai dibayar."));
}

bool PeriodActions::cancel(const QString& periodId)
{
    return send(m_runner, QStringLiteral("cancel"), QStringLiteral("POST"), cancelPath(periodId), periodId, {},
                QStringLiteral("Periode dibatalkan."), QStringLiteral("Gagal membatalkan periode."));
}

bool PeriodActions::canSaveDay(const QString& mode, const QVariantMap& day, const QString& amountText) const
{
    // Any employee id does: only whether there is something to send counts.
    return !busy()
           && dayChange(modeOf(mode), QJsonObject::fromVariantMap(day), QStringLiteral("-"), amountText, {}).kind
                  != DayChangeKind::None;
}

bool PeriodActions::saveDay(const QString& periodId, const QString& employeeId, const QString& mode,
                            const QVariantMap& day, const QString& amountText, const QString& note)
{
    const DayChange change = dayChange(modeOf(mode), QJsonObject::fromVariantMap(day), employeeId, amountText, note);
    // With nothing to send, the call returns false before touching the runner, so no message or
    // busy signal follows.
    if (change.kind == DayChangeKind::None)
        return false;
    // Clear goes out as DELETE with its employee and date body; because that body is not empty,
    // send passes it on. Save goes out as PUT.
    const bool clear = change.kind == DayChangeKind::Clear;
    return send(m_runner, QStringLiteral("day"), clear ? QStringLiteral("DELETE") : QStringLiteral("PUT"),
                daysPath(), periodId, change.body,
                clear ? QStringLiteral("Kembali ke gaji otomatis.") : QStringLiteral("Gaji hari itu disimpan."),
                QStringLiteral("Gagal mengubah gaji harian."));
}

bool PeriodActions::saveBonus(const QString& kind, const QString& periodId, const QString& employeeId,
                              const QString& amountText, const QString& note)
{
    // Checked before validating, so a tap during a save neither sends nor shows a validation
    // error.
    if (bonusBusy())
        return false;
    const AmountRequest request = monthBonusRequest(amountText, note);
    // A failed client check is reported through the same handler and signal as a server failure,
    // but m_actions is left as it was.
    if (request.error) {
        changeFailed(request.error->message);
        emit failed(kind, request.error->message);
        return false;
    }
    const BonusTexts texts = bonusTexts(kind);
    return send(m_bonusRunner, kind, QStringLiteral("PUT"), bonusPath(kind, periodId, employeeId), periodId,
                request.body, texts.saved, texts.failed);
}

// No body is sent, so send passes a null payload. Success reuses the saved text.
bool PeriodActions::resetBonus(const QString& kind, const QString& periodId, const QString& employeeId)
{
    const BonusTexts texts = bonusTexts(kind);
    return send(m_bonusRunner, kind, QStringLiteral("DELETE"), bonusPath(kind, periodId, employeeId), periodId,
                {}, texts.saved, texts.failed);
}

bool PeriodActions::send(MutationRunner* runner, const QString& action, const QString& method,
                         const QString& path, const QString& periodId, const QJsonObject& body,
                         const QString& success, const QString& failure)
{
    // An empty period id is refused like a busy runner: false and no message.
    if (runner->busy() || periodId.isEmpty())
        return false;
    runner->setCache(cache());
    runner->setInvalidateKeys(keysAfterPeriodChange(periodId));
    runner->setSuccessText(success);
    runner->setFailureText(failure);
    // A DELETE without a body sends none; the others send their object, {} included.
    const QVariant payload = method == u"DELETE" && body.isEmpty() ? QVariant() : QVariant(body.toVariantMap());
    // When run refuses, m_running and m_actions keep their earlier values.
    if (!runner->run(method, path, payload))
        return false;
    if (runner == m_runner)
        m_running = action;
    m_actions.insert(runner, action);
    // Emitted after m_running is set, so listeners reading it see the new action.
    emit busyChanged();
    return true;
}

} // namespace lumora::payroll
