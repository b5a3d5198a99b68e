/*
 * Turns a job's JSON and the viewer's permissions into labels, allowed actions, row and detail
 * texts, edit bodies and the monthly share. Permission checks go through may, which prefixes
 * "job." to the action; assignment checks go through ownAssignment, which matches the viewer's
 * employee id against each assignment's employeeId. allowedActions feeds both actionBar and
 * editRequest, so the buttons shown and the fields sent rest on the same rules. Amounts are read
 * through RecordReader and only formatted or compared, never computed.
 */
#include "features/jobs/jobs_rules.h"

#include "core/permissions.h"
#include "core/record_reader.h"
#include "ui/common/dates.h"

#include <QHash>
#include <QJsonValue>

namespace lumora::jobs {

namespace {

using permissions::hasPermission;

const QString kDot = QStringLiteral(" · ");

bool may(const CurrentUser& user, const char* action)
{
    // For example may(user, "accept") checks "job.accept".
    return hasPermission(user, QStringLiteral("job.") + QLatin1String(action));
}

QString text(const QJsonObject& object, const char* field)
{
    // A missing or non-string field yields an empty string, so callers treat absent and blank
    // fields alike.
    return object.value(QLatin1String(field)).toString();
}

QList<QJsonObject> assignments(const QJsonObject& job)
{
    // A missing or non-array field gives an empty list; entries that are not objects are dropped.
    QList<QJsonObject> out;
    for (const QJsonValue& value : job.value(QLatin1String("assignments")).toArray()) {
        if (value.isObject())
            out.append(value.toObject());
    }
    return out;
}

// Screens read every amount through RecordReader first and fail on a faulty
// one, so the rules read the same checked values.
Amount amount(const QJsonObject& object, const char* field)
{
    return RecordReader(object).amount(field);
}

// Whether the viewer may edit the job's details at all, whatever its status.
bool mayEditDetails(const QJsonObject& job, const CurrentUser& user)
{
    // update_own counts only when the viewer is among the job's assignees.
    return may(user, "update_all") || (may(user, "update_own") && isAssignee(job, user));
}

} // namespace

// ---- statuses --------------------------------------------------------------

QString statusLabel(const QString& status)
{
    // Built once on the first call and shared by every later call.
    static const QHash<QString, QString> labels = {
        {kDraft, QStringLiteral("Draf")},          {kInProgress, QStringLiteral("Menunggu kasir")},
        {kAccepted, QStringLiteral("Disetujui")},  {kCompleted, QStringLiteral("Selesai")},
        {kCancelled, QStringLiteral("Dibatalkan")}, {kRejected, QStringLiteral("Ditolak")},
    };
    return labels.value(status, status);
}

QString statusTone(const QString& status)
{
    if (status == kInProgress)
        return QStringLiteral("warning");
    if (status == kAccepted || status == kCompleted)
        return QStringLiteral("success");
    if (status == kCancelled || status == kRejected)
        return QStringLiteral("danger");
    // Draft and any unknown status end up neutral.
    return QStringLiteral("neutral");
}

bool isOpen(const QString& status)
{
    return status == kDraft || status == kInProgress;
}

// ---- who looks, and who may act -------------------------------------------

ViewKind viewKind(const CurrentUser& user)
{
    // Without job.view_all the viewer gets the own view, even with no job permissions at all.
    return may(user, "view_all") ? ViewKind::Staff : ViewKind::Own;
}

QString ownEmployeeId(const CurrentUser& user)
{
    return text(user.employee(), "id");
}

QJsonObject ownAssignment(const QJsonObject& job, const CurrentUser& user)
{
    const QString mine = ownEmployeeId(user);
    // Returning early keeps an empty id from matching an assignment whose employeeId is missing,
    // since text() also yields empty for that.
    if (mine.isEmpty())
        return {};
    // If the same employee appears twice, the first assignment found is used.
    for (const QJsonObject& assignment : assignments(job)) {
        if (text(assignment, "employeeId") == mine)
            return assignment;
    }
    return {};
}

bool isAssignee(const QJsonObject& job, const CurrentUser& user)
{
    return !ownAssignment(job, user).isEmpty();
}

AllowedActions allowedActions(const QJsonObject& job, const CurrentUser& user, bool locked)
{
    AllowedActions allowed;
    // A locked or empty job leaves every flag false, so any() is false too.
    if (locked || job.isEmpty())
        return allowed;
    const QString status = text(job, "status");
    const bool open = isOpen(status);
    const bool details = mayEditDetails(job, user);
    const QList<QJsonObject> list = assignments(job);
    // True only when the job has exactly one assignment and it is the viewer's; on a shared job
    // update_own may edit the details but not the amount.
    const bool soleAssignee = list.size() == 1 && isAssignee(job, user);

    allowed.edit = details && open;
    // editAmount is never true without edit, so it needs an open status as well.
    allowed.editAmount = allowed.edit && (may(user, "update_all") || (may(user, "update_own") && soleAssignee));
    // Independent of edit: only update_all, and only once the job is accepted or completed, when
    // edit is already false.
    allowed.amountOnly = may(user, "update_all") && (status == kAccepted || status == kCompleted);
    const bool photoStored = job.value(QLatin1String("receiptHasPhoto")).toBool();
    // Draft, in_progress and unknown statuses pass; an accepted job passes only while no photo is
    // stored, so receiptHasPhoto true on an accepted job gives false.
    allowed.receipt = details && status != kCancelled && status != kCompleted && status != kRejected
                      && !(status == kAccepted && photoStored);
    // Rejecting needs job.accept and an open status; accepting needs the same and is further
    // narrowed below.
    allowed.reject = may(user, "accept") && open;
    // Nobody approves his own work unless he runs the roles.
    allowed.accept = allowed.reject
                     && (!isAssignee(job, user) || hasPermission(user, QStringLiteral("role.manage")));
    // Completing is offered only from accepted.
    allowed.complete = (may(user, "approve") || may(user, "update_all")) && status == kAccepted;
    // Cancelling stays open for draft, in_progress, accepted and unknown statuses.
    allowed.cancel = may(user, "cancel") && status != kCompleted && status != kCancelled
                     && status != kRejected;
    return allowed;
}

QString lockedText()
{
    return QStringLiteral("Pilih pekerjaan untuk menindak");
}

ActionBar actionBar(const AllowedActions& allowed, ViewKind kind)
{
    ActionBar bar;
    // Decision buttons come first, in the order reject, accept, complete.
    if (allowed.reject)
        bar.buttons << QStringLiteral("reject");
    if (allowed.accept)
        bar.buttons << QStringLiteral("accept");
    if (allowed.complete)
        bar.buttons << QStringLiteral("complete");
    // The own layout applies only when no decision button was added; an own viewer who may accept
    // gets the staff layout. Here a receipt permission adds nothing to the bar.
    if (kind == ViewKind::Own && bar.buttons.isEmpty()) {
        // The person's own job: editing and cancelling are the whole bar;
        // the photo has its own button beside the receipt.
        if (allowed.edit)
            bar.buttons << QStringLiteral("edit");
        if (allowed.cancel)
            bar.buttons << QStringLiteral("cancel");
        if (allowed.amountOnly)
            bar.more << QStringLiteral("amountOnly");
        return bar;
    }
    // amountOnly and edit never hold together, since edit needs an open status and amountOnly an
    // approved one, so the menu gets at most one of them.
    if (allowed.amountOnly)
        bar.more << QStringLiteral("amountOnly");
    else if (allowed.edit)
        bar.more << QStringLiteral("edit");
    if (allowed.receipt)
        bar.more << QStringLiteral("receipt");
    if (allowed.cancel)
        bar.more << QStringLiteral("cancel");
    return bar;
}

QString actionLabel(const QString& key, bool inMenu)
{
    // Only edit depends on inMenu; other keys ignore it, and an unknown key gives an empty string.
    if (key == u"edit")
        return inMenu ? QStringLiteral("Ubah pekerjaan") : QStringLiteral("Ubah");
    static const QHash<QString, QString> labels = {
        {QStringLiteral("reject"), QStringLiteral("Tolak")},
        {QStringLiteral("accept"), QStringLiteral("Terima")},
        {QStringLiteral("complete"), QStringLiteral("Selesaikan")},
        {QStringLiteral("amountOnly"), QStringLiteral("Ubah ongkos kerja")},
        {QStringLiteral("receipt"), QStringLiteral("Ambil foto nota")},
        {QStringLiteral("cancel"), QStringLiteral("Batalkan")},
    };
    return labels.value(key);
}

// ---- lists -----------------------------------------------------------------

QString filterKey(Filter filter)
{
    switch (filter) {
    case Filter::InProgress: return kInProgress;
    case Filter::Accepted: return kAccepted;
    case Filter::Completed: return kCompleted;
    case Filter::All: break;
    }
    // Filter::All leaves the switch and lands here.
    return QStringLiteral("all");
}

std::optional<Filter> filterFromKey(const QString& key)
{
    // Searching the staff list covers all four filters, so the own view's keys parse as well.
    for (Filter filter : filters(ViewKind::Staff)) {
        if (filterKey(filter) == key)
            return filter;
    }
    return std::nullopt;
}

QString filterLabel(Filter filter)
{
    switch (filter) {
    case Filter::InProgress: return statusLabel(kInProgress);
    case Filter::Accepted: return statusLabel(kAccepted);
    case Filter::Completed: return statusLabel(kCompleted);
    case Filter::All: break;
    }
    return QStringLiteral("Semua");
}

QList<Filter> filters(ViewKind kind)
{
    if (kind == ViewKind::Own)
        return {Filter::All, Filter::InProgress};
    return {Filter::InProgress, Filter::Accepted, Filter::Completed, Filter::All};
}

QString filterStatus(Filter filter)
{
    // For example Filter::Accepted sends "accepted"; Filter::All sends nothing.
    return filter == Filter::All ? QString() : filterKey(filter);
}

bool searchMatches(const QJsonObject& job, const QString& search)
{
    // The search is trimmed, so a whitespace-only search matches every job and " abc " matches
    // like "abc".
    const QString needle = search.trimmed();
    if (needle.isEmpty())
        return true;
    return text(job, "description").contains(needle, Qt::CaseInsensitive)
           || text(job, "receiptNumber").contains(needle, Qt::CaseInsensitive);
}

QString emptyListText(Filter filter, const QString& search)
{
    // Any non-blank search gives the no-match text whatever the chip.
    if (!search.trimmed().isEmpty())
        return noMatchText();
    if (filter == Filter::All)
        return QStringLiteral("Belum ada pekerjaan");
    return QStringLiteral("Tidak ada pekerjaan dengan status ini.");
}

QString noMatchText()
{
    return QStringLiteral("Tidak ada pekerjaan yang cocok.");
}

QString loadFailedText()
{
    return QStringLiteral("Gagal memuat pekerjaan. Coba lagi.");
}

QString notFoundText()
{
    return QStringLiteral("Pekerjaan tidak ditemukan.");
}

dates::DateLabel dayLabel(ViewKind kind)
{
    return kind == ViewKind::Own ? dates::DateLabel(dates::formatWeekdayMedium)
                                 : dates::DateLabel(dates::formatWeekdayDate);
}

// ---- row and detail texts --------------------------------------------------

QString assigneeNames(const QJsonObject& job)
{
    QStringList names;
    for (const QJsonObject& assignment : assignments(job)) {
        const QString name = text(assignment, "employeeDisplayName").trimmed();
        // Names are compared after trimming, so duplicates and blank names are skipped.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    // No names gives an empty string, one name is returned whole.
    if (names.size() <= 1)
        return names.value(0);
    QStringList first;
    for (const QString& name : std::as_const(names))
        first << name.section(u' ', 0, 0, QString::SectionSkipEmpty);
    return first.join(QStringLiteral(", "));
}

QString receiptText(const QJsonObject& job, bool table)
{
    const QString number = text(job, "receiptNumber").trimmed();
    if (number.isEmpty())
        return {};
    // "#42" in tables, "Nota 42" elsewhere.
    return (table ? QStringLiteral("#") : QStringLiteral("Nota ")) + number;
}

QString createdTime(const QJsonObject& job, const QString& today, const QString& zone)
{
    // An empty today, or a job dated another day, gives no time at all.
    if (today.isEmpty() || text(job, "localDate") != today)
        return {};
    const QString createdAt = text(job, "createdAt");
    return createdAt.isEmpty() ? QString() : dates::formatClock(createdAt, zone);
}

std::optional<int> sharePercent(const QJsonObject& assignment)
{
    // A fixed scheme or a companySharePercent that is not a number gives none; 40 gives 60.
    if (text(assignment, "compensationType") == u"fixed")
        return std::nullopt;
    const QJsonValue company = assignment.value(QLatin1String("companySharePercent"));
    if (!company.isDouble())
        return std::nullopt;
    return 100 - company.toInt();
}

QString ownRowSubtitle(const QJsonObject& job, const CurrentUser& user, const QString& today,
                       const QString& zone)
{
    // The gross amount always leads the subtitle.
    QStringList parts{money::formatRupiah(amount(job, "grossLaborAmount"))};
    const QString status = text(job, "status");
    const QJsonObject mine = ownAssignment(job, user);
    // A rejected or cancelled job earns nothing, whatever its share says.
    if (status != kRejected && status != kCancelled && !mine.isEmpty() && sharePercent(mine))
        parts << QStringLiteral("bagian ") + money::formatRupiah(amount(mine, "employeeShareAmount"));
    // The time is added only for today's jobs, so older rows end after the share.
    const QString time = createdTime(job, today, zone);
    if (!time.isEmpty())
        parts << time;
    return parts.join(kDot);
}

QString staffRowSubtitle(const QJsonObject& job, const QString& today, const QString& zone)
{
    QStringList parts;
    // Empty parts are dropped so the dots never double or trail.
    for (const QString& part : {assigneeNames(job), receiptText(job), createdTime(job, today, zone)}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(kDot);
}

QString assignmentLine(const QJsonObject& assignment)
{
    // The allocation percent always leads; a missing allocationPercent reads as "0%".
    QStringList parts{QString::number(assignment.value(QLatin1String("allocationPercent")).toInt())
                      + u'%'};
    const QString rate = text(assignment, "shareRateName").trimmed();
    const std::optional<int> share = sharePercent(assignment);
    // The rate shows only together with a share percent, joined by a space here and by a dot in
    // jobKind.
    if (!rate.isEmpty() && share)
        parts << rate + u' ' + QString::number(*share) + u'%';
    parts << QStringLiteral("Alokasi ") + money::formatRupiah(amount(assignment, "allocatedAmount"));
    return parts.join(kDot);
}

QString jobKind(const QJsonObject& assignment)
{
    const QString rate = text(assignment, "shareRateName").trimmed();
    const std::optional<int> share = sharePercent(assignment);
    // Both a rate name and a share are needed; either missing gives an empty string.
    if (rate.isEmpty() || !share)
        return {};
    return rate + kDot + QString::number(*share) + u'%';
}

QString acceptQuestionText(const QJsonObject& job)
{
    return text(job, "description") + kDot + money::formatRupiah(amount(job, "grossLaborAmount"));
}

QList<DetailLine> detailLines(const QJsonObject& job, const CurrentUser& user, ViewKind kind)
{
    QList<DetailLine> lines;
    // add skips blank values, so a field that is missing or blank leaves no line.
    const auto add = [&lines](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            lines.append({label, value});
    };
    const QString day = text(job, "localDate");
    if (kind == ViewKind::Staff) {
        add(QStringLiteral("Tanggal kerja"), dates::formatLongDate(day));
        add(QStringLiteral("Cabang"), text(job, "branchName"));
    } else {
        // A short description is already the screen's title.
        const QString description = text(job, "description");
        // Only a description longer than 48 characters gets its own line in the own view.
        if (description.size() > 48)
            add(QStringLiteral("Pekerjaan"), description);
        add(QStringLiteral("Tanggal kerja"), dates::formatWeekdayMedium(day));
        // Only the own view lists the viewer's kind and share; staff see neither.
        const QJsonObject mine = ownAssignment(job, user);
        add(QStringLiteral("Jenis"), jobKind(mine));
        if (!mine.isEmpty())
            add(QStringLiteral("Bagian kamu"), money::formatRupiah(amount(mine, "employeeShareAmount")));
        add(QStringLiteral("Cabang"), text(job, "branchName"));
    }
    add(QStringLiteral("Nomor nota"), text(job, "receiptNumber"));
    const QString receiptDate = text(job, "receiptDate");
    if (!receiptDate.isEmpty())
        add(QStringLiteral("Tanggal nota"), kind == ViewKind::Staff ? dates::formatLongDate(receiptDate)
                                                                    : dates::formatWeekdayDate(receiptDate));
    add(QStringLiteral("Alasan pembatalan"), text(job, "cancellationReason"));
    add(QStringLiteral("Alasan penolakan"), text(job, "rejectionReason"));
    return lines;
}

bool showsShares(const QJsonObject& job, const CurrentUser& user, ViewKind kind)
{
    // The own view hides shares only when the viewer is the job's sole assignee.
    return kind == ViewKind::Staff || assignments(job).size() > 1 || !isAssignee(job, user);
}

QString amountLockedText(const QJsonObject& job, const AllowedActions& allowed)
{
    const QString status = text(job, "status");
    // Empty whenever the amount may still change through amountOnly, or the job is not yet
    // approved.
    if ((status == kAccepted || status == kCompleted) && !allowed.amountOnly)
        return QStringLiteral("Sudah disetujui. Jumlah tidak bisa diubah.");
    return {};
}

// ---- editing -----------------------------------------------------------------

QString amountMessage()
{
    return QStringLiteral("Upah jasa harus angka tanpa sen.");
}

std::optional<Amount> parseLaborAmount(const QString& text)
{
    // Blank input gives none and the minimum is zero.
    return money::parseRupiahInput(text, {.empty = std::nullopt, .min = 0});
}

JobEdit editStart(const QJsonObject& job)
{
    // The amount is shown with grouped digits so the form starts in the same form the user types.
    return {text(job, "description"), money::groupDigits(amount(job, "grossLaborAmount")),
            text(job, "receiptNumber"), text(job, "receiptDate")};
}

EditRequest editRequest(const QJsonObject& job, const CurrentUser& user, const JobEdit& edit,
                        bool amountOnly)
{
    EditRequest request;
    // Permissions are re-derived from the job itself, unlocked, rather than taken from the caller.
    const AllowedActions allowed = allowedActions(job, user);
    QJsonObject& body = request.body;
    // updatedAt is always sent, amount-only requests included, so the service gets the version the
    // form started from.
    body.insert(QStringLiteral("updatedAt"), job.value(QLatin1String("updatedAt")));
    // An amount-only request skips description and receipt fields entirely.
    if (!amountOnly) {
        const QString description = edit.description.trimmed();
        if (description.isEmpty()) {
            request.error = ApiError::validation(QStringLiteral("Isi nama pekerjaan."));
            return request;
        }
        body.insert(QStringLiteral("description"), description);
        const QString number = edit.receiptNumber.trimmed();
        // A blank receipt number or date goes out as JSON null rather than an empty string.
        body.insert(QStringLiteral("receiptNumber"), number.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                      : QJsonValue(number));
        body.insert(QStringLiteral("receiptDate"), edit.receiptDate.isEmpty()
                                                       ? QJsonValue(QJsonValue::Null)
                                                       : QJsonValue(edit.receiptDate));
    }
    // The amount is read only when the mode's permission allows it; otherwise the amount text is
    // ignored and not even validated.
    if (amountOnly ? allowed.amountOnly : allowed.editAmount) {
        const std::optional<Amount> value = parseLaborAmount(edit.amountText);
        if (!value) {
            request.error = ApiError::validation(amountMessage());
            return request;
        }
        // Only a changed amount is sent; an unchanged one leaves grossLaborAmount out of the body.
        if (*value != amount(job, "grossLaborAmount"))
            body.insert(QStringLiteral("grossLaborAmount"), QJsonValue(qint64(*value)));
    }
    return request;
}

// ---- own share this month ----------------------------------------------------

std::optional<Amount> monthJobShare(const QJsonObject& payrollMe, const QString& month)
{
    // Periods are scanned in order and cancelled ones skipped.
    for (const QJsonValue& value : payrollMe.value(QLatin1String("periods")).toArray()) {
        const QJsonObject period = value.toObject();
        if (text(period, "status") == kCancelled)
            continue;
        // The year is padded to four digits and the month to two, so month 3 becomes "03" and
        // compares with a YYYY-MM string.
        const QString periodMonth = QStringLiteral("%1-%2")
                                        .arg(period.value(QLatin1String("year")).toInt(), 4, 10, QLatin1Char('0'))
                                        .arg(period.value(QLatin1String("month")).toInt(), 2, 10, QLatin1Char('0'));
        if (periodMonth != month)
            continue;
        const QJsonArray lines = period.value(QLatin1String("payrolls")).toArray();
        // The first matching period decides: an empty or non-object first line gives none without
        // trying later periods.
        if (lines.isEmpty() || !lines.first().isObject())
            return std::nullopt;
        RecordReader reader(lines.first().toObject());
        const std::optional<Amount> share = reader.optionalAmount("jobEmployeeShare");
        // A faulty amount hides the share rather than showing a wrong one.
        return reader.ok() ? share : std::nullopt;
    }
    return std::nullopt;
}

} // namespace lumora::jobs
