// The cash-advance screen models against lumora-service over real HTTP, each
// person signed in with his own client: an employee asks, the owner decides,
// pays out and takes repayments, and both sides see the same balances and
// ledger.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "features/cash-advances/advance_actions.h"
#include "features/cash-advances/advance_model.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advances_model.h"
#include "features/cash-advances/new_advance_model.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::cash_advances;

namespace {

// Timeout in milliseconds for every wait in this test: signing in, qWaitFor conditions and
// QSignalSpy::wait.
constexpr int Wait = 20000;
// The cashier is found by this exact display label among the owner's person choices, both in
// disbursedFor and in ownerRecordsForAnEmployee.
const QString Cashier = QStringLiteral("Dewi Lestari");

// Returns the newest toast as "kind:text", for example "error:Pilih karyawan.", or an empty string
// when no toast has been shown, so tests can compare kind and text in one string.
QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    // The last index is count() - 1, which is reached only after the zero-count check above.
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':'
           + toasts->data(last, shell::Toasts::TextRole).toString();
}

// Takes a snapshot of the rows through get(i), so it never follows later changes; tests that wait
// for a change call it again inside their qWaitFor lambdas.
QVariantList rowsOf(const RowListModel* model)
{
    QVariantList rows;
    for (int i = 0; i < model->count(); ++i)
        rows << model->get(i);
    return rows;
}

// Linear scan that returns the first row whose id matches, or an empty map; callers treat
// isEmpty() as "not shown yet".
QVariantMap rowWithId(const QVariantList& rows, const QString& id)
{
    for (const QVariant& row : rows) {
        if (row.toMap().value("id").toString() == id)
            return row.toMap();
    }
    return {};
}

// Like rowWithId but matches on reason; when two rows share a reason, only the first one in list
// order is returned.
QVariantMap rowWithReason(const QVariantList& rows, const QString& reason)
{
    for (const QVariant& row : rows) {
        if (row.toMap().value("reason").toString() == reason)
            return row.toMap();
    }
    return {};
}

// Keeps the order of the items, so comparisons such as {"reject", "approve"} check button order as
// well as the set of buttons.
QStringList keysOf(const QVariantList& items)
{
    QStringList keys;
    for (const QVariant& item : items)
        keys << item.toMap().value("key").toString();
    return keys;
}

QString detail(const AdvanceModel& model, const QString& key)
{
    for (const QVariant& row : model.details()) {
        if (row.toMap().value("key").toString() == key)
            return row.toMap().value("value").toString();
    }
    return QStringLiteral("<none>");
}

// "label amount subtitle-note" per entry, newest first, without dates (the
// two clients read the same instants, but the test should not care which).
QStringList ledgerLines(const AdvanceModel& model)
{
    QStringList lines;
    for (const QVariant& e : model.ledger()) {
        const QVariantMap entry = e.toMap();
        // Repayments get a leading U+2212 minus sign and the amount is truncated to a whole
        // qint64; a repayment of 100000 labelled "Pelunasan manual" becomes "−100000 Pelunasan
        // manual".
        lines << QStringLiteral("%1%2 %3")
                     .arg(entry.value("repayment").toBool() ? QStringLiteral("−") : QString(),
                          QString::number(qint64(entry.value("amount").toDouble())),
                          entry.value("label").toString());
    }
    return lines;
}

} // namespace

// Slots share one service process and three signed-in clients for the whole run, so the service
// data carries over from slot to slot. The payAll test relies on the cashier's two advances made
// in initTestCase, and later slots rely on seeded advances found by their reason.
class TestCashAdvanceScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Each of the three people has a separate ClientCore with its own session and cache, so a
    // change made by one client reaches another only when that one fetches again.
    std::unique_ptr<ClientCore> m_owner;
    std::unique_ptr<ClientCore> m_budi;
    std::unique_ptr<ClientCore> m_supervisor;

    // The result may be null when signing in fails; initTestCase checks all three clients
    // together.
    std::unique_ptr<ClientCore> signedIn(const QString& email)
    {
        return signedInClient(m_service, email, Wait);
    }

    // A model of one person's client, as QML would make it there: the
    // models take the running core when they are built.
    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        // The instance must be set before construction, because the models pick up the running
        // core when they are built; afterwards the global instance stays on this core until the
        // next model() call.
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    // True once the list has data and is not loading, or false when Wait runs out first.
    static bool loaded(const CashAdvancesModel& list)
    {
        return QTest::qWaitFor([&] { return list.hasData() && !list.loading(); }, Wait);
    }

    static bool loaded(const AdvanceModel& advance)
    {
        // A placeholder is the list row shown at once after setAdvanceId, so this waits until the
        // full detail answer has replaced it.
        return QTest::qWaitFor([&] { return advance.hasAdvance() && !advance.placeholder(); }, Wait);
    }

    // Runs one action and waits until it settled; true when it succeeded.
    template<typename Start>
    static bool act(AdvanceActions& actions, Start start)
    {
        // Both spies are attached before start() runs, so a signal emitted during start() is still
        // counted.
        QSignalSpy ok(&actions, &AdvanceActions::succeeded);
        QSignalSpy failed(&actions, &AdvanceActions::failed);
        // start() returns false when the action is refused before anything is sent, for example on
        // a local validation error or while another action is running; in that case nothing is
        // awaited.
        if (!start())
            return false;
        // Waits for either outcome; a timeout also yields false.
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, Wait))
            return false;
        // Success means exactly one succeeded signal. A failed outcome returns false, which tests
        // assert with !act when they expect the service to refuse.
        return ok.count() == 1;
    }

    // Recorded for `name` by the owner, approved and paid out; the advance's id.
    QString disbursedFor(const QString& name, const QString& amount, const QString& reason)
    {
        // Person choices load asynchronously, so the form must have them before setPerson; with
        // none before the timeout, an empty id is returned.
        auto form = model<NewAdvanceModel>(m_owner.get());
        if (!QTest::qWaitFor([&] { return !form->personChoices().isEmpty(); }, Wait))
            return {};
        // If no choice has the given label, no person is set, submit is refused and the function
        // returns an empty id.
        for (const QVariant& c : form->personChoices()) {
            if (c.toMap().value("label") == name)
                form->setPerson(c.toMap().value("value").toString());
        }
        form->setAmountText(amount);
        form->setReason(reason);
        QSignalSpy opened(form.get(), &NewAdvanceModel::opened);
        if (!form->submit() || !opened.wait(Wait))
            return {};
        // opened carries the address "/kasbon/<id>"; mid(8) drops the eight-character prefix and
        // leaves the id.
        const QString id = opened.first().first().toString().mid(8);
        auto owned = model<AdvanceActions>(m_owner.get());
        // Approval must come before payout; the short-circuit skips disburse when approve fails.
        if (!act(*owned, [&] { return owned->approve(id); }) || !act(*owned, [&] { return owned->disburse(id); }))
            return {};
        return id;
    }

private slots:
    void initTestCase()
    {
        // LUMORA_SERVICE_BINARY is a build-provided path; on failure the process error text
        // becomes the message.
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        m_owner = signedIn(QStringLiteral("owner@bengkel-maju.test"));
        m_budi = signedIn(QStringLiteral("budi@bengkel-maju.test"));
        m_supervisor = signedIn(QStringLiteral("supervisor@bengkel-maju.test"));
        QVERIFY(m_owner && m_budi && m_supervisor);
        // The demo's pay run settles whatever the seeded advances still owe,
        // so the cashier gets two running ones of her own: an older and a newer.
        QVERIFY(!disbursedFor(Cashier, QStringLiteral("200.000"), QStringLiteral("Biaya sekolah")).isEmpty());
        // Made after the one above, so it is the newer of the two; payAll expects it in the first
        // list row.
        QVERIFY(!disbursedFor(Cashier, QStringLiteral("400.000"), QStringLiteral("Servis motor")).isEmpty());
    }

    // budi asks, the owner approves, pays out and takes a repayment; both
    // sides then agree on the balance and the ledger.
    void employeeRequestOwnerApprovesDisbursesAndRecordsPayment()
    {
        // ---- budi asks
        auto form = model<NewAdvanceModel>(m_budi.get());
        // An employee's own form has no person chooser and shows his own balance, which is read
        // only after it has finished loading.
        QVERIFY(form->mayCreate());
        QVERIFY(!form->choosesPerson());
        QCOMPARE(form->title(), QStringLiteral("Ajukan kasbon"));
        QVERIFY(form->balanceVisible());
        QVERIFY(QTest::qWaitFor([&] { return !form->balanceLoading(); }, Wait));
        const qint64 owedBefore = qint64(form->balance());

        auto budiList = model<CashAdvancesModel>(m_budi.get());
        QVERIFY(loaded(*budiList));
        QVERIFY(!budiList->staffView());
        // Before the request, the list's outstanding total and the form's balance report the same
        // debt.
        QCOMPARE(qint64(budiList->outstandingTotal()), owedBefore);

        form->setReason(QStringLiteral("Servis motor"));
        QVERIFY(form->canSend());
        // With a reason but no amount, canSend is true, but submit still refuses locally; the
        // toast and the amount field error carry the same message.
        QVERIFY(!form->submit()); // no amount yet
        QCOMPARE(lastToast(), QStringLiteral("error:Jumlah harus angka tanpa sen, minimal 1."));
        QCOMPARE(form->errors().value("amount").toString(), QStringLiteral("Jumlah harus angka tanpa sen, minimal 1."));

        form->setAmountText(QStringLiteral("300.000"));
        // "300.000" uses dots to group thousands and reads as 300000; a valid amount clears the
        // earlier error.
        QVERIFY(form->errors().isEmpty());
        QSignalSpy opened(form.get(), &NewAdvanceModel::opened);
        QVERIFY(form->submit());
        // While the request runs the form is busy, canSend is false and a second submit is
        // refused.
        QVERIFY(form->busy());
        QVERIFY(!form->canSend());
        QVERIFY(!form->submit()); // one press at a time
        QVERIFY(opened.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Kasbon diajukan."));
        // The first argument of the first opened emission is the new advance's address.
        const QString address = opened.first().first().toString();
        QVERIFY(address.startsWith(QStringLiteral("/kasbon/")));
        const QString id = address.mid(8);
        QVERIFY(!id.isEmpty());

        // The new advance is in budi's own list (the list was invalidated).
        QVERIFY(QTest::qWaitFor([&] { return !rowWithId(rowsOf(budiList->rows()), id).isEmpty(); }, Wait));
        QVariantMap ownRow = rowWithId(rowsOf(budiList->rows()), id);
        QCOMPARE(ownRow.value("statusLabel").toString(), QStringLiteral("Diajukan"));
        QCOMPARE(ownRow.value("statusTone").toString(), QStringLiteral("neutral"));
        QVERIFY(ownRow.value("subtitle").toString().endsWith(QStringLiteral(" · Servis motor")));

        // ---- the owner decides
        auto ownerList = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*ownerList));
        QVERIFY(ownerList->staffView());
        QCOMPARE(ownerList->headerAddLabel(), QStringLiteral("Catat kasbon"));
        QVERIFY(ownerList->showsActionsColumn());
        // The staff list opens on the "pending" filter, with the new request counted among the
        // pending ones.
        QVERIFY(ownerList->pendingCount() > 0);
        QCOMPARE(ownerList->filter(), QStringLiteral("pending"));
        const QVariantMap staffRow = rowWithId(rowsOf(ownerList->rows()), id);
        QCOMPARE(staffRow.value("statusTone").toString(), QStringLiteral("warning"));
        QVERIFY(staffRow.value("canApprove").toBool());
        QVERIFY(staffRow.value("canReject").toBool());
        QVERIFY(!staffRow.value("canDisburse").toBool());
        // The remaining amount is not set before payout, so the row has no remainingShown value at
        // all.
        QVERIFY(!staffRow.value("remainingShown").isValid());
        // The confirm text is the employee's name and the amount in rupiah, for example "Budi
        // Santoso · Rp300.000".
        QCOMPARE(staffRow.value("confirmText").toString(), QStringLiteral("Budi Santoso · Rp300.000"));

        // Opening it shows the list row at once, without actions.
        auto ownerView = model<AdvanceModel>(m_owner.get());
        ownerView->setAdvanceId(id);
        // Immediately after setAdvanceId the view shows the cached list row with no buttons; the
        // employee's name is already known from that row.
        QVERIFY(ownerView->placeholder());
        QVERIFY(ownerView->barButtons().isEmpty());
        QCOMPARE(ownerView->employeeDisplayName(), QStringLiteral("Budi Santoso"));
        QVERIFY(loaded(*ownerView));
        QCOMPARE(keysOf(ownerView->barButtons()), (QStringList{"reject", "approve"}));
        QCOMPARE(keysOf(ownerView->moreActions()), QStringList{"cancel"});
        // The balance detail loads separately from the advance. It still equals owedBefore,
        // because a request is not owed until it is paid out.
        QVERIFY(QTest::qWaitFor([&] { return detail(*ownerView, "balance") != "<none>"; }, Wait));
        QCOMPARE(detail(*ownerView, "balance"), money::formatRupiah(owedBefore));

        auto owned = model<AdvanceActions>(m_owner.get());
        AdvanceActions& actions = *owned;
        QVERIFY(act(actions, [&] { return actions.approve(id); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Kasbon disetujui."));
        QVERIFY(QTest::qWaitFor([&] { return ownerView->statusLabel() == "Disetujui"; }, Wait));
        QCOMPARE(keysOf(ownerView->barButtons()), QStringList{"disburse"});

        QVERIFY(act(actions, [&] { return actions.disburse(id); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Kasbon dicairkan. Ini baru menjadi utang."));
        QVERIFY(QTest::qWaitFor([&] { return ownerView->statusLabel() == "Dicairkan"; }, Wait));
        QVERIFY(ownerView->disbursed());
        // After payout the full 300000 remains, nothing has been repaid, the balance detail row is
        // gone and the bar offers only recordPayment.
        QCOMPARE(qint64(ownerView->remainingAmount()), qint64(300'000));
        QCOMPARE(ownerView->repaidFraction(), 0.0);
        QCOMPARE(detail(*ownerView, "balance"), QStringLiteral("<none>"));
        QCOMPARE(keysOf(ownerView->barButtons()), QStringList{"recordPayment"});
        QCOMPARE(keysOf(ownerView->moreActions()), QStringList{"payAll"});
        QCOMPARE(ownerView->payAllTitle(), QStringLiteral("Pelunasan kasbon Budi Santoso"));

        // More than the balance: the service refuses and says why.
        QVERIFY(!act(actions, [&] { return actions.recordPayment(id, QStringLiteral("500.000"), {}); }));
        QCOMPARE(lastToast(), QStringLiteral("error:Jumlah tidak boleh melebihi sisa (Rp300.000)."));
        // No amount: refused before sending.
        QVERIFY(!actions.recordPayment(id, QStringLiteral("0"), {}));
        QCOMPARE(lastToast(), QStringLiteral("error:Jumlah harus angka tanpa sen, minimal 1."));

        // The note has spaces at both ends; the ledger subtitle checked below starts with "Titip
        // kasir · ", so the note is trimmed.
        QVERIFY(act(actions, [&] { return actions.recordPayment(id, QStringLiteral("100.000"), QStringLiteral(" Titip kasir ")); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Pembayaran tercatat."));
        QVERIFY(QTest::qWaitFor([&] { return ownerView->statusLabel() == "Dicicil"; }, Wait));
        QCOMPARE(qint64(ownerView->remainingAmount()), qint64(200'000));
        // Repaid fraction is 1 − remaining/amount: 1 − 200000/300000, about 0.333.
        QCOMPARE(ownerView->repaidFraction(), 1.0 - 200'000.0 / 300'000.0);
        // Ledger lines are newest first: the repayment of 100000, then the payout of 300000.
        const QStringList ledger{"−100000 Pelunasan manual", "300000 Pencairan"};
        QCOMPARE(ledgerLines(*ownerView), ledger);
        QVERIFY(ownerView->ledger().first().toMap().value("subtitle").toString().startsWith("Titip kasir · "));

        // ---- budi's side agrees
        budiList->retry();
        QVERIFY(QTest::qWaitFor([&] { return rowWithId(rowsOf(budiList->rows()), id).value("statusLabel") == "Dicicil"; }, Wait));
        ownRow = rowWithId(rowsOf(budiList->rows()), id);
        QCOMPARE(ownRow.value("statusTone").toString(), QStringLiteral("warning"));
        QVERIFY(ownRow.value("subtitle").toString().endsWith(QStringLiteral(" · sisa Rp200.000")));
        // budi's total grows by the 200000 still owed on this advance.
        QCOMPARE(qint64(budiList->outstandingTotal()), owedBefore + 200'000);

        auto budiView = model<AdvanceModel>(m_budi.get());
        budiView->setAdvanceId(id);
        QVERIFY(loaded(*budiView));
        QCOMPARE(qint64(budiView->remainingAmount()), qint64(ownerView->remainingAmount()));
        QCOMPARE(ledgerLines(*budiView), ledger);
        QCOMPARE(budiView->statusTone(), QStringLiteral("warning"));
        QVERIFY(budiView->barButtons().isEmpty()); // his own debt: nothing to press
        QVERIFY(budiView->moreActions().isEmpty());

        // The owner's figures moved by the same amount.
        ownerList->setFilter(QStringLiteral("active"));
        QVERIFY(QTest::qWaitFor([&] { return rowWithId(rowsOf(ownerList->rows()), id).value("remainingShown").toDouble() == 200'000.0; }, Wait));
        // For an active row the amount shown is the remaining 200000, not the 300000 that was paid
        // out.
        QCOMPARE(rowWithId(rowsOf(ownerList->rows()), id).value("amountShown").toDouble(), 200'000.0);
    }

    // A supervisor who may approve sees no decision on his own request, but
    // may still withdraw it.
    void supervisorOwnRequestOffersOnlyCancel()
    {
        auto list = model<CashAdvancesModel>(m_supervisor.get());
        QVERIFY(loaded(*list));
        QVERIFY(list->staffView());
        // Relies on a seeded advance with this reason, asked for by the supervisor himself.
        const QVariantMap own = rowWithReason(rowsOf(list->rows()), QStringLiteral("Perbaikan atap rumah bocor"));
        QVERIFY(!own.isEmpty());
        QVERIFY(own.value("own").toBool());
        QCOMPARE(own.value("statusTone").toString(), QStringLiteral("neutral"));
        QVERIFY(!own.value("canApprove").toBool());
        QVERIFY(!own.value("canReject").toBool());

        auto view = model<AdvanceModel>(m_supervisor.get());
        view->setAdvanceId(own.value("id").toString());
        QVERIFY(loaded(*view));
        // On his own request, cancel is the only action, and it sits alone in the bar rather than
        // in the overflow menu.
        QVERIFY(view->cancelAlone());
        QCOMPARE(keysOf(view->barButtons()), QStringList{"cancel"});
        QVERIFY(view->moreActions().isEmpty());
    }

    // The owner records for others only; his chooser has no "Diri sendiri".
    void ownerRecordsForAnEmployee()
    {
        auto form = model<NewAdvanceModel>(m_owner.get());
        // The owner's form has a person chooser and a title for recording on behalf of an
        // employee.
        QVERIFY(form->choosesPerson());
        QCOMPARE(form->title(), QStringLiteral("Catat kasbon karyawan"));
        QVERIFY(QTest::qWaitFor([&] { return !form->personChoices().isEmpty(); }, Wait));
        QString cashier;
        QStringList labels;
        for (const QVariant& c : form->personChoices()) {
            labels << c.toMap().value("label").toString();
            if (c.toMap().value("label") == Cashier)
                cashier = c.toMap().value("value").toString();
        }
        QVERIFY(!labels.contains(QStringLiteral("Diri sendiri")));
        QVERIFY(!cashier.isEmpty());
        // No balance is shown until a person is chosen.
        QVERIFY(!form->balanceVisible());

        form->setAmountText(QStringLiteral("50.000"));
        form->setReason(QStringLiteral("Beli sarung tangan"));
        // Amount and reason are set, but with no person chosen canSend is false and submit shows a
        // toast.
        QVERIFY(!form->canSend()); // nobody chosen
        QVERIFY(!form->submit());
        QCOMPARE(lastToast(), QStringLiteral("error:Pilih karyawan."));

        form->setPerson(cashier);
        QVERIFY(form->balanceVisible());
        QVERIFY(QTest::qWaitFor([&] { return !form->balanceLoading(); }, Wait));
        // The cashier owes money here because of the two advances paid out in initTestCase.
        QVERIFY(form->balance() > 0); // her two running advances
        QSignalSpy opened(form.get(), &NewAdvanceModel::opened);
        QVERIFY(form->submit());
        QVERIFY(opened.wait(Wait));

        // Rejected from the table's reason dialog; the reason shows on the advance.
        const QString id = opened.first().first().toString().mid(8);
        auto owned = model<AdvanceActions>(m_owner.get());
        AdvanceActions& actions = *owned;
        QVERIFY(!actions.reject(id, QStringLiteral(" ab "))); // too short: nothing sent
        // Surrounding spaces are trimmed: the rejection reason is shown as "Stok masih ada".
        QVERIFY(act(actions, [&] { return actions.reject(id, QStringLiteral("  Stok masih ada  ")); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Kasbon ditolak."));
        auto view = model<AdvanceModel>(m_owner.get());
        view->setAdvanceId(id);
        QVERIFY(loaded(*view));
        QCOMPARE(view->statusLabel(), QStringLiteral("Ditolak"));
        QCOMPARE(detail(*view, "rejectionReason"), QStringLiteral("Stok masih ada"));
        QVERIFY(view->barButtons().isEmpty());
        // Deciding twice: the service's message replaces the fallback.
        QVERIFY(!act(actions, [&] { return actions.approve(id); }));
        QVERIFY(lastToast().startsWith(QStringLiteral("error:")));
        QVERIFY(lastToast() != QStringLiteral("error:Gagal menyetujui kasbon."));
    }

    // Pay-all goes to the employee: the service spreads it, oldest first.
    void payAllSpreadsOverTheEmployeesAdvances()
    {
        auto list = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        list->setFilter(QStringLiteral("active"));
        list->setSearch(QStringLiteral("dewi"));
        // The search narrows the active list to the cashier's two advances from initTestCase,
        // newest first, so index 0 is the newer and index 1 the older. Rows are read without
        // waiting.
        QCOMPARE(rowsOf(list->rows()).size(), 2);
        const QVariantMap newer = rowsOf(list->rows()).at(0).toMap();
        const QVariantMap older = rowsOf(list->rows()).at(1).toMap();
        const double olderLeft = older.value("remainingAmount").toDouble();
        const double newerLeft = newer.value("remainingAmount").toDouble();

        auto owned = model<AdvanceActions>(m_owner.get());
        AdvanceActions& actions = *owned;
        // The payment is the older advance's remainder plus 50000, grouped with dots; for example,
        // a remainder of 200000 gives "250.000".
        const QString pay = money::groupDigits(Amount(olderLeft) + 50'000);
        // payAll is given the newer advance's id and the employee's id, and the service spreads
        // the amount over that employee's advances.
        QVERIFY(act(actions, [&] {
            return actions.payAll(newer.value("id").toString(), newer.value("employeeId").toString(), pay, {});
        }));
        QCOMPARE(lastToast(), QStringLiteral("success:Pembayaran tercatat."));
        // The list was invalidated: the older one is paid off, the newer one
        // took the rest.
        QVERIFY(QTest::qWaitFor([&] { return rowsOf(list->rows()).size() == 1; }, Wait));
        QCOMPARE(rowsOf(list->rows()).at(0).toMap().value("remainingAmount").toDouble(), newerLeft - 50'000);
        // Under the "paid" filter the older advance shows as "Lunas"; the rows are read straight
        // after setFilter without waiting.
        list->setFilter(QStringLiteral("paid"));
        QCOMPARE(rowWithId(rowsOf(list->rows()), older.value("id").toString()).value("statusLabel").toString(),
                 QStringLiteral("Lunas"));
    }

    // Search is case-insensitive over reason and employee name: an unmatched text gives the
    // empty-list message, and "SEKOLAH" matches "Biaya sekolah".
    void searchAndFilterEmptyTexts()
    {
        auto list = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        list->setFilter(QStringLiteral("all"));
        list->setSearch(QStringLiteral("tidak ada yang begini"));
        QVERIFY(rowsOf(list->rows()).isEmpty());
        QCOMPARE(list->emptyText(), QStringLiteral("Tidak ada kasbon yang cocok."));
        list->setSearch(QStringLiteral("SEKOLAH"));
        QVERIFY(!rowsOf(list->rows()).isEmpty());
        for (const QVariant& row : rowsOf(list->rows()))
            QVERIFY(row.toMap().value("reason").toString().contains("sekolah", Qt::CaseInsensitive)
                    || row.toMap().value("employeeDisplayName").toString().contains("sekolah", Qt::CaseInsensitive));
    }

    // A new answer reaches the list as the rows that changed; an amount that
    // is no whole rupiah fails the screen instead of showing a wrong figure.
    void listFollowsTheAnswerRowByRow()
    {
        auto list = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        list->setFilter(QStringLiteral("all"));
        QVERIFY(list->rows()->count() >= 2);
        // The same query key the list model reads, so writing to the cache under it feeds the list
        // directly.
        const QueryKey key = listQuery().key;
        // The untouched answer is kept so it can be restored at the end.
        const QJsonObject answer = m_owner->cache()->data(key).toObject();
        // Builds a copy of the answer with one field of one advance replaced; the original answer
        // stays unchanged.
        const auto withAdvance = [&](int index, const char* field, const QJsonValue& value) {
            QJsonObject changed = answer;
            QJsonArray advances = changed.value("advances").toArray();
            QJsonObject advance = advances.at(index).toObject();
            advance.insert(QLatin1String(field), value);
            advances.replace(index, advance);
            changed.insert("advances", advances);
            return changed;
        };
        const QString firstId = answer.value("advances").toArray().at(0).toObject().value("id").toString();
        // The list may order or filter rows differently from the answer, so the shown index of the
        // answer's first advance is looked up.
        const int shownAt = [&] {
            for (int i = 0; i < list->rows()->count(); ++i) {
                if (list->rows()->get(i).value("id") == firstId)
                    return i;
            }
            return -1;
        }();
        QVERIFY(shownAt >= 0);

        // Spies are attached before setData; the checks right after it show that the list updates
        // synchronously from the cache.
        QSignalSpy changed(list->rows(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(list->rows(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(list->rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list->rows(), &QAbstractItemModel::rowsInserted);
        // Changing one reason yields exactly one dataChanged at that row, with no reset, insert or
        // remove.
        m_owner->cache()->setData(key, withAdvance(0, "reason", QStringLiteral("Alasan yang diganti")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), shownAt);
        QCOMPARE(list->rows()->get(shownAt).value("reason").toString(), QStringLiteral("Alasan yang diganti"));
        QCOMPARE(reset.count() + removed.count() + inserted.count(), 0);

        // 1500.5 is no whole rupiah, so the list fails and empties rather than showing a wrong
        // figure.
        m_owner->cache()->setData(key, withAdvance(0, "requestedAmount", 1500.5));
        QVERIFY(list->failed());
        QCOMPARE(list->rows()->count(), 0);

        // Writing back the original answer clears the failure and shows the same advance at the
        // same index.
        m_owner->cache()->setData(key, answer);
        QVERIFY(!list->failed());
        QCOMPARE(list->rows()->get(shownAt).value("id").toString(), firstId);
    }

    // The detail reads every amount it shows by the money rules: one that is
    // no whole rupiah fails the screen, and the true answer brings it back.
    void advanceWithAFaultyAmountFails_data()
    {
        // The same faulty amount, 2500.5, is put into one of three places, one place per row of
        // data.
        QTest::addColumn<QString>("field");
        QTest::newRow("requested amount") << QStringLiteral("requestedAmount");
        QTest::newRow("remaining amount") << QStringLiteral("remainingAmount");
        QTest::newRow("ledger entry") << QStringLiteral("ledger");
    }

    void advanceWithAFaultyAmountFails()
    {
        QFETCH(QString, field);
        auto list = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        list->setFilter(QStringLiteral("all"));
        // Relies on a seeded advance with this reason; its requested amount is 500000, as checked
        // at the end.
        const QString id = rowWithReason(rowsOf(list->rows()), QStringLiteral("Biaya pindahan kontrakan"))
                               .value("id")
                               .toString();
        QVERIFY(!id.isEmpty());

        auto view = model<AdvanceModel>(m_owner.get());
        view->setAdvanceId(id);
        QVERIFY(loaded(*view));
        const QueryKey key = advanceQuery(id).key;
        const QJsonObject answer = m_owner->cache()->data(key).toObject();
        QJsonObject advance = answer.value("advance").toObject();
        // At least two ledger entries are needed, so that index 1 exists.
        QVERIFY(advance.value("ledger").toArray().size() >= 2);
        if (field == u"ledger") {
            QJsonArray ledger = advance.value("ledger").toArray();
            QJsonObject entry = ledger.at(1).toObject();
            entry.insert("amount", 2500.5);
            ledger.replace(1, entry);
            advance.insert("ledger", ledger);
        } else {
            // The two top-level amount fields are replaced directly on the advance.
            advance.insert(field, 2500.5);
        }
        QJsonObject faulty = answer;
        faulty.insert("advance", advance);

        // One bad amount fails the whole detail: there is no advance and the ledger is empty.
        m_owner->cache()->setData(key, faulty);
        QVERIFY(view->failed());
        QVERIFY(!view->hasAdvance());
        QVERIFY(view->ledger().isEmpty());

        m_owner->cache()->setData(key, answer);
        QVERIFY(!view->failed());
        QVERIFY(view->hasAdvance());
        QCOMPARE(qint64(view->requestedAmount()), qint64(500000));
    }

    void unknownAdvanceIsNotFound()
    {
        auto view = model<AdvanceModel>(m_budi.get());
        // An id the service does not know: the view is loading at first, then fails with notFound
        // and its own message.
        view->setAdvanceId(QStringLiteral("tidak-ada"));
        QVERIFY(view->loading());
        QVERIFY(QTest::qWaitFor([&] { return view->failed(); }, Wait));
        QVERIFY(view->notFound());
        QCOMPARE(view->errorText(), QStringLiteral("Kasbon tidak ditemukan."));
        QVERIFY(!view->hasAdvance());
    }

    // One guard per screen: a second action waits for the first.
    void oneActionAtATime()
    {
        auto list = model<CashAdvancesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        list->setFilter(QStringLiteral("pending"));
        QString requested;
        // Takes the last pending row the owner may approve.
        for (const QVariant& row : rowsOf(list->rows())) {
            if (row.toMap().value("canApprove").toBool())
                requested = row.toMap().value("id").toString();
        }
        QVERIFY(!requested.isEmpty());
        auto owned = model<AdvanceActions>(m_owner.get());
        AdvanceActions& actions = *owned;
        QSignalSpy ok(&actions, &AdvanceActions::succeeded);
        // While approve runs, the shared guard reports busy with running "approve", and a reject
        // on the same advance is refused at once.
        QVERIFY(actions.approve(requested));
        QVERIFY(actions.busy());
        QCOMPARE(actions.running(), QStringLiteral("approve"));
        QVERIFY(!actions.reject(requested, QStringLiteral("Tidak jadi")));
        QVERIFY(ok.wait(Wait));
        QVERIFY(!actions.busy());
        // Only the approve succeeded; the refused reject sent nothing.
        QCOMPARE(ok.count(), 1);
    }
};

// A test main without a GUI application, since only the models are driven here.
QTEST_GUILESS_MAIN(TestCashAdvanceScreens)
#include "tst_cash_advance_screens.moc"
