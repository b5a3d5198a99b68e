#pragma once

#include "core/api_error.h"
#include "core/current_user.h"
#include "ui/common/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// What a cash advance ("kasbon") means to the person looking at it: labels,
// tones, who may do what, which rows a list shows and what a new advance
// sends. Advances stay the service's JSON, read by field name; every
// function here is pure so that screens only lay out what comes back.
namespace lumora::cash_advances {

// ---- statuses and ledger ---------------------------------------------------

QString statusLabel(const QString& status); // unknown values come back as they are
// ownTones: the viewer's own advance, or anything in the own view.
QString statusTone(const QString& status, bool ownTones);
// disbursed, partially_paid, paid: the states that are a debt and have a ledger.
bool isDisbursedState(const QString& status);

QString ledgerTypeLabel(const QString& type);
// Repayments show as "−" and the amount in the success colour.
bool isRepaymentEntry(const QString& type);

// ---- who looks, and who may act -------------------------------------------

enum class ViewKind { Staff, Own };
ViewKind viewKind(const CurrentUser& user);

// The viewer's employee id; empty without an employee record.
QString ownEmployeeId(const CurrentUser& user);
bool isOwnAdvance(const QJsonObject& advance, const CurrentUser& user);

struct AllowedActions
{
    bool approve = false;
    bool reject = false;
    bool disburse = false;
    bool recordPayment = false;
    bool payAll = false;
    bool cancel = false;

    bool any() const { return approve || reject || disburse || recordPayment || payAll || cancel; }
    bool operator==(const AllowedActions&) const = default;
};

// Nothing is allowed on a placeholder (a row of a cached list shown while
// the advance itself loads): its status may be out of date.
AllowedActions allowedActions(const QJsonObject& advance, const CurrentUser& user,
                              bool placeholder = false);

// The action bar of the advance screen: the direct buttons in order, the
// entries of "Pilihan lain", and whether "Batalkan" stands alone.
struct ActionBar
{
    QStringList buttons; // "reject", "approve", "disburse", "recordPayment"
    QStringList more;    // "payAll", "cancel"
    bool cancelAlone = false;
};
ActionBar actionBar(const AllowedActions& allowed);
// The button text of an action key ("approve" → "Setujui"), the same in the
// action bar, the table and the questions before it.
QString actionLabel(const QString& key);

// ---- lists -----------------------------------------------------------------

// Newest first by localDate, then by createdAt.
QList<QJsonObject> sortedAdvances(const QJsonArray& advances);

enum class Filter { Pending, Active, Paid, All };
QString filterKey(Filter filter); // "pending", "active", "paid", "all"
std::optional<Filter> filterFromKey(const QString& key);
QString filterLabel(Filter filter);
QList<Filter> staffFilters();
bool filterMatches(Filter filter, const QString& status);
// counts: the list answer's counts, undefined while not loaded.
Filter initialFilter(const QJsonValue& counts);
int activeCount(const QJsonObject& counts);
// Employee name or reason contains the text, case-insensitive; blank matches all.
bool searchMatches(const QJsonObject& advance, const QString& search);
QString emptyListText(const QString& search, Filter filter);
// The own view has no filters.
QString emptyOwnListText();

// A staff row shows what is still owed once there is something, else the
// requested amount.
Amount staffRowAmount(const QJsonObject& advance);
// "Sisa" column: the balance for disbursed states, else none ("–").
std::optional<Amount> remainingShown(const QJsonObject& advance);
QString ownRowSubtitle(const QJsonObject& advance);
// The text of "Setujui kasbon?" and "Cairkan kasbon?": who and how much.
QString confirmText(const QJsonObject& advance);

// 1 − remaining / requested within 0…1; 0 when nothing was requested.
double repaidFraction(Amount requested, Amount remaining);
// zone: the organization's; empty when unknown.
QString ledgerSubtitle(const QJsonObject& entry, const QString& zone);

// ---- creating ---------------------------------------------------------------

bool mayRequestForSelf(const CurrentUser& user);
bool mayRecordForOthers(const CurrentUser& user);
bool mayCreate(const CurrentUser& user);
// The "Kasbon" entry of the quick-create menu: the module, and a right to
// ask or to record.
bool offersQuickCreate(const CurrentUser& user);
// desktopStaff: the label in the header of the desktop staff screen.
QString addLabel(const CurrentUser& user, bool desktopStaff);
QString newAdvanceTitle(const CurrentUser& user);
QString noAccessMessage(); // "Peran Anda tidak boleh mengajukan kasbon."
QString loadFailedText();  // "Gagal memuat kasbon. Coba lagi."
QString notFoundText();    // "Kasbon tidak ditemukan."

// The value of the "Diri sendiri" entry of the "Karyawan" chooser.
inline const QString kSelf = QStringLiteral("self");

// The entries after "Pilih karyawan": "Diri sendiri" when the user may request
// for himself and has an employee record, then the active staff (without the
// user's own record, which "Diri sendiri" stands for). [{value, label}]
QVariantList personChoices(const CurrentUser& user, const QJsonArray& employees);

struct NewAdvance
{
    QString person; // kSelf, an employee id, or empty (nobody chosen)
    QString amountText;
    QString reason;
};

// The employee whose balance the form shows; empty when nobody is known.
QString personEmployeeId(const CurrentUser& user, const NewAdvance& input);
// The send button waits for a reason of three characters and a person.
bool readyToSend(const CurrentUser& user, const NewAdvance& input);

struct CreateRequest
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QString field;                 // "amount", "person" or "reason" for the error
    QJsonObject body;
};
CreateRequest createRequest(const CurrentUser& user, const NewAdvance& input);

// ---- payments ---------------------------------------------------------------

std::optional<Amount> parsePaymentAmount(const QString& text);
QString amountMessage(); // "Jumlah harus angka tanpa sen, minimal 1."
// amount and the trimmed note (left out when empty).
QJsonObject paymentBody(Amount amount, const QString& note);

} // namespace lumora::cash_advances
