// The rules of cash advances as tables: who may do what, the list's filters,
// order and row texts, the repaid fraction, ledger subtitles, the new-advance
// checks, and the cache keys the screens and the shell share.
#include "core/query_cache.h"
#include "core/shared_queries.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "features/cash-advances/cash_advances_feature.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/shell/route_table.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::cash_advances;
using lumora::shell::testing::UserSpec;
using lumora::shell::testing::makeUser;

// Registers these types with Qt's meta-type system so the data tables below can declare columns of
// them and QFETCH can read them back; without it the addColumn calls for AllowedActions,
// QJsonObject and QList<QuerySpec> would not compile.
Q_DECLARE_METATYPE(lumora::cash_advances::AllowedActions)
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(QList<lumora::QuerySpec>)

namespace {

// The fixture user's employee id is "e-1".
const QString Own = QStringLiteral("e-1");
// Every advance built by advance() belongs to this id unless a row passes Own, so most rows test
// someone else's advance.
const QString Other = QStringLiteral("e-2");

// Builds one advance object with a fixed id, display name, date and reason, varying only status,
// owner and the two amounts. Later tables rely on these fixed fields: the name and reason are what
// the search rows match, 2026-11-05 is why subtitles read "5 Nov", and the 500000 default is the
// requested amount the row, confirm and fraction checks expect.
QJsonObject advance(const QString& status, const QString& employeeId = Other,
                    qint64 requested = 500'000, qint64 remaining = 0)
{
    return {
        {QStringLiteral("id"), QStringLiteral("ca-1")},
        {QStringLiteral("employeeId"), employeeId},
        {QStringLiteral("employeeDisplayName"), QStringLiteral("Budi Santoso")},
        {QStringLiteral("localDate"), QStringLiteral("2026-11-05")},
        {QStringLiteral("status"), status},
        {QStringLiteral("requestedAmount"), requested},
        {QStringLiteral("remainingAmount"), remaining},
        {QStringLiteral("reason"), QStringLiteral("Bayar uang sekolah anak")},
    };
}

// Turns short action names into permission keys: a name containing a dot is kept whole, so
// "organization.manage" stays as given, while any other name gets the module prefix, so "approve"
// becomes "cash_advance.approve".
QStringList perms(std::initializer_list<const char*> actions)
{
    QStringList keys;
    for (const char* action : actions)
        keys << (QString::fromLatin1(action).contains(u'.') ? QString::fromLatin1(action)
                                                             : QStringLiteral("cash_advance.") + QLatin1String(action));
    return keys;
}

// Builds the signed-in user through the shell fixture with the given permissions and the
// cash_advance module switched on. The employee flag decides whether the user has an employee
// record (id e-1 per the note above), which the "own" checks and the self-request rules depend on.
CurrentUser userWith(const QStringList& permissions, bool employee = true)
{
    // Only permissions, modules and employee are set; every other field keeps the fixture's
    // default.
    UserSpec querySpec;
    querySpec.permissions = permissions;
    querySpec.modules = {QStringLiteral("cash_advance")};
    querySpec.employee = employee;
    return makeUser(querySpec);
}

// Builds the expected action set from names; each flag is OR-ed in, so order and repeats do not
// matter, an unknown name sets nothing and an empty list gives all flags false. These names are
// the struct's field names ("recordPayment"), not permission keys ("record_payment").
AllowedActions actions(std::initializer_list<const char*> names)
{
    AllowedActions a;
    for (const char* name : names) {
        const QString n = QString::fromLatin1(name);
        a.approve |= n == u"approve";
        a.reject |= n == u"reject";
        a.disburse |= n == u"disburse";
        a.recordPayment |= n == u"recordPayment";
        a.payAll |= n == u"payAll";
        a.cancel |= n == u"cancel";
    }
    return a;
}

// Renders the set flags as one comma-joined string in a fixed order, so a mismatch is printed as
// readable text such as "approve,reject,cancel" and an empty set becomes an empty string.
QString describe(const AllowedActions& a)
{
    QStringList on;
    if (a.approve) on << QStringLiteral("approve");
    if (a.reject) on << QStringLiteral("reject");
    if (a.disburse) on << QStringLiteral("disburse");
    if (a.recordPayment) on << QStringLiteral("recordPayment");
    if (a.payAll) on << QStringLiteral("payAll");
    if (a.cancel) on << QStringLiteral("cancel");
    return on.join(u',');
}

// A broad staff role: it can see all, record for others, request, and decide, disburse and record
// payments, but lacks view_own and organization.manage.
const QStringList Manager = perms({"view_all", "create_for_employee", "approve", "reject", "disburse",
                                   "record_payment", "request"});

} // namespace

// A Qt Test class: each private slot is a test case, and a slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class TestCashAdvanceRules : public QObject
{
    Q_OBJECT

private slots:
    // ---- who may do what -----------------------------------------------------

    void allowedActionsTable_data()
    {
        // Each row gives a permission set, an advance status, who owns it and the placeholder flag
        // passed as allowedActions' third argument, and the set of actions expected.
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("employeeId");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<AllowedActions>("expected");

        // The manager rows walk the status lifecycle on someone else's advance: a request may be
        // decided or cancelled, an approved one disbursed or cancelled, a disbursed or partly paid
        // one repaid, and paid, rejected or cancelled ones allow nothing.
        QTest::newRow("manager, someone's request") << Manager << "requested" << Other << false
                                                    << actions({"approve", "reject", "cancel"});
        QTest::newRow("manager, approved") << Manager << "approved" << Other << false
                                           << actions({"disburse", "cancel"});
        QTest::newRow("manager, disbursed") << Manager << "disbursed" << Other << false
                                            << actions({"recordPayment", "payAll"});
        QTest::newRow("manager, partially paid") << Manager << "partially_paid" << Other << false
                                                 << actions({"recordPayment", "payAll"});
        QTest::newRow("manager, paid") << Manager << "paid" << Other << false << actions({});
        QTest::newRow("manager, rejected") << Manager << "rejected" << Other << false << actions({});
        QTest::newRow("manager, cancelled") << Manager << "cancelled" << Other << false << actions({});
        // A supervisor deciding his own request: no decision, still cancel.
        QTest::newRow("own request with approve") << Manager << "requested" << Own << false
                                                  << actions({"cancel"});
        // Owning the advance removes every decision and leaves only cancel while it is still
        // requested or approved.
        QTest::newRow("own approved with approve") << Manager << "approved" << Own << false
                                                   << actions({"cancel"});
        // Once his own advance is disbursed, the manager gets no repayment actions even though
        // record_payment is in his set.
        QTest::newRow("own disbursed") << Manager << "disbursed" << Own << false << actions({});
        // A plain employee may cancel only his own advance while it is still requested; once
        // approved, nothing is left to him.
        QTest::newRow("employee, own request") << perms({"request", "view_own"}) << "requested" << Own
                                               << false << actions({"cancel"});
        QTest::newRow("employee, own approved") << perms({"request", "view_own"}) << "approved" << Own
                                                << false << actions({});
        // Owning the request is not enough to cancel it: without the request right the set is
        // empty.
        QTest::newRow("own request without request right") << perms({"view_own"}) << "requested" << Own
                                                           << false << actions({});
        // The reject right alone yields reject plus cancel on someone else's request, but not
        // approve.
        QTest::newRow("reject only") << perms({"reject"}) << "requested" << Other << false
                                     << actions({"reject", "cancel"});
        // The disburse right gives nothing on a requested advance; disbursing is only offered from
        // the approved status, as the manager rows show.
        QTest::newRow("disburse only, requested") << perms({"disburse"}) << "requested" << Other
                                                  << false << actions({});
        // The record_payment right alone brings both payment actions on a disbursed advance.
        QTest::newRow("record payment only") << perms({"record_payment"}) << "disbursed" << Other
                                             << false << actions({"recordPayment", "payAll"});
        // The placeholder flag empties the set even for the manager on a decidable request.
        QTest::newRow("placeholder row") << Manager << "requested" << Other << true << actions({});
    }
    // Builds the advance and a user with an employee record from the row, then compares both sets
    // as describe() strings.
    void allowedActionsTable()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, status);
        QFETCH(QString, employeeId);
        QFETCH(bool, placeholder);
        QFETCH(AllowedActions, expected);
        const AllowedActions got = allowedActions(advance(status, employeeId), userWith(permissions), placeholder);
        QCOMPARE(describe(got), describe(expected));
    }

    // A user with no employee record facing an advance whose employeeId is empty: the two must not
    // be treated as matching, so the advance is not his and the full decision set applies.
    void ownAdvanceNeedsAnEmployeeRecord()
    {
        // Without an employee record nothing is "own", even an empty id.
        const CurrentUser noRecord = userWith(Manager, false);
        QVERIFY(!isOwnAdvance(advance(QStringLiteral("requested"), QString()), noRecord));
        QCOMPARE(describe(allowedActions(advance(QStringLiteral("requested"), QString()), noRecord)),
                 describe(actions({"approve", "reject", "cancel"})));
    }

    // Maps an action set to the bar layout: ordered main buttons (reject before approve), overflow
    // entries under "more", and cancelAlone, which the rows set true only when cancel is the sole
    // action.
    void actionBarLayout_data()
    {
        QTest::addColumn<AllowedActions>("allowed");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<bool>("cancelAlone");
        QTest::newRow("decide") << actions({"approve", "reject", "cancel"})
                                << QStringList{"reject", "approve"} << QStringList{"cancel"} << false;
        QTest::newRow("disburse") << actions({"disburse", "cancel"}) << QStringList{"disburse"}
                                  << QStringList{"cancel"} << false;
        QTest::newRow("repay") << actions({"recordPayment", "payAll"}) << QStringList{"recordPayment"}
                               << QStringList{"payAll"} << false;
        // With only cancel there are no buttons and no overflow, and cancelAlone carries it; with
        // nothing allowed all three stay empty or false.
        QTest::newRow("only cancel") << actions({"cancel"}) << QStringList{} << QStringList{} << true;
        QTest::newRow("nothing") << actions({}) << QStringList{} << QStringList{} << false;
    }
    void actionBarLayout()
    {
        QFETCH(AllowedActions, allowed);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, more);
        QFETCH(bool, cancelAlone);
        const ActionBar bar = actionBar(allowed);
        QCOMPARE(bar.buttons, buttons);
        QCOMPARE(bar.more, more);
        QCOMPARE(bar.cancelAlone, cancelAlone);
    }

    // Each row checks, for one role, whether the staff list view is used, whether the user may
    // request for himself, the two add-button labels and the new-advance title.
    void viewKindAndCreating_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("self");
        QTest::addColumn<QString>("headerLabel");
        QTest::addColumn<QString>("addLabel");
        QTest::addColumn<QString>("title");
        // organization.manage turns off self-requests even though Manager includes the request
        // right.
        QTest::newRow("owner") << (Manager + QStringList{"organization.manage"}) << true << false
                               << "Catat kasbon" << "Catat kasbon karyawan" << "Catat kasbon karyawan";
        // A supervisor gets both the staff view and the right to request for himself.
        QTest::newRow("supervisor") << perms({"request", "create_for_employee", "view_all", "approve"})
                                    << true << true << "Catat kasbon" << "Catat kasbon karyawan"
                                    << "Catat kasbon karyawan";
        // Seeing all advances is enough for the staff view, yet without create_for_employee the
        // labels keep the request wording.
        QTest::newRow("viewer of all") << perms({"view_all"}) << true << false << "Ajukan kasbon"
                                       << "Ajukan kasbon" << "Ajukan kasbon";
        QTest::newRow("employee") << perms({"request", "view_own"}) << false << true << "Ajukan kasbon"
                                  << "Ajukan kasbon" << "Ajukan kasbon";
    }
    void viewKindAndCreating()
    {
        QFETCH(QStringList, permissions);
        QFETCH(bool, staff);
        QFETCH(bool, self);
        QFETCH(QString, headerLabel);
        QFETCH(QString, addLabel);
        QFETCH(QString, title);
        const CurrentUser user = userWith(permissions);
        // QCOMPARE on the plain comparison yields a bool, matched against the row's staff flag.
        QCOMPARE(viewKind(user) == ViewKind::Staff, staff);
        QCOMPARE(mayRequestForSelf(user), self);
        // The namespace is spelled out because the QFETCH above declares a local variable named
        // addLabel that hides the function; the second argument picks the header variant (true) or
        // the other label (false).
        QCOMPARE(cash_advances::addLabel(user, true), headerLabel);
        QCOMPARE(cash_advances::addLabel(user, false), addLabel);
        QCOMPARE(newAdvanceTitle(user), title);
    }

    // Each status has a label, a tone for the staff list (statusTone's flag false) and one for the
    // owner's own list (flag true), and a flag saying whether money has already gone out.
    void statusLabelsAndTones_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("staffTone");
        QTest::addColumn<QString>("ownTone");
        QTest::addColumn<bool>("disbursedState");
        // Requested and approved warn on the staff side, where they await action, but are calm for
        // the owner; disbursed and partially paid are the reverse.
        QTest::newRow("requested") << "requested" << "Diajukan" << "warning" << "neutral" << false;
        QTest::newRow("approved") << "approved" << "Disetujui" << "warning" << "primary" << false;
        QTest::newRow("disbursed") << "disbursed" << "Dicairkan" << "primary" << "warning" << true;
        QTest::newRow("partially_paid") << "partially_paid" << "Dicicil" << "primary" << "warning" << true;
        QTest::newRow("paid") << "paid" << "Lunas" << "success" << "success" << true;
        QTest::newRow("rejected") << "rejected" << "Ditolak" << "danger" << "danger" << false;
        QTest::newRow("cancelled") << "cancelled" << "Dibatalkan" << "danger" << "danger" << false;
        // An unknown status falls back to its raw text as label and a neutral tone in both views,
        // and counts as not disbursed.
        QTest::newRow("unknown") << "on_hold" << "on_hold" << "neutral" << "neutral" << false;
    }
    void statusLabelsAndTones()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, staffTone);
        QFETCH(QString, ownTone);
        QFETCH(bool, disbursedState);
        QCOMPARE(statusLabel(status), label);
        QCOMPARE(statusTone(status, false), staffTone);
        QCOMPARE(statusTone(status, true), ownTone);
        QCOMPARE(isDisbursedState(status), disbursedState);
    }

    // Of the ledger entry types only manual payments and payroll deductions count as repayments;
    // disbursement, adjustment and reversal do not.
    void ledgerTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("repayment");
        QTest::newRow("disbursement") << "advance_disbursement" << "Pencairan" << false;
        QTest::newRow("manual payment") << "manual_payment" << "Pelunasan manual" << true;
        QTest::newRow("payroll deduction") << "payroll_deduction" << "Potong gaji" << true;
        QTest::newRow("adjustment") << "adjustment" << "Penyesuaian" << false;
        QTest::newRow("reversal") << "reversal" << "Pembalikan" << false;
    }
    void ledgerTypes()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(bool, repayment);
        QCOMPARE(ledgerTypeLabel(type), label);
        QCOMPARE(isRepaymentEntry(type), repayment);
    }

    // ---- lists -----------------------------------------------------------------

    void filters_data()
    {
        // Lists the filter keys under which an advance of this status appears, in staffFilters()
        // order; every status appears under "all", and rejected and cancelled appear nowhere else.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("matching"); // filter keys that show it
        QTest::newRow("requested") << "requested" << QStringList{"pending", "all"};
        QTest::newRow("approved") << "approved" << QStringList{"pending", "all"};
        QTest::newRow("disbursed") << "disbursed" << QStringList{"active", "all"};
        QTest::newRow("partially_paid") << "partially_paid" << QStringList{"active", "all"};
        QTest::newRow("paid") << "paid" << QStringList{"paid", "all"};
        QTest::newRow("rejected") << "rejected" << QStringList{"all"};
        QTest::newRow("cancelled") << "cancelled" << QStringList{"all"};
    }
    void filters()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, matching);
        QStringList got;
        // The loop walks staffFilters() in its own order, so the expected lists must be written in
        // that order as well.
        for (Filter f : staffFilters()) {
            if (filterMatches(f, status))
                got << filterKey(f);
        }
        QCOMPARE(got, matching);
    }

    void filterLabelsInOrder()
    {
        QStringList labels;
        for (Filter f : staffFilters())
            labels << filterLabel(f);
        // The four filters come in the order pending, active, paid, all.
        QCOMPARE(labels, (QStringList{"Diajukan", "Aktif", "Lunas", "Semua"}));
        QCOMPARE(filterFromKey(QStringLiteral("paid")), std::optional<Filter>(Filter::Paid));
        // filterFromKey reads keys only; the lower-cased label "lunas" is not a key and yields no
        // filter.
        QCOMPARE(filterFromKey(QStringLiteral("lunas")), std::optional<Filter>());
    }

    // The first filter shown depends on the counts object: undefined means counts have not loaded
    // and pending is shown; a pending count of 0 or a missing pending field falls to all; a
    // positive count keeps pending.
    void initialFilterFollowsPendingCount_data()
    {
        QTest::addColumn<QJsonValue>("counts");
        QTest::addColumn<QString>("filter");
        QTest::newRow("not loaded") << QJsonValue(QJsonValue::Undefined) << "pending";
        QTest::newRow("pending 0") << QJsonValue(QJsonObject{{"pending", 0}, {"disbursed", 3}}) << "all";
        QTest::newRow("pending 2") << QJsonValue(QJsonObject{{"pending", 2}}) << "pending";
        QTest::newRow("no pending field") << QJsonValue(QJsonObject{{"total", 4}}) << "all";
    }
    void initialFilterFollowsPendingCount()
    {
        QFETCH(QJsonValue, counts);
        QFETCH(QString, filter);
        QCOMPARE(filterKey(initialFilter(counts)), filter);
    }

    // Only disbursed and partially_paid are summed: 2 + 3 = 5, while paid and pending are ignored;
    // an empty object gives 0.
    void activeCountAddsRunningStates()
    {
        QCOMPARE(activeCount({{"disbursed", 2}, {"partially_paid", 3}, {"paid", 9}, {"pending", 1}}), 5);
        QCOMPARE(activeCount({}), 0);
    }

    // Search runs over the fixture advance's name and reason: whitespace-only text matches
    // everything, case is ignored ("budi", "SEKOLAH") and surrounding blanks are trimmed before
    // matching.
    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("matches");
        QTest::newRow("blank") << "  " << true;
        QTest::newRow("name, other case") << "budi" << true;
        QTest::newRow("reason") << "SEKOLAH" << true;
        QTest::newRow("surrounding blanks") << " santoso " << true;
        QTest::newRow("no match") << "sari" << false;
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(bool, matches);
        QCOMPARE(searchMatches(advance(QStringLiteral("requested")), search), matches);
    }

    // A non-blank search takes precedence over the filter for the empty-list text; with a blank
    // search, "all" gets the never-any text and any other filter the none-with-this-status text,
    // and a single space counts as blank.
    void emptyTexts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::newRow("search wins") << "xyz" << "all" << "Tidak ada kasbon yang cocok.";
        QTest::newRow("all") << "" << "all" << "Belum ada kasbon";
        QTest::newRow("pending") << "" << "pending" << "Tidak ada kasbon dengan status ini.";
        QTest::newRow("paid, blank search") << " " << "paid" << "Tidak ada kasbon dengan status ini.";
    }
    void emptyTexts()
    {
        QFETCH(QString, search);
        QFETCH(QString, filter);
        QFETCH(QString, text);
        // Dereferencing filterFromKey is fine here only because every key in the table is a valid
        // one.
        QCOMPARE(emptyListText(search, *filterFromKey(filter)), text);
    }

    // Sorting is by localDate descending, then createdAt descending within a day: c and b share 5
    // Nov and c was created later, so c, b, a; d has the latest createdAt but the earliest date,
    // so it comes last, and the non-object element is dropped.
    void listOrderNewestFirst()
    {
        auto row = [](const char* id, const char* day, const char* created) {
            return QJsonObject{{"id", id}, {"localDate", day}, {"createdAt", created}};
        };
        const QJsonArray list{row("a", "2026-11-03", "2026-11-03T01:00:00.000Z"),
                              row("b", "2026-11-05", "2026-11-05T02:00:00.000Z"),
                              row("c", "2026-11-05", "2026-11-05T09:30:00.000Z"),
                              row("d", "2026-10-30", "2026-11-06T00:00:00.000Z"), "not an advance"};
        QStringList ids;
        for (const QJsonObject& a : sortedAdvances(list))
            ids << a.value("id").toString();
        QCOMPARE(ids, (QStringList{"c", "b", "a", "d"}));
    }

    // Each row sets status, remaining balance and reason on a 500000 advance and checks the staff
    // amount, the remaining column and the owner's row subtitle.
    void rowAmountsAndSubtitles_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<qint64>("staffAmount");
        QTest::addColumn<QString>("remainingColumn");
        QTest::addColumn<QString>("ownSubtitle");
        // Before disbursement the staff row shows the requested amount and no remaining value, and
        // the owner subtitle is the date followed by the trimmed reason.
        QTest::newRow("requested") << "requested" << qint64(0) << "Bayar uang sekolah anak" << qint64(500'000)
                                   << "–" << "5 Nov · Bayar uang sekolah anak";
        QTest::newRow("requested, reason padded") << "approved" << qint64(0) << "  Servis motor  "
                                                  << qint64(500'000) << "–" << "5 Nov · Servis motor";
        // A blank reason is dropped, leaving the date alone.
        QTest::newRow("no reason") << "rejected" << qint64(0) << "   " << qint64(500'000) << "–" << "5 Nov";
        // A running advance with a positive balance shows that balance in the staff row and as
        // "sisa" with Rupiah dot grouping, 150000 becoming Rp150.000.
        QTest::newRow("disbursed") << "disbursed" << qint64(500'000) << "Sekolah" << qint64(500'000)
                                   << "500000" << "5 Nov · sisa Rp500.000";
        QTest::newRow("partially paid") << "partially_paid" << qint64(150'000) << "Sekolah"
                                        << qint64(150'000) << "150000" << "5 Nov · sisa Rp150.000";
        // A running advance without a balance falls back to its reason.
        QTest::newRow("disbursed, nothing left") << "disbursed" << qint64(0) << "Sekolah" << qint64(500'000)
                                                 << "0" << "5 Nov · Sekolah";
        // A paid advance shows the requested amount, remaining 0, and a subtitle with only the
        // date, although a reason is set.
        QTest::newRow("paid") << "paid" << qint64(0) << "Sekolah" << qint64(500'000) << "0" << "5 Nov";
    }
    void rowAmountsAndSubtitles()
    {
        QFETCH(QString, status);
        QFETCH(qint64, remaining);
        QFETCH(QString, reason);
        QFETCH(qint64, staffAmount);
        QFETCH(QString, remainingColumn);
        QFETCH(QString, ownSubtitle);
        QJsonObject a = advance(status, Other, 500'000, remaining);
        a.insert("reason", reason);
        QCOMPARE(staffRowAmount(a), staffAmount);
        const std::optional<Amount> shown = remainingShown(a);
        // "–" stands for no remaining value; otherwise the raw number is printed ungrouped.
        QCOMPARE(shown ? QString::number(*shown) : QStringLiteral("–"), remainingColumn);
        QCOMPARE(ownRowSubtitle(a), ownSubtitle);
    }

    void confirmTextJoinsNameAndAmount()
    {
        // The confirmation joins the display name and the requested amount formatted as Rupiah
        // with " · ".
        QCOMPARE(confirmText(advance(QStringLiteral("requested"))), QStringLiteral("Budi Santoso · Rp500.000"));
    }

    // Fraction repaid is derived from requested and remaining, clamped to 0..1: 500000 with 150000
    // left gives 350000 / 500000 = 0.7; more left than lent clamps to 0, a negative balance to 1,
    // and a request of zero or below yields 0 whatever remains.
    void repaidFractionTable_data()
    {
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<double>("fraction");
        QTest::newRow("150 000 of 500 000 left") << qint64(500'000) << qint64(150'000) << 0.7;
        QTest::newRow("untouched") << qint64(500'000) << qint64(500'000) << 0.0;
        QTest::newRow("paid") << qint64(500'000) << qint64(0) << 1.0;
        QTest::newRow("more left than lent") << qint64(500'000) << qint64(600'000) << 0.0;
        QTest::newRow("negative balance") << qint64(500'000) << qint64(-50'000) << 1.0;
        QTest::newRow("nothing requested") << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("negative request") << qint64(-10) << qint64(5) << 0.0;
    }
    void repaidFractionTable()
    {
        QFETCH(qint64, requested);
        QFETCH(qint64, remaining);
        QFETCH(double, fraction);
        // QCOMPARE compares doubles fuzzily, so a 0.7 produced by division still matches the
        // literal.
        QCOMPARE(repaidFraction(requested, remaining), fraction);
    }

    // The subtitle is the trimmed note, " · ", then the day of createdAt in the given time zone; a
    // null or blank note leaves only the day.
    void ledgerSubtitleTable_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QJsonValue>("note");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("subtitle");
        // 03:00 UTC is 10:00 in Jakarta, still 5 Nov.
        QTest::newRow("no note") << "2026-11-05T03:00:00.000Z" << QJsonValue(QJsonValue::Null) << "Asia/Jakarta"
                                 << "5 Nov";
        QTest::newRow("note") << "2026-11-05T03:00:00.000Z" << QJsonValue("  Titip lewat kasir ")
                              << "Asia/Jakarta" << "Titip lewat kasir · 5 Nov";
        QTest::newRow("blank note") << "2026-11-05T03:00:00.000Z" << QJsonValue("   ") << "Asia/Jakarta" << "5 Nov";
        // 18:30 UTC is already the next day in Jakarta (UTC+7) and Jayapura.
        QTest::newRow("next day in zone") << "2026-11-05T18:30:00.000Z" << QJsonValue(QJsonValue::Null)
                                          << "Asia/Jakarta" << "6 Nov";
        // An empty zone name falls back to the UTC day, so 18:30 UTC stays 5 Nov.
        QTest::newRow("zone unknown: UTC date") << "2026-11-05T18:30:00.000Z" << QJsonValue(QJsonValue::Null)
                                                << "" << "5 Nov";
        // A createdAt that does not parse as an instant still yields its leading date, and the
        // note is kept in front.
        QTest::newRow("unreadable instant") << "2026-11-05 garbage" << QJsonValue("Cicilan") << "Asia/Jakarta"
                                            << "Cicilan · 5 Nov";
    }
    void ledgerSubtitleTable()
    {
        QFETCH(QString, createdAt);
        QFETCH(QJsonValue, note);
        QFETCH(QString, zone);
        QFETCH(QString, subtitle);
        // Type and amount are fixed; only createdAt and note vary by row.
        const QJsonObject entry{{"type", "manual_payment"}, {"amount", 100'000}, {"createdAt", createdAt}, {"note", note}};
        QCOMPARE(ledgerSubtitle(entry, zone), subtitle);
    }

    // ---- creating ---------------------------------------------------------------

    void personChoicesOffersActiveStaff()
    {
        // Builds one employee as the picker receives it: id, display name, status and whether the
        // person counts as staff.
        auto employee = [](const char* id, const char* name, const char* status, bool staff) {
            return QJsonObject{{"id", id}, {"displayName", name}, {"status", status}, {"countsAsStaff", staff}};
        };
        // e-3 is disabled and e-4 does not count as staff; the expected lists show both are never
        // offered, leaving e-2 and e-5 in input order.
        const QJsonArray employees{employee("e-1", "Saya Sendiri", "active", true),
                                   employee("e-2", "Budi Santoso", "active", true),
                                   employee("e-3", "Lama Keluar", "disabled", true),
                                   employee("e-4", "Pemilik", "active", false),
                                   employee("e-5", "Sari Dewi", "active", true)};
        auto labels = [&](const CurrentUser& user) {
            QStringList out;
            // Each choice is a QVariantMap with "value" and "label", rendered here as value=label.
            for (const QVariant& c : personChoices(user, employees))
                out << c.toMap().value("value").toString() + u'=' + c.toMap().value("label").toString();
            return out;
        };
        const QStringList staff{"e-2=Budi Santoso", "e-5=Sari Dewi"};
        // The supervisor borrows as "Diri sendiri", not under his own name.
        QCOMPARE(labels(userWith(perms({"request", "create_for_employee"}))),
                 QStringList{"self=Diri sendiri"} + staff);
        // Whoever manages the organization does not borrow.
        QCOMPARE(labels(userWith(perms({"request", "create_for_employee", "organization.manage"}))),
                 staff);
        // Without an employee record the user's e-1 is just another staff member and is listed by
        // name, with no "self" entry.
        const QStringList withOwnRecord{"e-1=Saya Sendiri", "e-2=Budi Santoso", "e-5=Sari Dewi"};
        QCOMPARE(labels(userWith(perms({"request", "create_for_employee"}), false)), withOwnRecord);
    }

    // Each row feeds createRequest a role, whether the user has an employee record, and the raw
    // person, amount and reason inputs; an empty message column means the request is sent, and
    // then body holds the compact JSON expected.
    void createChecks_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message"); // empty: sent
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("body");
        const QStringList employee = perms({"request", "view_own"});
        const QStringList recorder = perms({"request", "create_for_employee", "view_all"});
        const QStringList owner = recorder + QStringList{"organization.manage"};

        // "250.000" reads as 250000 with the dot as thousands separator, the reason is trimmed,
        // and a self request sends no employeeId.
        QTest::newRow("self") << employee << true << "" << "250.000" << "  Bayar sekolah  " << "" << ""
                              << R"({"amount":250000,"reason":"Bayar sekolah"})";
        // Empty, zero and decimal-comma amounts all fail with the same message on the amount
        // field.
        QTest::newRow("empty amount") << employee << true << "" << "" << "Bayar sekolah"
                                      << "Jumlah harus angka tanpa sen, minimal 1." << "amount" << "";
        QTest::newRow("zero") << employee << true << "" << "0" << "Bayar sekolah"
                              << "Jumlah harus angka tanpa sen, minimal 1." << "amount" << "";
        QTest::newRow("fraction") << employee << true << "" << "1.000,50" << "Bayar sekolah"
                                  << "Jumlah harus angka tanpa sen, minimal 1." << "amount" << "";
        // " ab " trims to two letters, one short of the three-letter minimum.
        QTest::newRow("short reason") << employee << true << "" << "1.000" << " ab " << "Minimal 3 huruf."
                                      << "reason" << "";
        // Requesting for oneself needs an employee record.
        QTest::newRow("self without record") << employee << false << "" << "1.000" << "Bayar sekolah"
                                             << "Belum punya data karyawan. Hubungi Owner." << "person" << "";
        QTest::newRow("recorder, nobody chosen") << recorder << true << "" << "1.000" << "Bayar sekolah"
                                                 << "Pilih karyawan." << "person" << "";
        // Compact QJsonDocument output lists keys in sorted order, so employeeId sits between
        // amount and reason.
        QTest::newRow("recorder for someone") << recorder << true << "e-2" << "1.000" << "Bayar sekolah"
                                              << "" << "" << R"({"amount":1000,"employeeId":"e-2","reason":"Bayar sekolah"})";
        // Choosing "self" or picking one's own record e-1 both produce a self request without
        // employeeId.
        QTest::newRow("recorder for himself") << recorder << true << "self" << "1.000" << "Bayar sekolah"
                                              << "" << "" << R"({"amount":1000,"reason":"Bayar sekolah"})";
        QTest::newRow("recorder picks own record") << recorder << true << "e-1" << "1.000" << "Bayar sekolah"
                                                   << "" << "" << R"({"amount":1000,"reason":"Bayar sekolah"})";
        // With organization.manage, "self" counts as no choice and the person field is flagged.
        QTest::newRow("owner as himself") << owner << true << "self" << "1.000" << "Bayar sekolah"
                                          << "Pilih karyawan." << "person" << "";
        // A recorder without an employee record may still not choose "self"; the missing-record
        // error comes first.
        QTest::newRow("recorder without record, self") << recorder << false << "self" << "1.000"
                                                       << "Bayar sekolah"
                                                       << "Belum punya data karyawan. Hubungi Owner."
                                                       << "person" << "";
    }
    void createChecks()
    {
        QFETCH(QStringList, permissions);
        QFETCH(bool, employee);
        QFETCH(QString, person);
        QFETCH(QString, amount);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, body);
        // The second argument is a NewAdvance built from person, amount and reason in that order.
        const CreateRequest request = createRequest(userWith(permissions, employee), {person, amount, reason});
        // On success the message is empty, matching the rows' empty column.
        QCOMPARE(request.error ? request.error->message : QString(), message);
        if (request.error) {
            // Every validation failure carries code VALIDATION and HTTP status 400.
            QCOMPARE(request.error->code, QStringLiteral("VALIDATION"));
            QCOMPARE(request.error->status, 400);
        }
        QCOMPARE(request.field, field);
        // The body is compared only when no error was raised, since an error row's expected body
        // is empty.
        QCOMPARE(request.error ? QString() : QString::fromUtf8(QJsonDocument(request.body).toJson(QJsonDocument::Compact)),
                 body);
    }

    // readyToSend needs a reason of at least three letters after trimming and, for a recorder, a
    // chosen person; personEmployeeId gives the employee the advance is for: the user's own e-1
    // for self requests, the chosen id, or empty when a recorder has chosen nobody.
    void sendWaitsForReasonAndPerson_data()
    {
        QTest::addColumn<bool>("recorder");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("balanceOf");
        QTest::newRow("self, reason") << false << "" << "abc" << true << "e-1";
        QTest::newRow("self, two letters") << false << "" << " ab " << false << "e-1";
        QTest::newRow("recorder, nobody") << true << "" << "abc" << false << "";
        QTest::newRow("recorder, someone") << true << "e-7" << "abc" << true << "e-7";
        QTest::newRow("recorder, self") << true << "self" << "abc" << true << "e-1";
    }
    void sendWaitsForReasonAndPerson()
    {
        QFETCH(bool, recorder);
        QFETCH(QString, person);
        QFETCH(QString, reason);
        QFETCH(bool, ready);
        QFETCH(QString, balanceOf);
        // The non-recorder has only the request right, so the person input plays no part for him.
        const CurrentUser user = userWith(recorder ? perms({"request", "create_for_employee"}) : perms({"request"}));
        const NewAdvance input{person, QStringLiteral("1.000"), reason};
        QCOMPARE(readyToSend(user, input), ready);
        QCOMPARE(personEmployeeId(user, input), balanceOf);
    }

    void noAccessWithoutEitherRight()
    {
        // Creating needs either the request right without organization.manage or
        // create_for_employee; view_own alone or request with organization.manage is not enough,
        // while create_for_employee alone is.
        QVERIFY(!mayCreate(userWith(perms({"view_own"}))));
        QVERIFY(!mayCreate(userWith(perms({"request", "organization.manage"}))));
        QVERIFY(mayCreate(userWith(perms({"create_for_employee"}))));
        QCOMPARE(noAccessMessage(), QStringLiteral("Peran Anda tidak boleh mengajukan kasbon."));
    }

    // ---- payments ---------------------------------------------------------------

    void paymentAmount_data()
    {
        // A payment amount must be a whole positive number: "Rp" and dot grouping are accepted,
        // while empty, zero, decimal-comma and words are rejected; -1 marks rejection in this
        // table.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("amount"); // -1: not valid
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("zero") << "0" << qint64(-1);
        QTest::newRow("grouped") << "150.000" << qint64(150'000);
        QTest::newRow("with Rp") << "Rp 75.000" << qint64(75'000);
        QTest::newRow("fraction") << "100,5" << qint64(-1);
        QTest::newRow("letters") << "seratus" << qint64(-1);
    }
    void paymentAmount()
    {
        QFETCH(QString, text);
        QFETCH(qint64, amount);
        const std::optional<Amount> parsed = parsePaymentAmount(text);
        QCOMPARE(parsed ? qint64(*parsed) : qint64(-1), amount);
    }

    void paymentBodyLeavesEmptyNoteOut()
    {
        auto json = [](const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
        // The note is trimmed and left out entirely when blank.
        QCOMPARE(json(paymentBody(150'000, QStringLiteral("  "))), QStringLiteral(R"({"amount":150000})"));
        QCOMPARE(json(paymentBody(150'000, QStringLiteral(" Titip kasir "))),
                 QStringLiteral(R"({"amount":150000,"note":"Titip kasir"})"));
    }

    // ---- cache keys ---------------------------------------------------------------

    void keys()
    {
        // The list, pending, outstanding and single-advance entries share the "cash-advances" key
        // root; pending and outstanding fetch one row each, the list up to 200.
        QCOMPARE(listQuery().key, QueryKey{"cash-advances"});
        QCOMPARE(buildQuery(listQuery().fetch.params), QStringLiteral("?limit=200"));
        QCOMPARE(pendingQuery().key, (QueryKey{"cash-advances", "pending"}));
        QCOMPARE(buildQuery(pendingQuery().fetch.params), QStringLiteral("?limit=1"));
        QCOMPARE(outstandingQuery("e-2").key, (QueryKey{"cash-advances", "outstanding", "e-2"}));
        QCOMPARE(buildQuery(outstandingQuery("e-2").fetch.params), QStringLiteral("?limit=1&employeeId=e-2"));
        QCOMPARE(advanceQuery("ca-9").key, (QueryKey{"cash-advances", "ca-9"}));
        QCOMPARE(advanceQuery("ca-9").fetch.path, QStringLiteral("/api/cash-advances/ca-9"));
        // Creating invalidates only the list; changing an advance invalidates that advance, then
        // the list, then every payroll query key.
        QCOMPARE(keysAfterCreate(), QList<QueryKey>{{"cash-advances"}});
        QCOMPARE(keysAfterChange("ca-9"), (QList<QueryKey>{{"cash-advances", "ca-9"}, {"cash-advances"}}
                                           + queries::payrollFamily()));
    }

    void idsFromAddressesStayOneSegment()
    {
        // Ids are percent-encoded so slashes, "?" and "=" stay inside one path segment; the
        // optional second argument is appended as its own segment after the id.
        QCOMPARE(advancePath(QStringLiteral("../../me"), QStringLiteral("approve")),
                 QStringLiteral("/api/cash-advances/..%2F..%2Fme/approve"));
        QCOMPARE(advancePath(QStringLiteral("ca-1?x=1")), QStringLiteral("/api/cash-advances/ca-1%3Fx%3D1"));
        QCOMPARE(employeePaymentsPath(QStringLiteral("e/1")),
                 QStringLiteral("/api/cash-advances/employees/e%2F1/payments"));
    }

    // The prefetches the feature registers warm exactly the entries the
    // screens read, ids encoded like the screens encode them.
    void routePrefetchesMatchTheScreens_data()
    {
        // Each row names a route path, the user's rights and the exact query specs the feature
        // should prefetch, in order.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QList<QuerySpec>>("expected");
        QTest::newRow("/kasbon") << "/kasbon" << perms({"view_own"}) << QList<QuerySpec>{listQuery()};
        QTest::newRow("/kasbon/id") << "/kasbon/ca-9" << perms({"view_own"})
                                    << QList<QuerySpec>{advanceQuery("ca-9")};
        // The raw id "ca%9" from the route goes through advanceQuery, so the prefetch is encoded
        // the same way the screen encodes it.
        QTest::newRow("/kasbon/id to encode") << "/kasbon/ca%9" << perms({"view_own"})
                                              << QList<QuerySpec>{advanceQuery("ca%9")};
        // Only a user who may record for others prefetches the employee list for the person
        // picker; a request-only user prefetches nothing.
        QTest::newRow("/kasbon/new recorder") << "/kasbon/new" << perms({"create_for_employee"})
                                              << QList<QuerySpec>{queries::employees()};
        QTest::newRow("/kasbon/new employee") << "/kasbon/new" << perms({"request"}) << QList<QuerySpec>{};
    }
    void routePrefetchesMatchTheScreens()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, permissions);
        QFETCH(QList<QuerySpec>, expected);
        // The route must match before it is dereferenced; QVERIFY ends the row early otherwise.
        const auto match = shell::matchRoute(path);
        QVERIFY(match);
        // A fresh registry per row holds only this feature's registrations.
        shell::FeatureRegistry registry;
        registerCashAdvances(registry);
        const QList<QuerySpec> got = registry.prefetchesFor(userWith(permissions), *match);
        // Sizes are checked first so the index loop stays in range; specs are then compared by
        // key, path and the built query string.
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].key, expected[i].key);
            QCOMPARE(got[i].fetch.path, expected[i].fetch.path);
            QCOMPARE(buildQuery(got[i].fetch.params), buildQuery(expected[i].fetch.params));
        }
    }
};

// Runs every test slot under a non-GUI application; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCashAdvanceRules)
#include "tst_cash_advance_rules.moc"
