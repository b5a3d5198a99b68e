/*
 * Backs the new-transaction form. Three editable fields feed canSave and amountInvalid through the
 * shared rules, and submit turns them into a request that the model's own MutationRunner sends.
 * The runner's busy, success and failure signals come back as the model's signals and toasts. On
 * success the new id is read from the answer, and the form either hands over that transaction's
 * address or, with stays set, empties itself in place. onUserChanged hands the runner the current
 * cache and re-watches that cache, so the shown date follows cached list answers.
 */
#include "features/transactions/new_transaction_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/dates.h"

namespace lumora::transactions {

NewTransactionModel::NewTransactionModel(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this)), m_paymentType(kCash)
{
    m_runner->setSuccessText(QStringLiteral("Transaksi dicatat."));
    m_runner->setFailureText(QStringLiteral("Gagal mencatat transaksi."));
    // The keys after recording name no id, so they are set once here, unlike edits and voids,
    // which set them per send.
    m_runner->setInvalidateKeys(keysAfterCreate());
    // formChanged is emitted too, because canSave reads busy and must turn false while a send runs
    // and true again after it.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        emit busyChanged();
        emit formChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        // Reads data.transaction.id. A missing level at any step gives an empty id rather than
        // failing.
        const QString id = data.toMap().value(QStringLiteral("transaction")).toMap().value(QStringLiteral("id")).toString();
        // With no id in the answer the list address is used instead, so created always carries an
        // address.
        const QString address = id.isEmpty() ? kListAddress : transactionAddress(id);
        // A staying form reports only the text and then empties. A non-staying form passes the
        // address along with the text.
        if (m_stays) {
            changeSucceeded(text);
            clear();
        } else {
            changeSucceeded(text, address);
        }
        // Emitted in both branches, and after clear, so a staying form's listeners already see
        // empty fields.
        emit created(address);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setCore(ClientCore::instance());
}

void NewTransactionModel::onUserChanged()
{
    m_runner->setCache(cache());
    // The date shown follows the lists' answers as they arrive.
    disconnect(m_cacheWatch);
    if (QueryCache* c = cache()) {
        m_cacheWatch = connect(c, &QueryCache::entryChanged, this, [this](const QStringList& key) {
            // Any entry under the transactions root, such as ["transactions","today",date], may
            // carry a newer today, so the date is re-read.
            if (!key.isEmpty() && key.first() == kRoot)
                emit dateChanged();
        });
    }
    // All three are emitted: the permission, form state and date can each differ for the new user
    // or zone.
    emit viewerChanged();
    emit formChanged();
    emit dateChanged();
}

bool NewTransactionModel::mayCreate() const
{
    return transactions::mayCreate(user());
}

QString NewTransactionModel::noAccessMessage() const
{
    return transactions::noAccessMessage();
}

QVariantList NewTransactionModel::paymentChoices() const
{
    return transactions::paymentChoices();
}

QString NewTransactionModel::amountMessage() const
{
    return transactions::amountMessage();
}

void NewTransactionModel::setStays(bool stays)
{
    if (stays == m_stays)
        return;
    m_stays = stays;
    emit staysChanged();
}

void NewTransactionModel::setPaymentType(const QString& type)
{
    if (type == m_paymentType)
        return;
    m_paymentType = type;
    emit formChanged();
}

void NewTransactionModel::setAmountText(const QString& text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    emit formChanged();
}

void NewTransactionModel::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit formChanged();
}

bool NewTransactionModel::amountInvalid() const
{
    return transactions::amountInvalid(m_amountText);
}

bool NewTransactionModel::canSave() const
{
    // A blank amount is not marked invalid, yet it still cannot be saved, because parseAmount
    // gives nothing for blank input.
    return !busy() && parseAmount(m_amountText).has_value();
}

bool NewTransactionModel::busy() const
{
    return m_runner->busy();
}

QString NewTransactionModel::dateText() const
{
    // Collects every cached answer under the transactions root. formDate then picks the latest
    // valid today among them, or the zone's own date.
    QList<QJsonObject> answers;
    if (QueryCache* c = cache()) {
        for (const QJsonValue& value : c->dataUnder({kRoot}))
            answers << value.toObject();
    }
    return dates::formatLongDate(formDate(answers, organizationZone()));
}

bool NewTransactionModel::submit()
{
    if (busy())
        return false;
    // createRequest checks the amount before the employee record, so an empty amount reports the
    // amount message first.
    const Request request = createRequest(user(), {m_paymentType, m_amountText, m_note});
    if (request.error) {
        // A failed check goes through the runner as a failure, so it ends in the same toast as a
        // refusal from the service.
        m_runner->reject(request.error->message);
        return false;
    }
    return m_runner->run(QStringLiteral("POST"), listPath(), request.body.toVariantMap());
}

void NewTransactionModel::clear()
{
    // Resets to cash, the constructor's default, and cleared lets bound fields re-read the model
    // instead of keeping typed text.
    m_paymentType = kCash;
    m_amountText.clear();
    m_note.clear();
    emit formChanged();
    emit cleared();
}

} // namespace lumora::transactions
