/*
 * Loads one transaction through a QueryObserver and exposes its fields to the detail screen. watch
 * re-targets the observer whenever the id or the user changes. The id is passed as the placeholder
 * id, so a cached list row can stand in while the full record loads. update runs on every observer
 * change: it picks the record, checks its amount and stores it unless the screen counts as failed.
 * Every getter reads m_transaction, so an empty record gives empty details and no edit or void.
 */
#include "features/transactions/transaction_model.h"

#include "core/client_core.h"
#include "core/record_reader.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"

namespace lumora::transactions {

TransactionModel::TransactionModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_query, &QueryObserver::changed, this, &TransactionModel::update);
    // The screen's load state reports the failure text, and the not-found text for a missing
    // transaction.
    setLoadQuery(&m_query, loadFailedText(), notFoundText());
    setCore(ClientCore::instance());
}

void TransactionModel::setTransactionId(const QString& id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit transactionIdChanged();
    watch();
}

void TransactionModel::onUserChanged()
{
    watch();
}

void TransactionModel::watch()
{
    m_query.setPlaceholderId(m_id);
    // Without a core or an id, the empty spec stops observing instead of fetching a bad path.
    observe(m_query, core() && !m_id.isEmpty() ? transactionQuery(m_id) : QuerySpec());
    // Run at once, so the previous transaction's record is replaced before the new answer arrives.
    update();
}

void TransactionModel::update()
{
    const QJsonObject data = m_query.json().toObject();
    // A placeholder is the list row itself. A real answer wraps the record in a transaction field.
    const QJsonObject record = m_query.isPlaceholder()
                                   ? data
                                   : data.value(QLatin1String("transaction")).toObject();
    // An amount that breaks the money rules is as unreadable as a failed load.
    RecordReader reader(record);
    // The amount is read only to check it. A wrong value makes reader.ok() false.
    reader.amount("amount");
    // An empty record, while nothing has loaded, is not a fault.
    const bool fault = !record.isEmpty() && !reader.ok();
    setDataFault(fault);
    m_transaction = failed() ? QJsonObject() : record;
    emit changed();
}

QString TransactionModel::number() const
{
    return m_transaction.value(QLatin1String("number")).toString();
}

QString TransactionModel::statusLabel() const
{
    return transactions::statusLabel(m_transaction.value(QLatin1String("status")).toString());
}

QString TransactionModel::statusTone() const
{
    // The tone depends on the layout: a voided transaction is danger only in the team layout.
    return transactions::statusTone(m_transaction.value(QLatin1String("status")).toString(),
                                    layoutFor(user()));
}

double TransactionModel::amount() const
{
    // A missing amount reads as 0.
    return m_transaction.value(QLatin1String("amount")).toDouble();
}

bool TransactionModel::voided() const
{
    return isVoided(m_transaction);
}

QVariantList TransactionModel::details() const
{
    QVariantList out;
    if (m_transaction.isEmpty())
        return out;
    for (const DetailLine& line : detailLines(m_transaction, organizationZone()))
        out << QVariantMap{{QStringLiteral("label"), line.label}, {QStringLiteral("value"), line.value}};
    return out;
}

bool TransactionModel::canEdit() const
{
    // mayEdit refuses placeholders, so the loading row shows no actions.
    return hasTransaction() && mayEdit(m_transaction, user(), placeholder());
}

bool TransactionModel::canVoid() const
{
    return hasTransaction() && mayVoid(m_transaction, user(), placeholder());
}

QVariantMap TransactionModel::editStart() const
{
    const NewTransaction start = transactions::editStart(m_transaction);
    return {{QStringLiteral("paymentType"), start.paymentType},
            {QStringLiteral("amountText"), start.amountText},
            {QStringLiteral("note"), start.note}};
}

} // namespace lumora::transactions
