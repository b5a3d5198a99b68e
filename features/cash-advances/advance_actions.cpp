/*
 * Sends changes to cash advances through one MutationRunner, so an instance lets only one request
 * run at a time. Each public action builds its path and body and goes through send(), which sets
 * the cache, the invalidation keys and the toast texts before running. Payments first pass through
 * sendPayment(), which parses the amount. m_running follows the runner's busy state, while
 * m_action and m_advanceId keep what was last sent, for the outcome handlers. Client-side refusals
 * and service refusals both end in report().
 */
#include "features/cash-advances/advance_actions.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "ui/common/texts.h"

namespace lumora::cash_advances {

AdvanceActions::AdvanceActions(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // The latch opens before the outcome arrives (and without one when the
    // session ended meanwhile); `running` follows the latch, the outcome
    // handlers use what was sent.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        // The latch can open before the outcome arrives, so running is cleared here rather than in
        // the outcome handlers.
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        // Names the action and advance stored by send(), which outlive the cleared m_running.
        emit succeeded(m_action, m_advanceId);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        report(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool AdvanceActions::busy() const
{
    return m_runner->busy();
}

AdvanceActions::Texts AdvanceActions::textsFor(const QString& action)
{
    if (action == u"approve")
        return {QStringLiteral("Kasbon disetujui."), QStringLiteral("Gagal menyetujui kasbon.")};
    if (action == u"reject")
        return {QStringLiteral("Kasbon ditolak."), QStringLiteral("Gagal menolak kasbon.")};
    if (action == u"cancel")
        return {QStringLiteral("Kasbon dibatalkan."), QStringLiteral("Gagal membatalkan kasbon.")};
    if (action == u"disburse")
        return {QStringLiteral("Kasbon dicairkan. Ini baru menjadi utang."),
                QStringLiteral("Gagal mencairkan kasbon.")};
    // Any other action, which means recordPayment and payAll here, gets the payment texts.
    return {QStringLiteral("Pembayaran tercatat."), QStringLiteral("Gagal mencatat pembayaran.")};
}

bool AdvanceActions::approve(const QString& advanceId)
{
    return send(QStringLiteral("approve"), advanceId, advancePath(advanceId, QStringLiteral("approve")), {});
}

bool AdvanceActions::reject(const QString& advanceId, const QString& reason)
{
    if (!isReasonValid(reason))
        return false; // the dialog keeps "Tolak" disabled until the reason is long enough
    // The reason is sent trimmed.
    return send(QStringLiteral("reject"), advanceId, advancePath(advanceId, QStringLiteral("reject")),
                {{QStringLiteral("reason"), reason.trimmed()}});
}

bool AdvanceActions::cancel(const QString& advanceId, const QString& reason)
{
    if (!isReasonValid(reason))
        return false;
    return send(QStringLiteral("cancel"), advanceId, advancePath(advanceId, QStringLiteral("cancel")),
                {{QStringLiteral("reason"), reason.trimmed()}});
}

bool AdvanceActions::disburse(const QString& advanceId)
{
    return send(QStringLiteral("disburse"), advanceId, advancePath(advanceId, QStringLiteral("disburse")), {});
}

bool AdvanceActions::recordPayment(const QString& advanceId, const QString& amountText,
                                   const QString& note)
{
    return sendPayment(QStringLiteral("recordPayment"), advanceId,
                       advancePath(advanceId, QStringLiteral("payments")), amountText, note);
}

bool AdvanceActions::payAll(const QString& advanceId, const QString& employeeId,
                            const QString& amountText, const QString& note)
{
    // Posts to the employee's payment path. advanceId still drives the invalidations and the
    // signals.
    return sendPayment(QStringLiteral("payAll"), advanceId, employeePaymentsPath(employeeId),
                       amountText, note);
}

bool AdvanceActions::isPaymentAmountValid(const QString& amountText) const
{
    return parsePaymentAmount(amountText).has_value();
}

bool AdvanceActions::isReasonValid(const QString& reason) const
{
    return texts::isReasonValid(reason);
}

bool AdvanceActions::sendPayment(const QString& action, const QString& advanceId,
                                 const QString& path, const QString& amountText, const QString& note)
{
    // Checked before parsing, so a bad amount typed during a run produces no failure toast.
    if (busy())
        return false;
    const std::optional<Amount> amount = parsePaymentAmount(amountText);
    if (!amount) {
        // A bad amount is reported like a service refusal, with the shared amount message.
        report(action, amountMessage());
        return false;
    }
    return send(action, advanceId, path, paymentBody(*amount, note));
}

bool AdvanceActions::send(const QString& action, const QString& advanceId, const QString& path,
                          const QJsonObject& body)
{
    // An empty id or a running action refuses without any report.
    if (busy() || advanceId.isEmpty())
        return false;
    m_runner->setCache(cache());
    // Keys and texts are set per send, because they differ by action and advance.
    m_runner->setInvalidateKeys(keysAfterChange(advanceId));
    const Texts texts = textsFor(action);
    m_runner->setSuccessText(texts.success);
    m_runner->setFailureText(texts.failure);
    // If the runner refuses, nothing is recorded and no signal is emitted.
    if (!m_runner->run(QStringLiteral("POST"), path, body.toVariantMap()))
        return false;
    // These are recorded only once the runner has accepted. busyChanged is emitted again because
    // the runner's own busyChanged may have fired before m_running was set.
    m_running = action;
    m_action = action;
    m_advanceId = advanceId;
    emit busyChanged();
    return true;
}

void AdvanceActions::report(const QString& action, const QString& text)
{
    // changeFailed shows the toast, then failed tells the screen which action failed.
    changeFailed(text);
    emit failed(action, text);
}

} // namespace lumora::cash_advances
