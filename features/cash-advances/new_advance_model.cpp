/*
 * Backs the new-advance form. It holds the person, amount text and reason, and observes the
 * employee list (only for users who may record for others) and the chosen person's outstanding
 * balance. Each setter clears its own field error and emits formChanged, and changing the person
 * also re-points the balance query. submit runs the client checks of createRequest first and posts
 * through a MutationRunner only when they pass. On success the screen moves to the new advance, or
 * to the list when the answer carries no id.
 */
#include "features/cash-advances/new_advance_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/record_reader.h"
#include "core/shared_queries.h"
#include "features/cash-advances/cash_advance_queries.h"

namespace lumora::cash_advances {

NewAdvanceModel::NewAdvanceModel(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    m_runner->setSuccessText(QStringLiteral("Kasbon diajukan."));
    m_runner->setFailureText(QStringLiteral("Gagal mengajukan kasbon."));
    m_runner->setInvalidateKeys(keysAfterCreate());
    connect(&m_employees, &QueryObserver::changed, this, &NewAdvanceModel::choicesChanged);
    connect(&m_balance, &QueryObserver::changed, this, &NewAdvanceModel::balanceChanged);
    // canSend also depends on busy, so formChanged is emitted alongside busyChanged for the send
    // button to re-read.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        emit busyChanged();
        emit formChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        const QString id = data.toMap().value(QStringLiteral("advance")).toMap().value(QStringLiteral("id")).toString();
        // An answer without advance.id falls back to the list address instead of building an
        // advance address from an empty id.
        const QString address = id.isEmpty() ? kListAddress : advanceAddress(id);
        changeSucceeded(text, address);
        emit opened(address);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
    });
    setCore(ClientCore::instance());
}

void NewAdvanceModel::onUserChanged()
{
    // The runner takes the cache of the current core again on every user or core change.
    m_runner->setCache(cache());
    // The employee list is observed only while the chooser is shown; otherwise the empty spec
    // stops the observer.
    observe(m_employees, core() && mayRecordForOthers(user()) ? queries::employees() : QuerySpec());
    emit viewerChanged();
    emit choicesChanged();
    emit formChanged();
    // The person's employee id depends on the user, so the balance query is re-pointed after the
    // user changes.
    watchBalance();
}

bool NewAdvanceModel::mayCreate() const
{
    return cash_advances::mayCreate(user());
}

QString NewAdvanceModel::noAccessMessage() const
{
    return cash_advances::noAccessMessage();
}

QString NewAdvanceModel::title() const
{
    return newAdvanceTitle(user());
}

bool NewAdvanceModel::choosesPerson() const
{
    return mayRecordForOthers(user());
}

QVariantList NewAdvanceModel::personChoices() const
{
    const CurrentUser u = user();
    const QJsonArray employees = m_employees.json().toObject().value(QLatin1String("employees")).toArray();
    return cash_advances::personChoices(u, employees);
}

NewAdvance NewAdvanceModel::input() const
{
    return {m_person, m_amountText, m_reason};
}

void NewAdvanceModel::setPerson(const QString& person)
{
    if (person == m_person)
        return;
    m_person = person;
    setFieldError(QStringLiteral("person"), {});
    emit formChanged();
    watchBalance();
}

void NewAdvanceModel::setAmountText(const QString& text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    setFieldError(QStringLiteral("amount"), {});
    emit formChanged();
}

void NewAdvanceModel::setReason(const QString& reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    setFieldError(QStringLiteral("reason"), {});
    emit formChanged();
}

bool NewAdvanceModel::canSend() const
{
    return !busy() && readyToSend(user(), input());
}

bool NewAdvanceModel::busy() const
{
    return m_runner->busy();
}

bool NewAdvanceModel::balanceVisible() const
{
    // Visible exactly while watchBalance found an employee id and gave the observer a key.
    return !m_balance.key().isEmpty();
}

double NewAdvanceModel::balance() const
{
    // A faulty balance reads as 0 rather than a rounded figure.
    return double(RecordReader(m_balance.json().toObject()).amount("outstandingTotal"));
}

void NewAdvanceModel::watchBalance()
{
    const QString employeeId = core() ? personEmployeeId(user(), input()) : QString();
    const QuerySpec querySpec = employeeId.isEmpty() ? QuerySpec() : outstandingQuery(employeeId);
    // Re-observing only when the key changes keeps the loaded balance when a new choice resolves
    // to the same employee; balanceChanged is still emitted either way.
    if (querySpec.key != m_balance.key())
        observe(m_balance, querySpec);
    emit balanceChanged();
}

void NewAdvanceModel::setFieldError(const QString& field, const QString& text)
{
    // formChanged fires only when set reports that the stored error actually changed.
    if (m_errors.set(field, text))
        emit formChanged();
}

bool NewAdvanceModel::submit()
{
    if (busy())
        return false;
    const CreateRequest request = createRequest(user(), input());
    // A failed client check puts its message under the named field and hands it to the runner's
    // reject, and nothing is posted.
    if (request.error) {
        setFieldError(request.field, request.error->message);
        m_runner->reject(request.error->message);
        return false;
    }
    // Returns whatever the runner reports for starting the POST of the checked body.
    return m_runner->run(QStringLiteral("POST"), createPath(), request.body.toVariantMap());
}

} // namespace lumora::cash_advances
