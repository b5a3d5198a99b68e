/*
 * Tests the cash advance rules as plain functions, with no service or database. decide turns an
 * action, an actor's grants, the advance's borrower and its status into a Verdict and message;
 * afterPayment computes the balance left after one payment; spreadPayment splits one amount over
 * several owed advances; checkReason trims and checks a reason. Each test is data-driven, building
 * inputs from compact columns such as a grant string, and compares the result field by field.
 * Action and Verdict are declared as metatypes so they can sit in QTest columns.
 */
#include "service/cash_advances/rules.h"

#include <QTest>

using namespace lumora::service::cash_advances;
namespace ca = lumora::service::cash_advances;

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Verdict)

namespace {

// Builds an Actor from a string of grant letters, one flag per letter in any order, so "aq" and
// "qa" grant the same; employeeId defaults to "me", the borrower decide receives when own is true.
Actor actor(const QString& grants, std::string employeeId = "me")
{
    Actor a;
    a.employeeId = std::move(employeeId);
    a.mayRequest = grants.contains('q');
    a.mayApprove = grants.contains('a');
    a.mayReject = grants.contains('r');
    a.mayDisburse = grants.contains('d');
    a.mayRecordPayment = grants.contains('p');
    return a;
}

// Formats shares as "id=amount" separated by spaces, so an empty vector gives an empty string, the
// refusal case in spreadPayment_data.
QString sharesText(const std::vector<Share>& shares)
{
    QStringList parts;
    for (const auto& s : shares)
        parts << QString::fromStdString(s.advanceId) + "=" + QString::number(s.amount);
    return parts.join(' ');
}

} // namespace

class CashAdvanceRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    // Grants: q request, a approve, r reject, d disburse, p record payment.
    void decide_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("grants");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Verdict>("expected");

        const auto row = [](const char* name, Action action, const char* grants, bool own,
                            const char* status, Verdict verdict) {
            QTest::newRow(name) << action << QString(grants) << own << QString(status) << verdict;
        };
        // Read together, the rows show that with "aq" an own advance is refused as OwnAdvance
        // rather than MissingPermission, so holding the grant does not lift the own-advance rule.
        row("approve requested", Action::Approve, "a", false, "requested", Verdict::Allowed);
        row("approve without permission", Action::Approve, "rdp", false, "requested",
            Verdict::MissingPermission);
        row("approve own", Action::Approve, "aq", true, "requested", Verdict::OwnAdvance);
        row("approve twice", Action::Approve, "a", false, "approved", Verdict::WrongStatus);
        row("approve rejected", Action::Approve, "a", false, "rejected", Verdict::WrongStatus);
        row("reject requested", Action::Reject, "r", false, "requested", Verdict::Allowed);
        row("reject own", Action::Reject, "r", true, "requested", Verdict::OwnAdvance);
        row("reject approved", Action::Reject, "r", false, "approved", Verdict::WrongStatus);
        row("disburse approved", Action::Disburse, "d", false, "approved", Verdict::Allowed);
        row("disburse requested", Action::Disburse, "d", false, "requested", Verdict::WrongStatus);
        row("disburse twice", Action::Disburse, "d", false, "disbursed", Verdict::WrongStatus);
        row("disburse own", Action::Disburse, "d", true, "approved", Verdict::OwnAdvance);
        row("disburse by approver only", Action::Disburse, "a", false, "approved",
            Verdict::MissingPermission);
        row("pay disbursed", Action::RecordPayment, "p", false, "disbursed", Verdict::Allowed);
        row("pay partially paid", Action::RecordPayment, "p", false, "partially_paid",
            Verdict::Allowed);
        row("pay paid", Action::RecordPayment, "p", false, "paid", Verdict::WrongStatus);
        row("pay approved", Action::RecordPayment, "p", false, "approved", Verdict::WrongStatus);
        row("pay own", Action::RecordPayment, "p", true, "disbursed", Verdict::OwnAdvance);
        row("cancel own request", Action::Cancel, "q", true, "requested", Verdict::Allowed);
        // A borrower with only q may cancel his own advance only while it is requested; once
        // approved he needs a decision grant, which "cancel own as supervisor" has through a.
        row("cancel own approved", Action::Cancel, "q", true, "approved",
            Verdict::MissingPermission);
        row("cancel other's as requester", Action::Cancel, "q", false, "requested",
            Verdict::MissingPermission);
        row("cancel own without request", Action::Cancel, "", true, "requested",
            Verdict::MissingPermission);
        row("cancel approved as approver", Action::Cancel, "a", false, "approved",
            Verdict::Allowed);
        row("cancel requested as rejecter", Action::Cancel, "r", false, "requested",
            Verdict::Allowed);
        row("cancel own as supervisor", Action::Cancel, "qa", true, "approved", Verdict::Allowed);
        // Disbursed, rejected and paid advances give WrongStatus to every canceller here, even
        // with q, a and r together.
        row("cancel disbursed", Action::Cancel, "qar", false, "disbursed", Verdict::WrongStatus);
        row("cancel rejected", Action::Cancel, "ar", false, "rejected", Verdict::WrongStatus);
        row("cancel paid own", Action::Cancel, "q", true, "paid", Verdict::WrongStatus);
    }

    void decide()
    {
        QFETCH(Action, action);
        QFETCH(QString, grants);
        QFETCH(bool, own);
        QFETCH(QString, status);
        QFETCH(Verdict, expected);

        // own picks the borrower id: "me" matches the actor's default employeeId, "someone" never
        // does.
        const Decision d =
            ca::decide(action, actor(grants), own ? "me" : "someone", status.toStdString());
        QCOMPARE(d.verdict, expected);
        // A message is expected exactly when the verdict is not Allowed.
        QCOMPARE(d.message.empty(), expected == Verdict::Allowed);
    }

    void noEmployeeRecordIsNeverOwn()
    {
        // A caller without an employee record must not count as the borrower
        // of an advance whose employee id happens to be empty.
        const Decision d = ca::decide(Action::Approve, actor("a", ""), "", "requested");
        QCOMPARE(d.verdict, Verdict::Allowed);
    }

    void afterPayment_data()
    {
        // accepted false means afterPayment returns no value; left and status are then not
        // checked.
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("status");

        // 500000 - 350000 = 150000 still owed, so partially_paid; paying exactly 150000 leaves 0
        // and paid.
        QTest::newRow("part") << qint64(500000) << qint64(350000) << true << qint64(150000)
                              << "partially_paid";
        QTest::newRow("all") << qint64(150000) << qint64(150000) << true << qint64(0) << "paid";
        QTest::newRow("one rupiah")
            << qint64(2) << qint64(1) << true << qint64(1) << "partially_paid";
        // One rupiah above the remainder, zero and a negative amount are all refused.
        QTest::newRow("above remainder")
            << qint64(150000) << qint64(150001) << false << qint64(0) << "";
        QTest::newRow("zero") << qint64(150000) << qint64(0) << false << qint64(0) << "";
        QTest::newRow("negative") << qint64(150000) << qint64(-5) << false << qint64(0) << "";
    }

    void afterPayment()
    {
        QFETCH(qint64, remaining);
        QFETCH(qint64, amount);
        QFETCH(bool, accepted);
        QFETCH(qint64, left);
        QFETCH(QString, status);

        const auto balance = ca::afterPayment(remaining, amount);
        QCOMPARE(balance.has_value(), accepted);
        if (balance) {
            QCOMPARE(qint64(balance->remaining), left);
            QCOMPARE(QString::fromUtf8(balance->status.data(), balance->status.size()), status);
        }
    }

    void spreadPayment_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");

        // Owed, oldest first: a 150 000, b 0 (already settled), c 750 000.
        QTest::newRow("within the oldest") << qint64(100000) << "a=100000";
        QTest::newRow("exactly the oldest") << qint64(150000) << "a=150000";
        // 400000 covers a's 150000, skips b, which owes 0, and puts the remaining 250000 on c.
        QTest::newRow("into the next") << qint64(400000) << "a=150000 c=250000";
        QTest::newRow("everything") << qint64(900000) << "a=150000 c=750000";
        // The total owed is 150000 + 0 + 750000 = 900000; one rupiah more gives no shares at all
        // rather than a partial spread.
        QTest::newRow("above the total") << qint64(900001) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }

    void spreadPayment()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        const std::vector<OwingAdvance> owed = {{"a", 150000}, {"b", 0}, {"c", 750000}};
        QCOMPARE(sharesText(ca::spreadPayment(owed, amount)), expected);
    }

    void checkReason_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("expected"); // empty: refused

        QTest::newRow("plain") << "Beli ban"
                               << "Beli ban";
        QTest::newRow("trimmed") << "  Sewa rumah \n"
                                 << "Sewa rumah";
        QTest::newRow("three letters") << "abc"
                                       << "abc";
        // Trimming comes before counting, so "  ab   " is two characters and refused; three is the
        // fewest accepted.
        QTest::newRow("two letters padded") << "  ab   "
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
        // Accented letters count as one character each, although each takes two bytes in UTF-8.
        QTest::newRow("three accented letters")
            << QString::fromUtf8("éèê") << QString::fromUtf8("éèê");
        // Zero-width space, no-break space and ideographic space are trimmed like ordinary spaces,
        // leaving "ab", two characters.
        QTest::newRow("two letters in invisible padding")
            << QString::fromUtf8("\u200B\u00A0ab\u00A0\u3000") << "";
        // Three combining accents with no base letter are refused although they are three code
        // points.
        QTest::newRow("combining marks only") << QString::fromUtf8("\u0301\u0301\u0301") << "";
        // 500 é take 1000 bytes in UTF-8 yet are accepted, so the 500 limit counts characters; 501
        // plain letters are refused.
        QTest::newRow("500 characters") << QString(500, u'\u00E9') << QString(500, u'\u00E9');
        QTest::newRow("501 characters") << QString(501, u'a') << "";
    }

    void checkReason()
    {
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        const ReasonCheck check = ca::checkReason(sent.toStdString());
        QCOMPARE(QString::fromStdString(check.value.value_or("")), expected);
        // A refusal message is present exactly when no value is expected.
        QCOMPARE(check.message.empty(), !expected.isEmpty());
    }

};

QTEST_APPLESS_MAIN(CashAdvanceRulesTest)
#include "tst_cash_advance_rules.moc"
