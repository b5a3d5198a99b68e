/*
 * Presents a single cash advance from its query, plus the borrower's outstanding balance while the
 * advance is still undecided. setAdvanceId and user changes run watch(), which points the query at
 * the id. Each query change runs update(), which takes the advance, flags a data fault when a
 * shown amount is unreadable, decides whether to observe the balance, and rebuilds the action bar.
 * The getters derive their values from m_advance on each call. Balance changes only emit changed,
 * since only details() reads the balance.
 */
#include "features/cash-advances/advance_model.h"

#include "core/client_core.h"
#include "core/record_reader.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "ui/common/dates.h"

#include <algorithm>

namespace lumora::cash_advances {

namespace {

// Yields an empty string when the key is absent or not a string.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

QVariantMap entry(const QString& key, const QString& label, const QString& value)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QVariantMap action(const QString& key)
{
    // The button style per action key. An unknown key gets an empty kind and icon.
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("reject"), QStringLiteral("outline")},
        {QStringLiteral("approve"), QStringLiteral("primary")},
        {QStringLiteral("disburse"), QStringLiteral("primary")},
        {QStringLiteral("recordPayment"), QStringLiteral("primary")},
        {QStringLiteral("payAll"), QStringLiteral("quiet")},
        {QStringLiteral("cancel"), QStringLiteral("danger")},
    };
    // What a narrow header keeps of the button.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("reject"), QStringLiteral("x-lg")},
        {QStringLiteral("approve"), QStringLiteral("check-lg")},
        {QStringLiteral("disburse"), QStringLiteral("cash")},
        {QStringLiteral("recordPayment"), QStringLiteral("wallet2")},
        {QStringLiteral("payAll"), QStringLiteral("wallet2")},
        {QStringLiteral("cancel"), QStringLiteral("slash-circle")},
    };
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), actionLabel(key)},
            {QStringLiteral("kind"), kinds.value(key)},
            {QStringLiteral("icon"), icons.value(key)}};
}

// Amounts read by the money rules; a faulty one reads as 0 and is caught
// by amountsReadable() before the advance is shown at all.
Amount amountOf(const QJsonObject& object, const char* name)
{
    return RecordReader(object).amount(name);
}

// Every amount the screen shows, read once up front so a fraction or a
// number out of range fails the screen instead of being shown rounded.
bool amountsReadable(const QJsonObject& advance)
{
    // requestedAmount is required, remainingAmount may be absent, and every ledger amount must
    // read. An empty ledger passes, since all_of over no entries is true.
    RecordReader reader(advance);
    reader.amount("requestedAmount");
    reader.optionalAmount("remainingAmount");
    const QJsonArray entries = advance.value(QLatin1String("ledger")).toArray();
    return reader.ok() && std::all_of(entries.begin(), entries.end(), [](const QJsonValue& e) {
               RecordReader entry(e.toObject());
               entry.amount("amount");
               return entry.ok();
           });
}

} // namespace

AdvanceModel::AdvanceModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_query, &QueryObserver::changed, this, &AdvanceModel::update);
    connect(&m_balance, &QueryObserver::changed, this, &AdvanceModel::changed);
    setLoadQuery(&m_query, loadFailedText(), notFoundText());
    setCore(ClientCore::instance());
}

void AdvanceModel::setAdvanceId(const QString& id)
{
    if (id == m_advanceId)
        return;
    m_advanceId = id;
    emit advanceIdChanged();
    watch();
}

void AdvanceModel::onUserChanged()
{
    watch();
}

void AdvanceModel::watch()
{
    // The placeholder id is set before observing, as in the attendance record model.
    m_query.setPlaceholderId(m_advanceId);
    observe(m_query, core() && !m_advanceId.isEmpty() ? advanceQuery(m_advanceId) : QuerySpec());
    update();
}

void AdvanceModel::update()
{
    const QJsonValue data = m_query.json();
    // A placeholder is the cached row itself. A real answer nests the advance under "advance".
    const QJsonObject advance = m_query.isPlaceholder()
                                    ? data.toObject()
                                    : data.toObject().value(QLatin1String("advance")).toObject();
    // An empty advance is never a fault. Whenever failed() is true, m_advance is left empty, so no
    // getter shows part of a faulty advance.
    setDataFault(!advance.isEmpty() && !amountsReadable(advance));
    m_advance = failed() ? QJsonObject() : advance;

    // The borrower's balance matters while the advance is still being
    // decided; once disbursed the advance shows its own.
    const QString status = field(m_advance, "status");
    // Only "requested" and "approved" count as undecided. Example: "disbursed" leaves the borrower
    // empty, and an empty balance query is observed.
    const bool undecided = status == u"requested" || status == u"approved";
    const QString borrower = undecided ? employeeId() : QString();
    const QuerySpec balance = borrower.isEmpty() ? QuerySpec() : outstandingQuery(borrower);
    // Re-observed only on a key change, so each update does not restart the balance query.
    if (balance.key != m_balance.key())
        observe(m_balance, balance);
    updateActions();
    emit changed();
}

QString AdvanceModel::employeeId() const
{
    return field(m_advance, "employeeId");
}

QString AdvanceModel::employeeDisplayName() const
{
    return field(m_advance, "employeeDisplayName");
}

QString AdvanceModel::statusLabel() const
{
    return cash_advances::statusLabel(field(m_advance, "status"));
}

QString AdvanceModel::statusTone() const
{
    const CurrentUser u = user();
    // Own-view tones apply to the user's own advance or to the own view kind.
    const bool ownTones = isOwnAdvance(m_advance, u) || viewKind(u) == ViewKind::Own;
    return cash_advances::statusTone(field(m_advance, "status"), ownTones);
}

bool AdvanceModel::disbursed() const
{
    return isDisbursedState(field(m_advance, "status"));
}

double AdvanceModel::requestedAmount() const
{
    return double(amountOf(m_advance, "requestedAmount"));
}

double AdvanceModel::remainingAmount() const
{
    return double(amountOf(m_advance, "remainingAmount"));
}

double AdvanceModel::repaidFraction() const
{
    return cash_advances::repaidFraction(amountOf(m_advance, "requestedAmount"),
                                         amountOf(m_advance, "remainingAmount"));
}

QString AdvanceModel::reason() const
{
    return field(m_advance, "reason").trimmed();
}

QVariantList AdvanceModel::ledger() const
{
    QVariantList rows;
    const QString zone = organizationZone();
    const QJsonArray entries = m_advance.value(QLatin1String("ledger")).toArray();
    // Oldest first on the wire; the book reads newest first.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QJsonObject e = entries.at(i).toObject();
        const QString type = field(e, "type");
        rows.append(QVariantMap{
            {QStringLiteral("id"), field(e, "id")},
            {QStringLiteral("label"), ledgerTypeLabel(type)},
            {QStringLiteral("subtitle"), ledgerSubtitle(e, zone)},
            {QStringLiteral("amount"), double(amountOf(e, "amount"))},
            {QStringLiteral("repayment"), isRepaymentEntry(type)},
        });
    }
    return rows;
}

QVariantList AdvanceModel::details() const
{
    QVariantList rows;
    // No advance means no rows, not even the dashes.
    if (m_advance.isEmpty())
        return rows;
    rows << entry(QStringLiteral("localDate"), QStringLiteral("Diajukan"),
                  dates::formatLongDate(field(m_advance, "localDate")));
    const QString branch = field(m_advance, "branchName");
    // A missing branch name shows as a dash.
    rows << entry(QStringLiteral("branch"), QStringLiteral("Cabang"), branch.isEmpty() ? QStringLiteral("–") : branch);
    if (m_balance.hasData()) {
        // A balance that breaks the money rules is left out rather than
        // shown as a figure the service never sent.
        RecordReader reader(m_balance.json().toObject());
        const Amount balance = reader.amount("outstandingTotal");
        // The row is added only when the outstanding total reads cleanly.
        if (reader.ok())
            rows << entry(QStringLiteral("balance"), QStringLiteral("Sisa kasbon saat ini"),
                          money::formatRupiah(balance));
    }
    const QString rejection = field(m_advance, "rejectionReason").trimmed();
    // A reason that is blank after trimming is left out.
    if (!rejection.isEmpty())
        rows << entry(QStringLiteral("rejectionReason"), QStringLiteral("Alasan penolakan"), rejection);
    const QString cancellation = field(m_advance, "cancellationReason").trimmed();
    if (!cancellation.isEmpty())
        rows << entry(QStringLiteral("cancellationReason"), QStringLiteral("Alasan pembatalan"), cancellation);
    return rows;
}

void AdvanceModel::updateActions()
{
    // The placeholder flag is passed on, so allowedActions can withhold actions from a cached row.
    const ActionBar bar = actionBar(allowedActions(m_advance, user(), placeholder()));
    QVariantList buttons;
    for (const QString& key : bar.buttons)
        buttons << action(key);
    // When cancel stands alone, it joins the bar's buttons.
    if (bar.cancelAlone)
        buttons << action(QStringLiteral("cancel"));
    QVariantList more;
    for (const QString& key : bar.more)
        more << action(key);
    // actionsChanged fires only when the buttons, the overflow list or the cancel flag actually
    // changed.
    if (buttons == m_barButtons && more == m_moreActions && bar.cancelAlone == m_cancelAlone)
        return;
    m_barButtons = buttons;
    m_moreActions = more;
    m_cancelAlone = bar.cancelAlone;
    emit actionsChanged();
}

QString AdvanceModel::payAllTitle() const
{
    // An empty display name leaves the title with only the fixed prefix.
    return QStringLiteral("Pelunasan kasbon ") + employeeDisplayName();
}

} // namespace lumora::cash_advances
