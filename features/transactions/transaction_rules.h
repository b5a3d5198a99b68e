#pragma once

#include "core/api_error.h"
#include "core/current_user.h"
#include "ui/common/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// What a till transaction means to the person looking at it: labels and
// tones, the period ranges, which rows a list shows and how they group, who
// may do what, and what a new or edited transaction sends. Transactions stay
// the service's JSON, read by field name; every function here is pure.
namespace lumora::transactions {

// ---- values and labels ---------------------------------------------------------

inline const QString kPosted = QStringLiteral("posted");
inline const QString kVoided = QStringLiteral("voided");
inline const QString kCash = QStringLiteral("cash");
inline const QString kNonCash = QStringLiteral("non_cash");
inline const QString kDeposit = QStringLiteral("deposit");

// The till view (a cashier: amounts first) or the owner's view (receipt
// numbers first, cashier and status columns).
enum class Layout { Kasir, Team };
Layout layoutFor(const CurrentUser& user);

QString paymentLabel(const QString& paymentType); // unknown values as they are
QString statusLabel(const QString& status);
QString statusTone(const QString& status, Layout layout);
bool isVoided(const QJsonObject& transaction);
// [{value, label}] of "Jenis pembayaran", "Tunai" first.
QVariantList paymentChoices();

// ---- periods -------------------------------------------------------------------

enum class Period { Today, Week, Month, LastMonth };
QString periodKey(Period period); // "today", "week", "month", "lastMonth"
std::optional<Period> periodFromKey(const QString& key);
QString periodLabel(Period period);
QList<Period> periods();
QVariantList periodChoices(); // [{value, label}]

struct DateRange
{
    QString from;
    QString to;
    bool operator==(const DateRange&) const = default;
};
// today: YYYY-MM-DD; missing parts count as 1970, 1 and 1.
DateRange periodRange(Period period, const QString& today);

// ---- lists ---------------------------------------------------------------------

// The filter chips of the wide owner's table.
enum class Filter { All, Cash, NonCash, Deposit, Voided };
QString filterKey(Filter filter); // "all", "cash", "non_cash", "deposit", "voided"
std::optional<Filter> filterFromKey(const QString& key);
QString filterLabel(Filter filter);
QList<Filter> filters();

bool filterMatches(Filter filter, const QJsonObject& transaction);
// Number or note holds the trimmed text, case-insensitive; blank matches all.
bool searchMatches(const QJsonObject& transaction, const QString& search);

// The request's limit: an answer this long is taken as cut short.
inline constexpr int kListLimit = 50;
bool isCapped(int rowCount);
QString cappedNote(int rowCount); // "Menampilkan {n} transaksi terbaru"

// The period has no transactions, or the search and filter hid them all.
QString emptyText(bool periodHasRows);

struct Summary
{
    qint64 count = 0;
    Amount cash = 0;
    Amount nonCash = 0;
    Amount deposit = 0;
    Amount total() const;
};
// A list answer without a summary counts as failed.
std::optional<Summary> summaryOf(const QJsonObject& answer);
QString countText(qint64 count); // "{count} tercatat"

// The first whitespace-separated word of a display name.
QString firstName(const QString& displayName);
bool isOwnTransaction(const QJsonObject& transaction, const CurrentUser& user);

// Rail rows. zone: the organization's, for the clock time.
QString kasirRowSubtitle(const QJsonObject& transaction, const CurrentUser& user,
                         const QString& zone);
QString teamRowSubtitle(const QJsonObject& transaction, const QString& zone);
// The note column: the note or "—"; the till table shows a voided row's
// label and reason there instead.
QString noteCell(const QJsonObject& transaction, Layout layout);

// The date the new-transaction form shows: the latest valid `today` among
// the cached list answers, else today in the organization's zone.
QString formDate(const QList<QJsonObject>& cachedAnswers, const QString& zone);

// ---- who may act ---------------------------------------------------------------

bool mayCreate(const CurrentUser& user);
// Edit and void only while posted, and never on a row borrowed from a list
// while the transaction itself loads.
bool mayEdit(const QJsonObject& transaction, const CurrentUser& user, bool placeholder = false);
bool mayVoid(const QJsonObject& transaction, const CurrentUser& user, bool placeholder = false);
// The round plus of the rail list header: not in split mode, and not for an
// owner who has the quick "Catat" menu.
bool showsRailCreateLink(const CurrentUser& user, bool split);

// ---- detail --------------------------------------------------------------------

struct DetailLine
{
    QString label;
    QString value;
};
QList<DetailLine> detailLines(const QJsonObject& transaction, const QString& zone);

// ---- screen texts ---------------------------------------------------------------

QString loadFailedText();   // "Gagal memuat transaksi. Coba lagi."
QString notFoundText();     // "Transaksi tidak ditemukan."
QString noAccessMessage();  // "Peran Anda tidak boleh mencatat transaksi."

// ---- forms ---------------------------------------------------------------------

QString amountMessage(); // "Jumlah harus angka tanpa sen, minimal 1."
std::optional<Amount> parseAmount(const QString& text);
// Not blank and not a whole number of rupiah of at least 1.
bool amountInvalid(const QString& text);

struct Request
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QJsonObject body;
};

struct NewTransaction
{
    QString paymentType = kCash;
    QString amountText;
    QString note;
};
Request createRequest(const CurrentUser& user, const NewTransaction& input);

// The edit sheet opens with the stored values: these fill it.
NewTransaction editStart(const QJsonObject& transaction);
Request editRequest(const QJsonObject& stored, const NewTransaction& input);

// The trimmed reason as the void body.
QJsonObject voidBody(const QString& reason);

} // namespace lumora::transactions
