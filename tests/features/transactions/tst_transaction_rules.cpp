// The rules of till transactions as tables: period ranges, the wide list's
// filter and search, the capped note, amount entry, what recording and
// editing send, row and detail texts, who may act, and the cache keys.
#include "core/query_cache.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "features/transactions/transactions_feature.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/common/dates.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::transactions;
using lumora::shell::testing::UserSpec;
using lumora::shell::testing::makeUser;

// Checks the pure till rules from transaction_rules and transaction_queries against fixed expected
// outputs. Most checks are Qt data-driven tables: each foo_data slot adds rows, and the matching
// foo slot reads them back with QFETCH. Helpers in the anonymous namespace build the inputs. row
// makes a posted transaction shaped like a service answer, voided turns one into a voided copy,
// cashier and owner build users with fixed permission sets, and param reads a named fetch
// parameter out of a QuerySpec. QtTest runs initTestCase before every other slot, so the registry
// the owner's create-link check depends on is filled first.
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// The organisation zone for every text check. It is seven hours ahead of UTC, so the row's 02:15
// UTC creation time reads as 09:15 and its 03:00 UTC void time reads as 10:00.
const QString Zone = QStringLiteral("Asia/Jakarta");

// Every field the rules read is present, and the amount is fixed at 1,250,000 for every caller. A
// null note stands for a transaction without one, and the search table expects it to match no
// word.
QJsonObject row(const QString& status, const QString& paymentType, const QString& number = "261105-001",
                const QJsonValue& note = QJsonValue::Null)
{
    return {
        {QStringLiteral("id"), QStringLiteral("t-1")},
        {QStringLiteral("number"), number},
        {QStringLiteral("status"), status},
        {QStringLiteral("paymentType"), paymentType},
        {QStringLiteral("amount"), 1'250'000},
        {QStringLiteral("note"), note},
        {QStringLiteral("createdAt"), QStringLiteral("2026-11-05T02:15:00.000Z")}, // 09:15 WIB
        {QStringLiteral("localDate"), QStringLiteral("2026-11-05")},
        {QStringLiteral("employeeId"), QStringLiteral("e-2")},
        {QStringLiteral("employeeDisplayName"), QStringLiteral("Rina Kartika")},
        {QStringLiteral("branchName"), QStringLiteral("Cabang Utama")},
        {QStringLiteral("voidReason"), QJsonValue::Null},
        {QStringLiteral("voidedAt"), QJsonValue::Null},
    };
}

// The object is taken by value, so the caller's row is left untouched. insert overwrites the
// existing keys: the status becomes voided, the reason is set (null is allowed), and the void time
// is set to 45 minutes after creation.
QJsonObject voided(QJsonObject transaction, const QJsonValue& reason)
{
    transaction.insert(QStringLiteral("status"), kVoided);
    transaction.insert(QStringLiteral("voidReason"), reason);
    transaction.insert(QStringLiteral("voidedAt"), QStringLiteral("2026-11-05T03:00:00.000Z"));
    return transaction;
}

// Gives create and update rights but not void. The employee flag decides whether the fixture
// attaches an employee record, and the create test expects a 409 conflict when it is absent.
CurrentUser cashier(bool employee = true)
{
    UserSpec wanted;
    wanted.permissions = {QStringLiteral("transaction.create"), QStringLiteral("transaction.update")};
    wanted.modules = {QStringLiteral("transactions")};
    wanted.employee = employee;
    return makeUser(wanted);
}

// Adds organization.manage and transaction.void to the cashier's rights. The expectations below
// map this user to the team layout and let it void, which the cashier may not do.
CurrentUser owner()
{
    UserSpec wanted;
    wanted.permissions = {QStringLiteral("organization.manage"), QStringLiteral("transaction.create"),
                        QStringLiteral("transaction.update"), QStringLiteral("transaction.void")};
    wanted.modules = {QStringLiteral("transactions")};
    return makeUser(wanted);
}

// Scans the fetch parameters linearly and returns the first pair whose key matches. An absent name
// returns an invalid QVariant whose toInt is 0, so a missing limit fails its comparison instead of
// crashing.
QVariant param(const QuerySpec& query, const char* name)
{
    for (const auto& [key, value] : query.fetch.params) {
        if (key == QLatin1String(name))
            return value;
    }
    return {};
}

} // namespace

class TransactionRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // The quick "Catat" menu offers what the features register: the till's
    // own entry decides whether the owner has the menu.
    void initTestCase()
    {
        // The registry is a process-wide singleton, so it is cleared first to leave only the
        // transactions feature's registration in it.
        lumora::shell::FeatureRegistry::instance().clear();
        transactions::registerTransactions(lumora::shell::FeatureRegistry::instance());
    }

    // Each row gives a period key, today as text, and the expected inclusive from and to. Weeks
    // start on Monday: a Monday gives a one-day range, a Sunday reaches back six days, and a week
    // can begin in the previous month. Last month spans that whole month, reaching into the
    // previous year from January and ending on the 29th of a leap-year February. Malformed today
    // text still yields a day: empty text gives the fallback day the row names, and a bare year
    // gives its first day.
    void periodRanges_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("today") << "today" << "2026-11-05" << "2026-11-05" << "2026-11-05";
        QTest::newRow("week on a Monday") << "week" << "2026-11-02" << "2026-11-02" << "2026-11-02";
        QTest::newRow("week on a Sunday") << "week" << "2026-11-08" << "2026-11-02" << "2026-11-08";
        QTest::newRow("week across months") << "week" << "2026-12-02" << "2026-11-30" << "2026-12-02";
        QTest::newRow("month") << "month" << "2026-11-05" << "2026-11-01" << "2026-11-05";
        QTest::newRow("last month in January") << "lastMonth" << "2027-01-15" << "2026-12-01" << "2026-12-31";
        QTest::newRow("last month in a leap March") << "lastMonth" << "2028-03-31" << "2028-02-01" << "2028-02-29";
        QTest::newRow("missing parts count as 1970-1-1") << "today" << "" << "1970-01-01" << "1970-01-01";
        QTest::newRow("a year alone is its first day") << "month" << "2026" << "2026-01-01" << "2026-01-01";
    }
    // periodFromKey must accept every key used in the table. The expected DateRange is wrapped in
    // parentheses so the macro does not split its brace list at the comma.
    void periodRanges()
    {
        QFETCH(QString, period);
        QFETCH(QString, today);
        const std::optional<Period> p = periodFromKey(period);
        QVERIFY(p);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(periodRange(*p, today), (DateRange{from, to}));
    }

    // A row counts as shown only when both the filter and the search accept it. A payment filter
    // such as cash rejects a voided row even when its payment type matches, voided accepts only
    // voided rows, and all accepts both. Search ignores case and also matches inside the number. A
    // search of only spaces matches anything.
    void filterAndSearch_data()
    {
        QTest::addColumn<QJsonObject>("transaction");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("shown");
        const QJsonObject cash = row(kPosted, kCash, "261105-001", "Servis KARBURATOR");
        const QJsonObject voidedCash = voided(cash, "Salah input");
        QTest::newRow("all shows a voided row") << voidedCash << "all" << "" << true;
        QTest::newRow("cash hides a voided cash row") << voidedCash << "cash" << "" << false;
        QTest::newRow("voided shows it") << voidedCash << "voided" << "" << true;
        QTest::newRow("voided hides a posted row") << cash << "voided" << "" << false;
        QTest::newRow("cash shows posted cash") << cash << "cash" << "" << true;
        QTest::newRow("deposit hides cash") << cash << "deposit" << "" << false;
        QTest::newRow("lower case finds an upper-case note") << cash << "all" << "karburator" << true;
        QTest::newRow("part of the number") << cash << "all" << "105-00" << true;
        QTest::newRow("only spaces match everything") << cash << "cash" << "   " << true;
        QTest::newRow("no match") << cash << "all" << "oli" << false;
        QTest::newRow("no note counts as empty") << row(kPosted, kCash) << "all" << "servis" << false;
    }
    void filterAndSearch()
    {
        QFETCH(QJsonObject, transaction);
        QFETCH(QString, filter);
        QFETCH(QString, search);
        QFETCH(bool, shown);
        const std::optional<Filter> f = filterFromKey(filter);
        QVERIFY(f);
        // The two predicates are evaluated separately and joined with AND, so each expected value
        // covers the pair.
        QCOMPARE(filterMatches(*f, transaction) && searchMatches(transaction, search), shown);
    }

    // The cap is reached at 50 rows, which is the range query's limit, so 49 rows show no capped
    // note. A voided status is red only in the team layout and muted in the cashier layout. A
    // payment key with no label of its own comes back unchanged.
    void listTexts()
    {
        QVERIFY(!isCapped(49));
        QVERIFY(isCapped(50));
        QCOMPARE(cappedNote(50), QStringLiteral("Menampilkan 50 transaksi terbaru"));
        QCOMPARE(emptyText(false), QStringLiteral("Belum ada transaksi"));
        QCOMPARE(emptyText(true), QStringLiteral("Tidak ada transaksi yang cocok."));
        QCOMPARE(statusTone(kVoided, Layout::Team), QStringLiteral("danger"));
        QCOMPARE(statusTone(kVoided, Layout::Kasir), QStringLiteral("neutral"));
        QCOMPARE(statusTone(kPosted, Layout::Kasir), QStringLiteral("success"));
        QCOMPARE(paymentLabel(QStringLiteral("qris")), QStringLiteral("qris"));
    }

    // total adds cash, non-cash and deposit but not count: 100,000 + 50,000 + 25,000 = 175,000. An
    // answer without a summary object, or with a fractional total, yields no Summary at all.
    void summaries_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("total");
        const QJsonObject summary{{"count", 3}, {"cashTotal", 100'000}, {"nonCashTotal", 50'000}, {"depositTotal", 25'000}};
        QTest::newRow("total of the three") << QJsonObject{{"summary", summary}} << true << qint64(175'000);
        QTest::newRow("no summary is a failed list") << QJsonObject{{"transactions", QJsonArray()}} << false << qint64(0);
        QJsonObject fraction = summary;
        fraction.insert("cashTotal", 10.5);
        QTest::newRow("a fraction is unreadable") << QJsonObject{{"summary", fraction}} << false << qint64(0);
    }
    void summaries()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, readable);
        QFETCH(qint64, total);
        const std::optional<Summary> summary = summaryOf(answer);
        QCOMPARE(summary.has_value(), readable);
        // total is compared only when a summary came back, because the unreadable rows expect
        // none.
        if (summary)
            QCOMPARE(summary->total(), total);
    }

    // The cashier subtitle joins number, local time and payment label with middle dots. It appends
    // the author's first name only when the row's employee id differs from the viewer's. The team
    // subtitle starts with the payment label and drops the name part when the display name is
    // empty. firstName trims and splits on any whitespace, tabs included.
    void rowTexts()
    {
        const CurrentUser viewer = cashier(); // employee e-1
        const QJsonObject others = row(kPosted, kNonCash);
        QJsonObject own = others;
        own.insert(QStringLiteral("employeeId"), QStringLiteral("e-1"));
        QCOMPARE(kasirRowSubtitle(others, viewer, Zone), QStringLiteral("261105-001 · 09:15 · Non-tunai · Rina"));
        QCOMPARE(kasirRowSubtitle(own, viewer, Zone), QStringLiteral("261105-001 · 09:15 · Non-tunai"));
        QCOMPARE(teamRowSubtitle(others, Zone), QStringLiteral("Non-tunai · 09:15 · Rina"));
        QJsonObject nameless = others;
        nameless.insert(QStringLiteral("employeeDisplayName"), QString());
        QCOMPARE(teamRowSubtitle(nameless, Zone), QStringLiteral("Non-tunai · 09:15"));
        QCOMPARE(firstName(QStringLiteral("  Rina \t Kartika ")), QStringLiteral("Rina"));

        // In the cashier layout a voided note shows the void marker followed by the reason, or the
        // marker alone when the reason is null. In the team layout it shows only a dash.
        QCOMPARE(noteCell(voided(others, "Salah input"), Layout::Kasir), QStringLiteral("Dibatalkan · Salah input"));
        QCOMPARE(noteCell(voided(others, QJsonValue::Null), Layout::Kasir), QStringLiteral("Dibatalkan"));
        QCOMPARE(noteCell(voided(others, "Salah input"), Layout::Team), QStringLiteral("—"));
    }

    // The rows are in descending day order and are grouped by the key the lambda returns, with
    // today passed as text. Today and the day before get their own words, and an older day gets a
    // weekday-and-date label. The expected three groups hold two, one and one rows.
    void groupsByDay()
    {
        QList<QJsonObject> rows;
        for (const char* day : {"2026-11-05", "2026-11-05", "2026-11-04", "2026-11-02"}) {
            QJsonObject r = row(kPosted, kCash);
            r.insert(QStringLiteral("localDate"), QString::fromLatin1(day));
            rows << r;
        }
        const auto groups = dates::groupByDay(
            rows, [](const QJsonObject& r) { return r.value("localDate").toString(); },
            QStringLiteral("2026-11-05"));
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].label, QStringLiteral("Hari ini"));
        QCOMPARE(groups[0].rows.size(), 2);
        QCOMPARE(groups[1].label, QStringLiteral("Kemarin"));
        QCOMPARE(groups[2].label, QStringLiteral("Senin, 2 November"));
    }

    // The owner may edit and void a posted row, but mayEdit refuses when its third argument is
    // true, and the cashier may not void. Once the row is voided, neither action is allowed.
    // detailLines lists payment label, date, cashier, branch and note, then adds reason and void
    // time for a voided row: five lines when posted, seven when voided. A multi-line note passes
    // through unchanged.
    void detailAndActions()
    {
        const CurrentUser boss = owner();
        const QJsonObject posted = row(kPosted, kDeposit, "261105-001", "Baris satu\nbaris dua");
        QVERIFY(mayEdit(posted, boss));
        QVERIFY(mayVoid(posted, boss));
        QVERIFY(!mayEdit(posted, boss, true));
        QVERIFY(!mayVoid(posted, cashier()));

        const QJsonObject gone = voided(posted, "Pelanggan batal");
        QVERIFY(!mayEdit(gone, boss));
        QVERIFY(!mayVoid(gone, boss));
        QStringList seen;
        for (const DetailLine& line : detailLines(gone, Zone))
            seen << line.label + u'=' + line.value;
        QCOMPARE(seen, QStringList({"Jenis pembayaran=Panjar", "Tanggal=5 Nov 2026, 09:15", "Kasir=Rina Kartika",
                                    "Cabang=Cabang Utama", "Catatan=Baris satu\nbaris dua",
                                    "Alasan pembatalan=Pelanggan batal", "Dibatalkan=5 Nov 2026 10:00"}));
        QCOMPARE(detailLines(posted, Zone).size(), 5);
    }

    // The rail's create link is expected for the cashier unless the second argument is true, and
    // not for the owner. layoutFor picks the cashier layout for the create-and-update user and the
    // team layout for the owner.
    void createLink()
    {
        QVERIFY(showsRailCreateLink(cashier(), false));
        QVERIFY(!showsRailCreateLink(cashier(), true));
        QVERIFY(!showsRailCreateLink(owner(), false)); // has the quick "Catat" menu
        QCOMPARE(layoutFor(cashier()), Layout::Kasir);
        QCOMPARE(layoutFor(owner()), Layout::Team);
    }

    // Amounts are whole numbers written with dots as thousands separators. Blank input is neither
    // invalid nor a value. A decimal comma, zero, letters and a minus sign are all invalid.
    // parseAmount's empty optional is read with value_or(0), which is why 0 stands for no value in
    // this column.
    void amountEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<qint64>("value"); // 0: no value
        QTest::newRow("grouped") << "50.000" << false << qint64(50'000);
        QTest::newRow("blank is no value, not an error") << "  " << false << qint64(0);
        QTest::newRow("decimal comma") << "50,5" << true << qint64(0);
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("letters") << "abc" << true << qint64(0);
        QTest::newRow("negative") << "-5000" << true << qint64(0);
    }
    void amountEntry()
    {
        QFETCH(QString, text);
        QFETCH(bool, invalid);
        QFETCH(qint64, value);
        QCOMPARE(amountInvalid(text), invalid);
        QCOMPARE(parseAmount(text).value_or(0), value);
    }

    // A valid request trims the note, parses the grouped amount into a number and sends the
    // payment type's wire key. A note of only spaces is left out of the body entirely.
    void create()
    {
        const Request ok = createRequest(cashier(), {kNonCash, "75.000", "  Ganti oli \n"});
        QVERIFY(!ok.error);
        QCOMPARE(ok.body, (QJsonObject{{"paymentType", "non_cash"}, {"amount", 75000}, {"note", "Ganti oli"}}));
        QVERIFY(!createRequest(cashier(), {kCash, "75000", "   "}).body.contains("note"));

        // A zero amount yields a VALIDATION error carrying amountMessage. error is dereferenced
        // only where a failure is expected.
        const Request bad = createRequest(cashier(), {kCash, "0", ""});
        QCOMPARE(bad.error->code, QStringLiteral("VALIDATION"));
        QCOMPARE(bad.error->message, amountMessage());

        // A user without an employee record is refused with a 409 conflict before any body is
        // built.
        const Request noEmployee = createRequest(cashier(false), {kCash, "75.000", ""});
        QCOMPARE(noEmployee.error->code, QStringLiteral("CONFLICT"));
        QCOMPARE(noEmployee.error->status, 409);
        QCOMPARE(noEmployee.error->message, QStringLiteral("Belum punya data karyawan. Hubungi Owner."));
        QVERIFY(noEmployee.body.isEmpty());
    }

    // An edit body carries only what changed. A note equal to the stored one after trimming is
    // omitted, a cleared note is sent as empty text, a blank note with no stored note stays out,
    // and a blank amount leaves the amount out.
    void edit_data()
    {
        QTest::addColumn<QJsonValue>("storedNote");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("unchanged note is not sent")
            << QJsonValue("Servis") << "" << " Servis " << QJsonObject{{"paymentType", "cash"}};
        QTest::newRow("clearing a note sends empty text")
            << QJsonValue("Servis") << "" << "  " << QJsonObject{{"paymentType", "cash"}, {"note", ""}};
        QTest::newRow("blank stays blank without a stored note")
            << QJsonValue(QJsonValue::Null) << "" << "" << QJsonObject{{"paymentType", "cash"}};
        QTest::newRow("amount when filled")
            << QJsonValue(QJsonValue::Null) << "1.500.000" << "Baru"
            << QJsonObject{{"paymentType", "cash"}, {"amount", 1500000}, {"note", "Baru"}};
    }
    void edit()
    {
        QFETCH(QJsonValue, storedNote);
        QFETCH(QString, amount);
        QFETCH(QString, note);
        QFETCH(QJsonObject, body);
        // The stored row is non-cash and every form picks cash, so the payment type counts as
        // changed in every row.
        const QJsonObject stored = row(kPosted, kNonCash, "261105-001", storedNote);
        const Request request = editRequest(stored, {kCash, amount, note});
        QVERIFY(!request.error);
        QCOMPARE(request.body, body);
    }

    // editStart copies the stored payment type and note and formats the amount with dot grouping,
    // so 1250000 becomes 1.250.000. A comma amount in an edit fails with the same message as
    // creation. A form with no payment type and nothing else filled fails with the generic edit
    // message.
    void editStartsFromTheStoredValues()
    {
        const NewTransaction start = editStart(row(kPosted, kDeposit, "X", "Catatan"));
        QCOMPARE(start.paymentType, kDeposit);
        QCOMPARE(start.amountText, QStringLiteral("1.250.000"));
        QCOMPARE(start.note, QStringLiteral("Catatan"));

        const Request bad = editRequest(row(kPosted, kCash), {kCash, "50,5", ""});
        QCOMPARE(bad.error->message, amountMessage());
        const Request empty = editRequest(row(kPosted, kCash), {QString(), "", ""});
        QCOMPARE(empty.error->message, QStringLiteral("Gagal mengubah transaksi."));
    }

    // formDate takes the latest valid today among the cached answers. It skips text with an
    // impossible month and day as well as answers without a today. With no answers it falls back
    // to the clock in the zone: ScopedClock pins the time at 18:30 UTC, and seven hours later it
    // is already the next day.
    void formDateTakesTheLatestCachedToday()
    {
        const QList<QJsonObject> answers{{{"today", "2026-11-04"}}, {{"today", "2026-11-05"}},
                                         {{"today", "2026-13-40"}}, {{"summary", QJsonObject()}}};
        QCOMPARE(formDate(answers, Zone), QStringLiteral("2026-11-05"));
        const ScopedClock clock(QDateTime(QDate(2026, 11, 5), QTime(18, 30), QTimeZone::utc()));
        QCOMPARE(formDate({}, Zone), QStringLiteral("2026-11-06")); // 01:30 WIB the next day
    }

    // A range key carries both bounds and fetches at most 50 rows, while the today query fetches
    // 20. The month query is keyed by today but fetches from the month's first day with a limit of
    // one. An id is percent-encoded into the path, so a slash in it stays inside one segment. A
    // create invalidates the transactions and reports prefixes. A change puts the single
    // transaction's key before them.
    void cacheKeys()
    {
        const QuerySpec range = rangeQuery("2026-11-01", "2026-11-05");
        QCOMPARE(range.key, QueryKey({"transactions", "range", "2026-11-01", "2026-11-05"}));
        QCOMPARE(param(range, "limit").toInt(), 50);
        QCOMPARE(param(todayQuery("2026-11-05"), "limit").toInt(), 20);
        const QuerySpec month = monthQuery("2026-11-05");
        QCOMPARE(month.key, QueryKey({"transactions", "month", "2026-11-05"}));
        QCOMPARE(param(month, "from").toString(), QStringLiteral("2026-11-01"));
        QCOMPARE(param(month, "limit").toInt(), 1);
        QCOMPARE(transactionQuery("a/../b").fetch.path, QStringLiteral("/api/transactions/a%2F..%2Fb"));
        QCOMPARE(keysAfterCreate(), QList<QueryKey>({{"transactions"}, {"reports"}}));
        QCOMPARE(keysAfterChange("t-1"), QList<QueryKey>({{"transactions", "t-1"}, {"transactions"}, {"reports"}}));
    }
};

// Uses a core application without a GUI, so no window system is needed.
QTEST_GUILESS_MAIN(TransactionRulesTest)
#include "tst_transaction_rules.moc"
