/*
 * Sends edits and voids of one transaction through a single MutationRunner, so a running request
 * of either kind blocks both. edit and voidTransaction check their inputs first. send then sets
 * the runner's cache, invalidation keys and toast texts for that action, runs it, and records the
 * action twice. m_running is cleared as soon as the runner goes idle, while m_action stays for the
 * outcome handlers. Successes emit succeeded. Failures, whether from the service or from a client
 * check, go through report, which emits failed with the action name.
 */
#include "features/transactions/transaction_actions.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/texts.h"

#include <QJsonObject>

namespace lumora::transactions {

namespace {

// These names are what running shows, and what succeeded and failed carry.
const QString kEdit = QStringLiteral("edit");
const QString kVoid = QStringLiteral("void");

} // namespace

TransactionActions::TransactionActions(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // The latch opens before the outcome arrives; `running` follows the
    // latch, the outcome handlers use what was sent.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        // Clearing here, before the outcome handlers run, keeps running empty whenever busy is
        // false.
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit succeeded(m_action);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        report(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool TransactionActions::busy() const
{
    return m_runner->busy();
}

QString TransactionActions::amountMessage() const
{
    return transactions::amountMessage();
}

QVariantList TransactionActions::paymentChoices() const
{
    return transactions::paymentChoices();
}

bool TransactionActions::edit(const QVariantMap& stored, const QString& paymentType,
                              const QString& amountText, const QString& note)
{
    if (busy())
        return false;
    // A stored record without an id returns false with no report, since there is no path to send
    // to.
    const QJsonObject record = QJsonObject::fromVariantMap(stored);
    const QString id = record.value(QLatin1String("id")).toString();
    if (id.isEmpty())
        return false;
    // editRequest sends only fields that were given or changed. An edit that changes nothing comes
    // back as an error.
    const Request request = editRequest(record, {paymentType, amountText, note});
    if (request.error) {
        // Reported under the edit action, like a refusal from the service, so the dialog handles
        // both the same way.
        report(kEdit, request.error->message);
        return false;
    }
    return send(kEdit, QStringLiteral("PATCH"), transactionPath(id), id, request.body);
}

bool TransactionActions::voidTransaction(const QString& transactionId, const QString& reason)
{
    // The dialog keeps its button disabled until the reason is long enough.
    if (busy() || transactionId.isEmpty() || !isReasonValid(reason))
        return false;
    // Posts to /api/transactions/{id}/void with the trimmed reason as the body.
    return send(kVoid, QStringLiteral("POST"), transactionPath(transactionId, QStringLiteral("void")),
                transactionId, voidBody(reason));
}

bool TransactionActions::isAmountInvalid(const QString& amountText) const
{
    // Blank text is not invalid, so an untouched amount field shows no error.
    return amountInvalid(amountText);
}

bool TransactionActions::isReasonValid(const QString& reason) const
{
    return texts::isReasonValid(reason);
}

bool TransactionActions::send(const QString& action, const QString& method, const QString& path,
                              const QString& transactionId, const QJsonObject& body)
{
    // The cache is taken at each send, so invalidation reaches the current user's cache.
    m_runner->setCache(cache());
    // Keys depend on the id: this transaction's entry, then every transaction entry, then the
    // reports.
    m_runner->setInvalidateKeys(keysAfterChange(transactionId));
    const bool editing = action == kEdit;
    m_runner->setSuccessText(editing ? QStringLiteral("Transaksi disimpan.")
                                     : QStringLiteral("Transaksi dibatalkan."));
    m_runner->setFailureText(editing ? QStringLiteral("Gagal mengubah transaksi.")
                                     : QStringLiteral("Gagal membatalkan transaksi."));
    // When the runner refuses to start, running and the last action keep their earlier values.
    if (!m_runner->run(method, path, body.toVariantMap()))
        return false;
    // Set only once the run has started. busyChanged is emitted again, so bindings that read
    // running while the runner announced busy see the action name now.
    m_running = action;
    m_action = action;
    emit busyChanged();
    return true;
}

void TransactionActions::report(const QString& action, const QString& text)
{
    changeFailed(text);
    emit failed(action, text);
}

} // namespace lumora::transactions
