/*
 * Holds the transaction rules the screens share. These cover payment and status labels and tones,
 * and the period and filter choices with their keys and date ranges. They also cover list matching
 * and texts, reading a summary, who may create, edit or void, the detail lines, and the form
 * checks that build request bodies. Each function works only on its arguments (a record, the user,
 * a layout or a zone) and keeps no state, so models and rows agree on the same record. Amounts go
 * through the money helpers, and their MoneyError is caught wherever a record is read.
 */
#include "features/transactions/transaction_rules.h"

#include "core/permissions.h"
#include "ui/shell/navigation.h"
#include "ui/common/dates.h"

#include <QDate>
#include <QVariantMap>

namespace lumora::transactions {

namespace perm = lumora::permissions;

namespace {

// A missing or non-text field reads as an empty string.
QString text(const QJsonObject& object, const char* field)
{
    return object.value(QLatin1String(field)).toString();
}

QVariantMap choice(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// A YYYY-MM-DD text as a date, each missing part counting as 1970, 1 and 1;
// a month or day past its end runs on into the next, as calendar arithmetic
// on the parts does.
QDate lenientDate(const QString& text)
{
    const QStringList parts = text.split(u'-');
    const auto part = [&](int index, int fallback) {
        bool ok = false;
        // A part that is missing, or not a number, uses its fallback.
        const int value = index < parts.size() ? parts[index].toInt(&ok) : 0;
        return ok ? value : fallback;
    };
    // Builds the date from year 1 January and adds months and days. For example, "2026-02-30"
    // becomes 1 February plus 29 days, which is 2 March 2026.
    return QDate(part(0, 1970), 1, 1).addMonths(part(1, 1) - 1).addDays(part(2, 1) - 1);
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString joinParts(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    // Empty parts are skipped, so no doubled separators appear.
    return kept.join(QStringLiteral(" · "));
}

ApiError validation(const QString& message)
{
    return ApiError::validation(message);
}

} // namespace

Layout layoutFor(const CurrentUser& user)
{
    return perm::roleKind(user) == perm::RoleKind::Cashier ? Layout::Kasir : Layout::Team;
}

QString paymentLabel(const QString& paymentType)
{
    if (paymentType == kCash)
        return QStringLiteral("Tunai");
    if (paymentType == kNonCash)
        return QStringLiteral("Non-tunai");
    if (paymentType == kDeposit)
        return QStringLiteral("Panjar");
    // Unknown types are shown as the raw value.
    return paymentType;
}

QString statusLabel(const QString& status)
{
    if (status == kPosted)
        return QStringLiteral("Tercatat");
    if (status == kVoided)
        return QStringLiteral("Dibatalkan");
    return status;
}

QString statusTone(const QString& status, Layout layout)
{
    if (status == kPosted)
        return QStringLiteral("success");
    // A voided transaction is danger in the team layout and neutral for cashiers.
    if (status == kVoided && layout == Layout::Team)
        return QStringLiteral("danger");
    return QStringLiteral("neutral");
}

bool isVoided(const QJsonObject& transaction)
{
    return text(transaction, "status") == kVoided;
}

QVariantList paymentChoices()
{
    QVariantList out;
    for (const QString& type : {kCash, kNonCash, kDeposit})
        out << choice(type, paymentLabel(type));
    return out;
}

// ---- periods -------------------------------------------------------------------

QString periodKey(Period period)
{
    switch (period) {
    case Period::Today:
        return QStringLiteral("today");
    case Period::Week:
        return QStringLiteral("week");
    case Period::Month:
        return QStringLiteral("month");
    case Period::LastMonth:
        return QStringLiteral("lastMonth");
    }
    return {};
}

std::optional<Period> periodFromKey(const QString& key)
{
    // An unknown key gives nullopt rather than a default period.
    for (Period period : periods()) {
        if (periodKey(period) == key)
            return period;
    }
    return std::nullopt;
}

QString periodLabel(Period period)
{
    switch (period) {
    case Period::Today:
        return QStringLiteral("Hari ini");
    case Period::Week:
        return QStringLiteral("Minggu ini");
    case Period::Month:
        return QStringLiteral("Bulan ini");
    case Period::LastMonth:
        return QStringLiteral("Bulan lalu");
    }
    return {};
}

QList<Period> periods()
{
    return {Period::Today, Period::Week, Period::Month, Period::LastMonth};
}

QVariantList periodChoices()
{
    QVariantList out;
    for (Period period : periods())
        out << choice(periodKey(period), periodLabel(period));
    return out;
}

DateRange periodRange(Period period, const QString& today)
{
    // A malformed today still yields a date through the lenient parse.
    const QDate day = lenientDate(today);
    const QDate firstOfMonth(day.year(), day.month(), 1);
    switch (period) {
    case Period::Today:
        return {iso(day), iso(day)};
    case Period::Week:
        // Weeks start on Monday: Qt counts Monday as 1.
        return {iso(day.addDays(-(day.dayOfWeek() - 1))), iso(day)};
    case Period::Month:
        return {iso(firstOfMonth), iso(day)};
    case Period::LastMonth: {
        // The day before the first of this month is the last day of the previous month. For
        // example, on 2026-01-10 the range is 2025-12-01 to 2025-12-31.
        const QDate last = firstOfMonth.addDays(-1);
        return {iso(QDate(last.year(), last.month(), 1)), iso(last)};
    }
    }
    return {};
}

// ---- lists ---------------------------------------------------------------------

QString filterKey(Filter filter)
{
    switch (filter) {
    case Filter::All:
        return QStringLiteral("all");
    case Filter::Cash:
        return kCash;
    case Filter::NonCash:
        return kNonCash;
    case Filter::Deposit:
        return kDeposit;
    case Filter::Voided:
        return kVoided;
    }
    return {};
}

std::optional<Filter> filterFromKey(const QString& key)
{
    for (Filter filter : filters()) {
        if (filterKey(filter) == key)
            return filter;
    }
    return std::nullopt;
}

QString filterLabel(Filter filter)
{
    switch (filter) {
    case Filter::All:
        return QStringLiteral("Semua");
    case Filter::Voided:
        return statusLabel(kVoided);
    // The payment filters take their labels from the payment type they stand for.
    default:
        return paymentLabel(filterKey(filter));
    }
}

QList<Filter> filters()
{
    return {Filter::All, Filter::Cash, Filter::NonCash, Filter::Deposit, Filter::Voided};
}

bool filterMatches(Filter filter, const QJsonObject& transaction)
{
    switch (filter) {
    case Filter::All:
        return true;
    case Filter::Voided:
        return isVoided(transaction);
    default:
        // A voided transaction matches only the voided filter, never its payment type.
        return !isVoided(transaction) && text(transaction, "paymentType") == filterKey(filter);
    }
}

bool searchMatches(const QJsonObject& transaction, const QString& search)
{
    // The search is case-insensitive and trimmed. A blank search matches every transaction.
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    return text(transaction, "number").toLower().contains(needle)
           || text(transaction, "note").toLower().contains(needle);
}

bool isCapped(int rowCount)
{
    // A list that reaches the limit may have left older rows unfetched.
    return rowCount >= kListLimit;
}

QString cappedNote(int rowCount)
{
    return QStringLiteral("Menampilkan %1 transaksi terbaru").arg(rowCount);
}

QString emptyText(bool periodHasRows)
{
    return periodHasRows ? QStringLiteral("Tidak ada transaksi yang cocok.")
                         : QStringLiteral("Belum ada transaksi");
}

Amount Summary::total() const
{
    // sumAmounts can throw MoneyError when the sum leaves the safe range.
    return money::sumAmounts({cash, nonCash, deposit});
}

std::optional<Summary> summaryOf(const QJsonObject& answer)
{
    const QJsonValue value = answer.value(QStringLiteral("summary"));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject summary = value.toObject();
    // A bad count or total makes the whole summary nullopt rather than partly filled.
    try {
        Summary out;
        out.count = money::normalizeAmount(summary.value(QStringLiteral("count")));
        out.cash = money::normalizeAmount(summary.value(QStringLiteral("cashTotal")));
        out.nonCash = money::normalizeAmount(summary.value(QStringLiteral("nonCashTotal")));
        out.deposit = money::normalizeAmount(summary.value(QStringLiteral("depositTotal")));
        out.total(); // a total beyond the safe range is as unreadable as a missing one
        return out;
    } catch (const money::MoneyError&) {
        return std::nullopt;
    }
}

QString countText(qint64 count)
{
    return QStringLiteral("%1 tercatat").arg(count);
}

QString firstName(const QString& displayName)
{
    // Collapses whitespace before taking the first word. For example, " Ani  Rahma " gives "Ani".
    return displayName.simplified().section(u' ', 0, 0);
}

bool isOwnTransaction(const QJsonObject& transaction, const CurrentUser& user)
{
    const QString own = user.employee().value(QStringLiteral("id")).toString();
    // A user with no employee id never owns a transaction.
    return !own.isEmpty() && own == text(transaction, "employeeId");
}

QString kasirRowSubtitle(const QJsonObject& transaction, const CurrentUser& user,
                         const QString& zone)
{
    // The cashier's own transactions leave the name part empty, and joinParts drops it.
    return joinParts({text(transaction, "number"),
                      dates::formatClock(text(transaction, "createdAt"), zone),
                      paymentLabel(text(transaction, "paymentType")),
                      isOwnTransaction(transaction, user)
                          ? QString()
                          : firstName(text(transaction, "employeeDisplayName"))});
}

QString teamRowSubtitle(const QJsonObject& transaction, const QString& zone)
{
    return joinParts({paymentLabel(text(transaction, "paymentType")),
                      dates::formatClock(text(transaction, "createdAt"), zone),
                      firstName(text(transaction, "employeeDisplayName"))});
}

QString noteCell(const QJsonObject& transaction, Layout layout)
{
    if (layout == Layout::Kasir && isVoided(transaction)) {
        const QString reason = text(transaction, "voidReason").trimmed();
        return reason.isEmpty() ? statusLabel(kVoided)
                                : statusLabel(kVoided) + QStringLiteral(" · ") + reason;
    }
    const QString note = text(transaction, "note");
    // A whitespace-only note shows a dash. Any other note is shown untrimmed.
    return note.trimmed().isEmpty() ? QStringLiteral("—") : note;
}

QString formDate(const QList<QJsonObject>& cachedAnswers, const QString& zone)
{
    QString latest;
    for (const QJsonObject& answer : cachedAnswers) {
        const QString today = text(answer, "today");
        // Only parseable dates count. ISO texts compare as strings in date order.
        if (dates::parseDate(today) && today > latest)
            latest = today;
    }
    return latest.isEmpty() ? dates::todayInZone(zone) : latest;
}

// ---- who may act ---------------------------------------------------------------

bool mayCreate(const CurrentUser& user)
{
    return perm::hasPermission(user, QStringLiteral("transaction.create"));
}

bool mayEdit(const QJsonObject& transaction, const CurrentUser& user, bool placeholder)
{
    // Only a posted, fully loaded transaction can be edited, and only with the update permission.
    return !placeholder && text(transaction, "status") == kPosted
           && perm::hasPermission(user, QStringLiteral("transaction.update"));
}

bool mayVoid(const QJsonObject& transaction, const CurrentUser& user, bool placeholder)
{
    return !placeholder && text(transaction, "status") == kPosted
           && perm::hasPermission(user, QStringLiteral("transaction.void"));
}

bool showsRailCreateLink(const CurrentUser& user, bool split)
{
    // Hidden in the split view, and for an admin who already has the quick-create entry.
    if (split || !mayCreate(user))
        return false;
    return !(perm::roleKind(user) == perm::RoleKind::Admin && shell::showsQuickCreate(user));
}

// ---- detail --------------------------------------------------------------------

QList<DetailLine> detailLines(const QJsonObject& transaction, const QString& zone)
{
    const QString note = text(transaction, "note");
    QList<DetailLine> lines{
        {QStringLiteral("Jenis pembayaran"), paymentLabel(text(transaction, "paymentType"))},
        {QStringLiteral("Tanggal"), dates::formatDate(text(transaction, "localDate"))
                                        + QStringLiteral(", ")
                                        + dates::formatClock(text(transaction, "createdAt"), zone)},
        {QStringLiteral("Kasir"), text(transaction, "employeeDisplayName")},
        {QStringLiteral("Cabang"), text(transaction, "branchName")},
        {QStringLiteral("Catatan"), note.trimmed().isEmpty() ? QStringLiteral("—") : note},
    };
    const QString reason = text(transaction, "voidReason");
    // The void lines appear only when the record carries them.
    if (!reason.isEmpty())
        lines.append({QStringLiteral("Alasan pembatalan"), reason});
    const QString voidedAt = text(transaction, "voidedAt");
    if (!voidedAt.isEmpty())
        lines.append({QStringLiteral("Dibatalkan"), dates::formatTimestamp(voidedAt, zone)});
    return lines;
}

// ---- screen texts ---------------------------------------------------------------

QString loadFailedText()
{
    return QStringLiteral("Gagal memuat transaksi. Coba lagi.");
}

QString notFoundText()
{
    return QStringLiteral("Transaksi tidak ditemukan.");
}

QString noAccessMessage()
{
    return QStringLiteral("Peran Anda tidak boleh mencatat transaksi.");
}

// ---- forms ---------------------------------------------------------------------

QString amountMessage()
{
    return QStringLiteral("Jumlah harus angka tanpa sen, minimal 1.");
}

std::optional<Amount> parseAmount(const QString& text)
{
    // Blank input gives nullopt, and anything below 1 is refused.
    return money::parseRupiahInput(text, {.empty = std::nullopt, .min = 1});
}

bool amountInvalid(const QString& text)
{
    // Blank input is not flagged, so an untouched field shows no error.
    return !text.trimmed().isEmpty() && !parseAmount(text);
}

Request createRequest(const CurrentUser& user, const NewTransaction& input)
{
    Request request;
    const std::optional<Amount> amount = parseAmount(input.amountText);
    // The amount is checked before the employee, so the form's own message wins.
    if (!amount) {
        request.error = validation(amountMessage());
        return request;
    }
    if (!user.hasEmployee()) {
        request.error = ApiError::conflict(QStringLiteral("Belum punya data karyawan. Hubungi Owner."));
        return request;
    }
    request.body.insert(QStringLiteral("paymentType"), input.paymentType);
    // Sent as a whole number, never as a fraction.
    request.body.insert(QStringLiteral("amount"), QJsonValue(qint64(*amount)));
    const QString note = input.note.trimmed();
    // A blank note is left out of the body instead of being sent empty.
    if (!note.isEmpty())
        request.body.insert(QStringLiteral("note"), note);
    return request;
}

NewTransaction editStart(const QJsonObject& transaction)
{
    NewTransaction start;
    start.paymentType = text(transaction, "paymentType");
    const QJsonValue amount = transaction.value(QStringLiteral("amount"));
    try {
        // An amount that is not a number, or is out of range, opens as a blank field. A valid one
        // opens with its digits grouped.
        start.amountText = amount.isDouble() ? money::groupDigits(money::normalizeAmount(amount))
                                             : QString();
    } catch (const money::MoneyError&) {
        start.amountText.clear();
    }
    start.note = text(transaction, "note");
    return start;
}

Request editRequest(const QJsonObject& stored, const NewTransaction& input)
{
    Request request;
    // An empty payment type leaves the stored type unchanged.
    if (!input.paymentType.isEmpty())
        request.body.insert(QStringLiteral("paymentType"), input.paymentType);
    if (!input.amountText.trimmed().isEmpty()) {
        const std::optional<Amount> amount = parseAmount(input.amountText);
        if (!amount) {
            request.error = validation(amountMessage());
            return request;
        }
        request.body.insert(QStringLiteral("amount"), QJsonValue(qint64(*amount)));
    }
    // Clearing a note sends the empty text; a missing stored note counts as empty.
    const QString note = input.note.trimmed();
    if (note != text(stored, "note"))
        request.body.insert(QStringLiteral("note"), note);
    // An edit that changes nothing is refused here, with the edit's failure text.
    if (request.body.isEmpty())
        request.error = validation(QStringLiteral("Gagal mengubah transaksi."));
    return request;
}

QJsonObject voidBody(const QString& reason)
{
    // The reason is sent trimmed.
    return {{QStringLiteral("reason"), reason.trimmed()}};
}

} // namespace lumora::transactions
