/*
 * Holds the cash-advance rules over raw JSON records and the current user. They cover status and
 * ledger labels and tones, who looks at and who may act on an advance, and how those rights become
 * an action bar. They also cover list sorting, filtering, amounts and texts, and checking a
 * new-advance or payment form before turning it into a request body. The functions keep no state
 * beyond constant label tables. Permissions are always asked as "cash_advance." plus an action
 * name, except for the organization and module checks. Amounts are read through RecordReader, the
 * same reader that screens use to reject faulty records first.
 */
#include "features/cash-advances/cash_advance_rules.h"

#include "core/permissions.h"
#include "core/record_reader.h"
#include "ui/common/dates.h"
#include "ui/common/texts.h"

#include <QHash>
#include <QJsonValue>

#include <algorithm>

namespace lumora::cash_advances {

namespace {

using permissions::hasPermission;

// These are the status values compared throughout the rules; a status outside this set falls
// through to default labels and tones.
const QString kRequested = QStringLiteral("requested");
const QString kApproved = QStringLiteral("approved");
const QString kDisbursed = QStringLiteral("disbursed");
const QString kPartiallyPaid = QStringLiteral("partially_paid");
const QString kPaid = QStringLiteral("paid");
const QString kRejected = QStringLiteral("rejected");
const QString kCancelled = QStringLiteral("cancelled");

// For example, may(user, "approve") checks the permission "cash_advance.approve".
bool may(const CurrentUser& user, const char* action)
{
    return hasPermission(user, QStringLiteral("cash_advance.") + QLatin1String(action));
}

QString text(const QJsonObject& object, const char* field)
{
    // A missing or non-string field gives an empty string, so the comparisons below treat it as no
    // status or no id.
    return object.value(QLatin1String(field)).toString();
}

// Screens read a record's amounts through RecordReader first and fail on a
// faulty one (see AdvanceRow), so the rules read the same checked values.
Amount amount(const QJsonObject& object, const char* field)
{
    return RecordReader(object).amount(field);
}

ApiError validation(const QString& message)
{
    return ApiError::validation(message);
}

} // namespace

// ---- statuses and ledger ---------------------------------------------------

QString statusLabel(const QString& status)
{
    // A status missing from the table is shown as its raw text.
    static const QHash<QString, QString> labels = {
        {kRequested, QStringLiteral("Diajukan")},  {kApproved, QStringLiteral("Disetujui")},
        {kDisbursed, QStringLiteral("Dicairkan")}, {kPartiallyPaid, QStringLiteral("Dicicil")},
        {kPaid, QStringLiteral("Lunas")},          {kRejected, QStringLiteral("Ditolak")},
        {kCancelled, QStringLiteral("Dibatalkan")},
    };
    return labels.value(status, status);
}

// For example, "disbursed" gives "warning" to the borrower and "primary" to staff. "paid",
// "rejected" and "cancelled" get the same tone for both.
QString statusTone(const QString& status, bool ownTones)
{
    // To the borrower an approval is good news and an open balance is the
    // thing to watch; to staff, both are work still to do.
    if (status == kRequested)
        return ownTones ? QStringLiteral("neutral") : QStringLiteral("warning");
    if (status == kApproved)
        return ownTones ? QStringLiteral("primary") : QStringLiteral("warning");
    if (status == kDisbursed || status == kPartiallyPaid)
        return ownTones ? QStringLiteral("warning") : QStringLiteral("primary");
    if (status == kPaid)
        return QStringLiteral("success");
    if (status == kRejected || status == kCancelled)
        return QStringLiteral("danger");
    // Any unknown status is neutral for every viewer.
    return QStringLiteral("neutral");
}

// Paid counts too, so remainingShown still gives a paid advance a value instead of "–".
bool isDisbursedState(const QString& status)
{
    return status == kDisbursed || status == kPartiallyPaid || status == kPaid;
}

QString ledgerTypeLabel(const QString& type)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("advance_disbursement"), QStringLiteral("Pencairan")},
        {QStringLiteral("manual_payment"), QStringLiteral("Pelunasan manual")},
        {QStringLiteral("payroll_deduction"), QStringLiteral("Potong gaji")},
        {QStringLiteral("adjustment"), QStringLiteral("Penyesuaian")},
        {QStringLiteral("reversal"), QStringLiteral("Pembalikan")},
    };
    // An unknown ledger type is shown as its raw text.
    return labels.value(type, type);
}

bool isRepaymentEntry(const QString& type)
{
    // Only these two types count as repayments; disbursements, adjustments and reversals do not.
    return type == u"manual_payment" || type == u"payroll_deduction";
}

// ---- who looks, and who may act -------------------------------------------

ViewKind viewKind(const CurrentUser& user)
{
    // Either permission alone is enough for the staff view; a user holding only
    // create_for_employee also sees the staff list.
    return may(user, "view_all") || may(user, "create_for_employee") ? ViewKind::Staff
                                                                      : ViewKind::Own;
}

QString ownEmployeeId(const CurrentUser& user)
{
    // This is empty when the user has no employee record or that record has no id.
    return text(user.employee(), "id");
}

bool isOwnAdvance(const QJsonObject& advance, const CurrentUser& user)
{
    const QString mine = ownEmployeeId(user);
    // The empty check stops an advance without an employeeId from matching a user without an
    // employee id as "".
    return !mine.isEmpty() && text(advance, "employeeId") == mine;
}

AllowedActions allowedActions(const QJsonObject& advance, const CurrentUser& user, bool placeholder)
{
    AllowedActions allowed;
    // A placeholder from a cached list, or an empty advance, gets every action false, so nothing
    // can be acted on until the full advance arrives.
    if (placeholder || advance.isEmpty())
        return allowed;
    const QString status = text(advance, "status");
    const bool own = isOwnAdvance(advance, user);
    // An advance is owing only after disbursement and before it is fully paid; paid is excluded.
    const bool owing = status == kDisbursed || status == kPartiallyPaid;
    // Approve, reject, disburse and record payment each need the permission, the right status and
    // an advance that is not the viewer's own.
    allowed.approve = may(user, "approve") && status == kRequested && !own;
    allowed.reject = may(user, "reject") && status == kRequested && !own;
    allowed.disburse = may(user, "disburse") && status == kApproved && !own;
    allowed.recordPayment = may(user, "record_payment") && owing && !own;
    // Paying all is offered exactly when recording a payment is.
    allowed.payAll = allowed.recordPayment;
    // The borrower may cancel their own advance only while it is requested. Anyone who may approve
    // or reject may cancel a requested or approved advance, including their own. For example, an
    // own approved advance with approve permission can be cancelled through the second clause.
    allowed.cancel = (own && status == kRequested && may(user, "request"))
                     || ((status == kRequested || status == kApproved)
                         && (may(user, "approve") || may(user, "reject")));
    return allowed;
}

ActionBar actionBar(const AllowedActions& allowed)
{
    ActionBar bar;
    // Buttons go in a fixed order: reject, approve, disburse, record payment. Pay-all and cancel
    // go to the overflow list.
    if (allowed.reject)
        bar.buttons << QStringLiteral("reject");
    if (allowed.approve)
        bar.buttons << QStringLiteral("approve");
    if (allowed.disburse)
        bar.buttons << QStringLiteral("disburse");
    if (allowed.recordPayment)
        bar.buttons << QStringLiteral("recordPayment");
    if (allowed.payAll)
        bar.more << QStringLiteral("payAll");
    if (allowed.cancel)
        bar.more << QStringLiteral("cancel");
    // For example, a borrower viewing their own requested advance gets no buttons and more equal
    // to ["cancel"], so cancelAlone is true. The overflow list is then cleared so cancel is not
    // offered twice. An approver on a requested advance gets [reject, approve] and keeps cancel in
    // more.
    bar.cancelAlone = bar.buttons.isEmpty() && bar.more == QStringList{QStringLiteral("cancel")};
    if (bar.cancelAlone)
        bar.more.clear();
    return bar;
}

QString actionLabel(const QString& key)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("reject"), QStringLiteral("Tolak")},
        {QStringLiteral("approve"), QStringLiteral("Setujui")},
        {QStringLiteral("disburse"), QStringLiteral("Cairkan")},
        {QStringLiteral("recordPayment"), QStringLiteral("Catat pelunasan")},
        {QStringLiteral("payAll"), QStringLiteral("Pelunasan semua kasbon")},
        {QStringLiteral("cancel"), QStringLiteral("Batalkan")},
    };
    // An unknown key gives an empty label.
    return labels.value(key);
}

// ---- lists -----------------------------------------------------------------

QList<QJsonObject> sortedAdvances(const QJsonArray& advances)
{
    // Array items that are not objects are dropped.
    QList<QJsonObject> rows;
    rows.reserve(advances.size());
    for (const QJsonValue& value : advances) {
        if (value.isObject())
            rows.append(value.toObject());
    }
    // Dates and instants are ISO text, so text order is time order.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QString dayA = text(a, "localDate");
        const QString dayB = text(b, "localDate");
        if (dayA != dayB)
            return dayA > dayB;
        return text(a, "createdAt") > text(b, "createdAt");
    });
    return rows;
}

QString filterKey(Filter filter)
{
    // Filter::All, and any value outside the enum, give "all".
    switch (filter) {
    case Filter::Pending: return QStringLiteral("pending");
    case Filter::Active: return QStringLiteral("active");
    case Filter::Paid: return QStringLiteral("paid");
    case Filter::All: break;
    }
    return QStringLiteral("all");
}

std::optional<Filter> filterFromKey(const QString& key)
{
    // Only the keys of staffFilters are recognised; any other key gives nullopt.
    for (Filter filter : staffFilters()) {
        if (filterKey(filter) == key)
            return filter;
    }
    return std::nullopt;
}

QString filterLabel(Filter filter)
{
    switch (filter) {
    case Filter::Pending: return QStringLiteral("Diajukan");
    case Filter::Active: return QStringLiteral("Aktif");
    case Filter::Paid: return QStringLiteral("Lunas");
    case Filter::All: break;
    }
    return QStringLiteral("Semua");
}

QList<Filter> staffFilters()
{
    return {Filter::Pending, Filter::Active, Filter::Paid, Filter::All};
}

bool filterMatches(Filter filter, const QString& status)
{
    switch (filter) {
    // Pending covers both requested and approved, since both wait on staff.
    case Filter::Pending: return status == kRequested || status == kApproved;
    case Filter::Active: return status == kDisbursed || status == kPartiallyPaid;
    case Filter::Paid: return status == kPaid;
    case Filter::All: break;
    }
    return true;
}

// Without a counts object the list opens on Pending. Otherwise it opens on Pending only if the
// pending count is above 0, so {"pending": 0} or a missing key opens on All.
Filter initialFilter(const QJsonValue& counts)
{
    if (!counts.isObject())
        return Filter::Pending;
    return counts.toObject().value(QLatin1String("pending")).toInt() > 0 ? Filter::Pending
                                                                          : Filter::All;
}

int activeCount(const QJsonObject& counts)
{
    // A missing count reads as 0.
    return counts.value(QLatin1String("disbursed")).toInt()
           + counts.value(QLatin1String("partially_paid")).toInt();
}

bool searchMatches(const QJsonObject& advance, const QString& search)
{
    // The search is trimmed first, so a blank search matches every advance. Otherwise it is a
    // case-insensitive substring match on the name or the reason.
    const QString needle = search.trimmed();
    if (needle.isEmpty())
        return true;
    return text(advance, "employeeDisplayName").contains(needle, Qt::CaseInsensitive)
           || text(advance, "reason").contains(needle, Qt::CaseInsensitive);
}

QString emptyListText(const QString& search, Filter filter)
{
    // A search takes precedence, so a search with no hits shows the no-match text whatever the
    // filter.
    if (!search.trimmed().isEmpty())
        return QStringLiteral("Tidak ada kasbon yang cocok.");
    if (filter == Filter::All)
        return emptyOwnListText();
    return QStringLiteral("Tidak ada kasbon dengan status ini.");
}

QString emptyOwnListText()
{
    return QStringLiteral("Belum ada kasbon");
}

Amount staffRowAmount(const QJsonObject& advance)
{
    const Amount remaining = amount(advance, "remainingAmount");
    // Remaining is shown while it is above 0; otherwise the requested amount is. For example, a
    // requested advance with remaining 0 shows its requested amount.
    return remaining > 0 ? remaining : amount(advance, "requestedAmount");
}

std::optional<Amount> remainingShown(const QJsonObject& advance)
{
    // Advances not yet disbursed get none, which the list shows as "–".
    if (!isDisbursedState(text(advance, "status")))
        return std::nullopt;
    return amount(advance, "remainingAmount");
}

QString ownRowSubtitle(const QJsonObject& advance)
{
    const QString status = text(advance, "status");
    QString line = dates::formatDayMonth(text(advance, "localDate"));
    // A paid advance shows only its date.
    if (status == kPaid)
        return line;
    const Amount remaining = amount(advance, "remainingAmount");
    const QString reason = text(advance, "reason").trimmed();
    // An owing advance with a balance shows the date, " · sisa " and the formatted remaining
    // amount. Otherwise the trimmed reason follows the date if there is one.
    if ((status == kDisbursed || status == kPartiallyPaid) && remaining > 0)
        line += QStringLiteral(" · sisa ") + money::formatRupiah(remaining);
    else if (!reason.isEmpty())
        line += QStringLiteral(" · ") + reason;
    return line;
}

QString confirmText(const QJsonObject& advance)
{
    return text(advance, "employeeDisplayName") + QStringLiteral(" · ")
           + money::formatRupiah(amount(advance, "requestedAmount"));
}

double repaidFraction(Amount requested, Amount remaining)
{
    // A requested amount of 0 or less gives 0, which also avoids dividing by zero.
    if (requested <= 0)
        return 0.0;
    const double fraction = 1.0 - double(remaining) / double(requested);
    // For example, requested 1000 and remaining 250 give 0.75. A remaining above the requested
    // amount clamps to 0, and a negative remaining clamps to 1.
    return std::clamp(fraction, 0.0, 1.0);
}

QString ledgerSubtitle(const QJsonObject& entry, const QString& zone)
{
    const QString createdAt = text(entry, "createdAt");
    std::optional<QString> day;
    // With no zone, or when localDateOf gives nothing, the first ten characters of createdAt are
    // used as the day.
    if (!zone.isEmpty())
        day = dates::localDateOf(createdAt, zone);
    const QString date = dates::formatDayMonth(day.value_or(createdAt.left(10)));
    const QString note = entry.value(QLatin1String("note")).toString().trimmed();
    // A non-blank note comes before the date, joined by " · ".
    return note.isEmpty() ? date : note + QStringLiteral(" · ") + date;
}

// ---- creating ---------------------------------------------------------------

bool mayRequestForSelf(const CurrentUser& user)
{
    // Whoever runs the organization pays advances out; he does not borrow.
    return may(user, "request") && !hasPermission(user, QStringLiteral("organization.manage"));
}

bool mayRecordForOthers(const CurrentUser& user)
{
    return may(user, "create_for_employee");
}

bool mayCreate(const CurrentUser& user)
{
    return mayRequestForSelf(user) || mayRecordForOthers(user);
}

bool offersQuickCreate(const CurrentUser& user)
{
    // This needs the cash_advance module and either the request or create_for_employee permission.
    // Unlike mayRequestForSelf, it does not exclude organization.manage.
    return permissions::hasModule(user, QStringLiteral("cash_advance"))
           && (may(user, "request") || mayRecordForOthers(user));
}

QString addLabel(const CurrentUser& user, bool desktopStaff)
{
    // Users who cannot record for others see the request label. Recorders get the shorter label
    // only in the desktop staff layout.
    if (!mayRecordForOthers(user))
        return QStringLiteral("Ajukan kasbon");
    return desktopStaff ? QStringLiteral("Catat kasbon") : QStringLiteral("Catat kasbon karyawan");
}

QString newAdvanceTitle(const CurrentUser& user)
{
    return mayRecordForOthers(user) ? QStringLiteral("Catat kasbon karyawan")
                                    : QStringLiteral("Ajukan kasbon");
}

QString noAccessMessage()
{
    return QStringLiteral("Peran Anda tidak boleh mengajukan kasbon.");
}

QString loadFailedText()
{
    return QStringLiteral("Gagal memuat kasbon. Coba lagi.");
}

QString notFoundText()
{
    return QStringLiteral("Kasbon tidak ditemukan.");
}

QVariantList personChoices(const CurrentUser& user, const QJsonArray& employees)
{
    QVariantList choices;
    const QString mine = ownEmployeeId(user);
    // The self choice comes first, and only when the user may request for self and has an employee
    // id.
    if (mayRequestForSelf(user) && !mine.isEmpty())
        choices.append(QVariantMap{{QStringLiteral("value"), kSelf},
                                   {QStringLiteral("label"), QStringLiteral("Diri sendiri")}});
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QString id = text(employee, "id");
        // Employees are skipped if they have an empty id, are the user, are not "active", or do
        // not count as staff.
        if (id.isEmpty() || id == mine || text(employee, "status") != u"active"
            || !employee.value(QLatin1String("countsAsStaff")).toBool())
            continue;
        choices.append(QVariantMap{{QStringLiteral("value"), id},
                                   {QStringLiteral("label"), text(employee, "displayName")}});
    }
    return choices;
}

namespace {

// Who the advance is for: self, another employee's id, or nobody yet.
struct Person
{
    bool self = false;
    QString employeeId; // another employee
};

std::optional<Person> resolvePerson(const CurrentUser& user, const QString& person)
{
    // A user who cannot record for others always resolves to self, whatever person holds.
    if (!mayRecordForOthers(user))
        return Person{true, {}};
    // An empty choice from a recorder resolves to no one yet, which blocks sending.
    if (person.isEmpty())
        return std::nullopt;
    // Choosing one's own id counts the same as choosing kSelf.
    if (person == kSelf || person == ownEmployeeId(user))
        return Person{true, {}};
    return Person{false, person};
}

} // namespace

QString personEmployeeId(const CurrentUser& user, const NewAdvance& input)
{
    const std::optional<Person> person = resolvePerson(user, input.person);
    if (!person)
        return {};
    return person->self ? ownEmployeeId(user) : person->employeeId;
}

bool readyToSend(const CurrentUser& user, const NewAdvance& input)
{
    // Amount and permission checks are left to createRequest; this only gates the send control.
    return texts::isReasonValid(input.reason) && resolvePerson(user, input.person).has_value();
}

CreateRequest createRequest(const CurrentUser& user, const NewAdvance& input)
{
    CreateRequest request;
    // The checks run in order (amount, reason, person, employee record), and the first failure
    // returns with its field name and an empty body.
    const std::optional<Amount> value = parsePaymentAmount(input.amountText);
    if (!value) {
        request.error = validation(amountMessage());
        request.field = QStringLiteral("amount");
        return request;
    }
    const QString reason = input.reason.trimmed();
    if (!texts::isReasonValid(reason)) {
        request.error = validation(QStringLiteral("Minimal 3 huruf."));
        request.field = QStringLiteral("reason");
        return request;
    }
    const std::optional<Person> person = resolvePerson(user, input.person);
    // A recorder who picks self without being allowed to request for self gets the same error as
    // picking no one.
    if (!person || (person->self && !mayRequestForSelf(user))) {
        request.error = validation(QStringLiteral("Pilih karyawan."));
        request.field = QStringLiteral("person");
        return request;
    }
    if (person->self && !user.hasEmployee()) {
        request.error = validation(QStringLiteral("Belum punya data karyawan. Hubungi Owner."));
        request.field = QStringLiteral("person");
        return request;
    }
    // The amount is sent as a 64-bit JSON integer. employeeId is added only when the advance is
    // for someone else.
    request.body.insert(QStringLiteral("amount"), QJsonValue(qint64(*value)));
    request.body.insert(QStringLiteral("reason"), reason);
    if (!person->self)
        request.body.insert(QStringLiteral("employeeId"), person->employeeId);
    return request;
}

// ---- payments ---------------------------------------------------------------

std::optional<Amount> parsePaymentAmount(const QString& text)
{
    // Empty input gives nullopt, and the minimum is 1, matching amountMessage.
    return money::parseRupiahInput(text, {.empty = std::nullopt, .min = 1});
}

QString amountMessage()
{
    return QStringLiteral("Jumlah harus angka tanpa sen, minimal 1.");
}

QJsonObject paymentBody(Amount amount, const QString& note)
{
    // The note is added only when it is not blank after trimming.
    QJsonObject body{{QStringLiteral("amount"), QJsonValue(qint64(amount))}};
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("note"), trimmed);
    return body;
}

} // namespace lumora::cash_advances
