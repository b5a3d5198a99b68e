/*
 * Checks the payroll rule functions that do not need a running service. It covers which
 * permissions and period statuses let a period be marked paid or cancelled, and which statuses
 * accept hand adjustments or count as frozen. It also covers how hand-entered amounts and
 * bonus-rule bodies are validated, and month arithmetic with Indonesian labels. Each case is a
 * table row. Alongside the verdict or value, the tests require that a user-facing message is
 * present exactly when the request is refused.
 */
#include "service/payroll/rules.h"

#include <QTest>

using namespace lumora::service;
using namespace lumora::service::payroll;
using nlohmann::json;

// This lets `Verdict` be used as a QTest column type.
Q_DECLARE_METATYPE(Verdict)

class PayRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    // Grants: m mark_paid, l lock, c calculate.
    void transitions_data()
    {
        QTest::addColumn<bool>("markPaid"); // else cancel
        QTest::addColumn<QString>("grants");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Verdict>("expected");
        // Keeps each transition on one line: name, action, grant letters, status and expected
        // verdict.
        const auto row = [](const char* name, bool markPaid, const char* grants,
                            const char* status, Verdict v) {
            QTest::newRow(name) << markPaid << QString(grants) << QString(status) << v;
        };
        // A locked period can be paid with the mark_paid grant alone.
        row("pay locked", true, "m", "locked", Verdict::Allowed);
        row("pay calculated and lock", true, "ml", "calculated", Verdict::Allowed);
        row("pay approved and lock", true, "ml", "approved", Verdict::Allowed);
        // Paying from calculated or approved also needs the lock grant, since the pair "ml" is
        // allowed and "m" alone is refused.
        row("pay calculated without lock", true, "m", "calculated", Verdict::MissingPermission);
        row("pay without permission", true, "lc", "locked", Verdict::MissingPermission);
        row("pay draft", true, "ml", "draft", Verdict::WrongStatus);
        row("pay twice", true, "ml", "paid", Verdict::WrongStatus);
        row("pay cancelled", true, "ml", "cancelled", Verdict::WrongStatus);
        row("pay unlocking", true, "ml", "unlocking", Verdict::WrongStatus);
        // Cancelling is allowed only from draft or calculated; approved and every later status
        // return `WrongStatus`.
        row("cancel draft", false, "c", "draft", Verdict::Allowed);
        row("cancel calculated", false, "c", "calculated", Verdict::Allowed);
        row("cancel approved", false, "c", "approved", Verdict::WrongStatus);
        row("cancel locked", false, "c", "locked", Verdict::WrongStatus);
        row("cancel paid", false, "c", "paid", Verdict::WrongStatus);
        row("cancel twice", false, "c", "cancelled", Verdict::WrongStatus);
        row("cancel without permission", false, "ml", "draft", Verdict::MissingPermission);
    }

    void transitions()
    {
        QFETCH(bool, markPaid);
        QFETCH(QString, grants);
        QFETCH(QString, status);
        // The three flags follow the grant letters in order: m, l, c.
        const PeriodActor actor{grants.contains('m'), grants.contains('l'), grants.contains('c')};
        const Decision d = markPaid ? decideMarkPaid(actor, status.toStdString())
                                    : decideCancel(actor, status.toStdString());
        QTEST(d.verdict, "expected");
        // A refusal must carry a message, and an allowed action must not.
        QCOMPARE(d.message.empty(), d.verdict == Verdict::Allowed);
    }

    void adjustments_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("draft") << "draft" << true;
        QTest::newRow("calculated") << "calculated" << true;
        QTest::newRow("approved") << "approved" << true;
        QTest::newRow("locked") << "locked" << false;
        QTest::newRow("unlocking") << "unlocking" << false;
        QTest::newRow("paid") << "paid" << false;
        // Cancelled refuses adjustments, yet `isFrozen` (checked below) is false for it.
        QTest::newRow("cancelled is not frozen, yet closed") << "cancelled" << false;
    }

    void adjustments()
    {
        QFETCH(QString, status);
        QFETCH(bool, accepted);
        QCOMPARE(adjustmentRefusal(status.toStdString()).empty(), accepted);
        // Per this check, only locked, unlocking and paid count as frozen.
        QCOMPARE(isFrozen(status.toStdString()),
                 status == "locked" || status == "unlocking" || status == "paid");
    }

    void handAmounts_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<qint64>("expected"); // -1: refused
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("whole") << "150000" << qint64(150'000);
        // 1 000 000 000 000 is the largest value accepted; one more is refused.
        QTest::newRow("largest") << "1000000000000" << qint64(1'000'000'000'000);
        QTest::newRow("fraction") << "1500.5" << qint64(-1);
        QTest::newRow("negative") << "-1" << qint64(-1);
        QTest::newRow("beyond exact range") << "9007199254740993" << qint64(-1);
        QTest::newRow("above the largest") << "1000000000001" << qint64(-1);
        // A quoted number is a JSON string and is refused, as are null and booleans.
        QTest::newRow("text") << "\"100000\"" << qint64(-1);
        QTest::newRow("null") << "null" << qint64(-1);
        QTest::newRow("true") << "true" << qint64(-1);
    }

    void handAmounts()
    {
        QFETCH(QString, sent);
        // The text is parsed as JSON, so each row arrives as its JSON type rather than as a
        // string.
        const HandAmountCheck c = checkHandAmount(json::parse(sent.toStdString()));
        QTEST(c.value ? qint64(*c.value) : qint64(-1), "expected");
        // A value is present exactly when there is no refusal message.
        QCOMPARE(c.message.empty(), bool(c.value));
    }

    void bonusRule_data()
    {
        QTest::addColumn<QString>("change"); // merged into a valid rule
        QTest::addColumn<QString>("refusal"); // "" when accepted
        QTest::newRow("valid") << "{}" << "";
        QTest::newRow("no minimum") << R"({"minPresentDays":0})" << "";
        // A zero amount is accepted only while the rule is disabled.
        QTest::newRow("off without amount") << R"({"enabled":false,"amount":0})" << "";
        QTest::newRow("on without amount") << R"({"amount":0})" << "Isi besar bonus dulu.";
        QTest::newRow("fraction amount") << R"({"amount":1.5})" << "Besar bonus tidak valid.";
        // Day counts must be 0–31, but the absence limit must be at least 1.
        QTest::newRow("absent limit 0") << R"({"absentLimit":0})"
                                        << "Jumlah hari harus angka 0–31 (batas alpa 1–31).";
        QTest::newRow("32 days") << R"({"minPresentDays":32})"
                                 << "Jumlah hari harus angka 0–31 (batas alpa 1–31).";
        QTest::newRow("no present status") << R"({"presentStatuses":[]})"
                                           << "Pilih minimal satu status masuk.";
        QTest::newRow("overlapping statuses")
            << R"({"absentStatuses":["absent","late"]})"
            << "Satu status tidak boleh dihitung masuk sekaligus alpa.";
        QTest::newRow("unknown status") << R"({"absentStatuses":["bolos"]})"
                                        << "Status absen untuk bonus tidak dikenal.";
        QTest::newRow("enabled missing") << R"({"enabled":null})"
                                         << "Isian aktif bonus tidak valid.";
    }

    void bonusRule()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        // This is a valid base rule; each row changes only the keys it names.
        json body = {{"enabled", true},
                     {"amount", 200000},
                     {"minPresentDays", 20},
                     {"absentLimit", 3},
                     {"presentStatuses", {"present", "late", "half_day"}},
                     {"absentStatuses", {"absent"}}};
        // Under JSON merge patch, a null value removes the key. That is how the "enabled missing"
        // row drops `enabled`. Arrays given in a row replace the base arrays whole.
        body.merge_patch(json::parse(change.toStdString()));
        const BonusRuleCheck c = checkBonusRule(body);
        QCOMPARE(QString::fromStdString(c.message), refusal);
        QCOMPARE(bool(c.value), refusal.isEmpty());
    }

    void months()
    {
        // 2024 is a leap year, so February ends on the 29th; 2023 ends on the 28th.
        QCOMPARE(monthOf("2024-02-10").lastDay(), std::string("2024-02-29"));
        QCOMPARE(monthOf("2023-02-10").lastDay(), std::string("2023-02-28"));
        // The previous month of January rolls back across the year boundary.
        QCOMPARE(monthOf("2024-01-31").previous().key(), std::string("2023-12"));
        QCOMPARE(monthLabel(monthOf("2024-05-01")), std::string("Mei 2024"));
    }
};

QTEST_APPLESS_MAIN(PayRulesTest)
#include "tst_pay_rules.moc"
