// The till's screen models against lumora-service over real HTTP, the
// cashier and the owner each signed in with their own client: what the
// cashier records, edits and voids moves the list's summary exactly as the
// service counts it, and input the client refuses reaches neither the
// service nor the figures.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "features/transactions/new_transaction_model.h"
#include "features/transactions/transaction_actions.h"
#include "features/transactions/transaction_model.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "features/transactions/transactions_model.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/common/dates.h"
#include "ui/shell/toasts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::transactions;

namespace {

// Runs the transaction screen models over HTTP against a started service, with two signed-in
// clients: a cashier and an owner. Every model is built through the model helper, which sets
// ClientCore's shared instance to the chosen client just before constructing the model. Waiting
// helpers poll model or cache state for up to Wait milliseconds (twenty seconds). act turns an
// asynchronous edit or void into a success flag, and record creates a transaction through the form
// and returns its id. figures and withNonCash render summaries as comparable strings, and
// lastToast reads the newest entry of the shared toast model.
constexpr int Wait = 20000;

// Returns kind and text of the newest toast joined as kind:text, or an empty string when none
// exists. The toast model is shared across all slots, so checks look only at its latest entry.
QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':'
           + toasts->data(last, shell::Toasts::TextRole).toString();
}

// Searches linearly by id. An absent id gives an empty map, which some checks use to prove a row
// is filtered out.
QVariantMap rowWithId(const RowListModel* rows, const QString& id)
{
    for (int i = 0; i < rows->count(); ++i) {
        if (rows->get(i).value("id").toString() == id)
            return rows->get(i);
    }
    return {};
}

// Collects the label of each detail line in display order, so a check can read the last ones.
QStringList detailLabels(const TransactionModel& detail)
{
    QStringList labels;
    for (const QVariant& line : detail.details())
        labels << line.toMap().value("label").toString();
    return labels;
}

// The figures a summary shows, as one comparable line.
QString figures(const TransactionsModel& list)
{
    // Totals are cast to qint64 so each one prints as a whole number through the integer arg
    // overload.
    return QStringLiteral("%1 total=%2 cash=%3 nonCash=%4 deposit=%5")
        .arg(list.countText())
        .arg(qint64(list.total()))
        .arg(qint64(list.cashTotal()))
        .arg(qint64(list.nonCashTotal()))
        .arg(qint64(list.depositTotal()));
}

// Predicts the figures after a change that adds only non-cash: count plus countDelta, total and
// non-cash each plus nonCashDelta, cash and deposit unchanged. The count and the word are written
// out by hand to match figures' countText. For example, 4 rows with 200,000 non-cash and one
// record of 75,000 predict 5 rows and 275,000.
QString withNonCash(const TransactionsModel& list, int countDelta, qint64 nonCashDelta)
{
    return QStringLiteral("%1 tercatat total=%2 cash=%3 nonCash=%4 deposit=%5")
        .arg(list.count() + countDelta)
        .arg(qint64(list.total()) + nonCashDelta)
        .arg(qint64(list.cashTotal()))
        .arg(qint64(list.nonCashTotal()) + nonCashDelta)
        .arg(qint64(list.depositTotal()));
}

} // namespace

class TestTransactionsScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Both clients sign in once for the whole test and are kept across slots. Each model talks
    // through one of them.
    std::unique_ptr<ClientCore> m_kasir;
    std::unique_ptr<ClientCore> m_owner;

    // setInstance changes global state, so every call names its core explicitly to avoid
    // inheriting whichever client was set last.
    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    // Fails after Wait if the list never becomes both ready and filled.
    static bool loaded(const TransactionsModel& list)
    {
        return QTest::qWaitFor([&] { return list.ready() && list.hasData(); }, Wait);
    }

    // The today list of this client holds the service's latest answer (a
    // cached one may be stale while its refetch runs).
    static bool settled(ClientCore* core)
    {
        // The key is derived from today in the organisation's zone, so it equals the key
        // rangeQuery gives the today period. All three cache flags must hold at the same moment.
        const DateRange today =
            periodRange(Period::Today, dates::todayInZone(core->session()->organizationTimeZone()));
        const QueryKey key = rangeQuery(today.from, today.to).key;
        return QTest::qWaitFor([&] {
            const QueryCache::State state = core->cache()->state(key);
            return state.hasData && !state.fetching && !state.stale;
        }, Wait);
    }

    // A placeholder is excluded, so the checks that follow read a fetched transaction.
    static bool loaded(const TransactionModel& detail)
    {
        return QTest::qWaitFor([&] { return detail.hasTransaction() && !detail.placeholder(); }, Wait);
    }

    // Runs one change and waits until it settled; true when it succeeded.
    template<typename Start>
    static bool act(TransactionActions& actions, Start start)
    {
        // The spies are attached before start, so a signal emitted synchronously inside start is
        // still counted. A start that returns false means nothing was sent. Success needs exactly
        // one succeeded signal.
        QSignalSpy ok(&actions, &TransactionActions::succeeded);
        QSignalSpy failed(&actions, &TransactionActions::failed);
        if (!start())
            return false;
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, Wait))
            return false;
        return ok.count() == 1;
    }

    // Records one transaction from the till's card form; its id.
    QString record(const QString& paymentType, const QString& amount, const QString& note)
    {
        // A fresh form is built on each call. The created signal's first argument ends in the id,
        // so the part after the last slash is returned. A refused submit, or no signal within
        // Wait, returns an empty id, which callers check.
        auto form = model<NewTransactionModel>(m_kasir.get());
        form->setStays(true);
        form->setPaymentType(paymentType);
        form->setAmountText(amount);
        form->setNote(note);
        QSignalSpy created(form.get(), &NewTransactionModel::created);
        if (!form->submit() || !created.wait(Wait))
            return {};
        return created.first().first().toString().section(u'/', -1);
    }

private slots:
    void initTestCase()
    {
        // One service process serves both clients. A null client fails the test here, before any
        // scenario slot runs.
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        m_kasir = signedInClient(m_service, QStringLiteral("kasir@bengkel-maju.test"), Wait);
        m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"), Wait);
        QVERIFY(m_kasir && m_owner);
    }

    // The cashier records, edits and voids; her list and the owner's follow
    // the service's summary, and the voided row stays, muted, out of it.
    void summaryFollowsRecordEditAndVoid()
    {
        auto list = model<TransactionsModel>(m_kasir.get());
        // The cashier's list uses the kasir layout with no group labels for today. The figures are
        // captured only after the cache has settled, and the expected strings after the record and
        // the edit are computed from them up front.
        QCOMPARE(list->layoutKind(), QStringLiteral("kasir"));
        QVERIFY(loaded(*list) && settled(m_kasir.get()));
        QVERIFY(!list->showsGroupLabels());
        const QString before = figures(*list);
        const QString afterRecord = withNonCash(*list, 1, 75000);
        const QString afterEdit = withNonCash(*list, 1, 80000);

        // ---- recorded from the card: the form empties itself and stays
        auto form = model<NewTransactionModel>(m_kasir.get());
        form->setStays(true);
        QVERIFY(!form->canSave());
        form->setPaymentType(QStringLiteral("non_cash"));
        form->setAmountText(QStringLiteral("75.000"));
        // The note has spaces around it and a line break inside. The row later shows it trimmed
        // with the line break kept.
        form->setNote(QStringLiteral("  Servis rem\nganti kampas  "));
        QVERIFY(form->canSave());
        QSignalSpy created(form.get(), &NewTransactionModel::created);
        QSignalSpy cleared(form.get(), &NewTransactionModel::cleared);
        QVERIFY(form->submit());
        QVERIFY(!form->submit()); // one press at a time
        QVERIFY(created.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Transaksi dicatat."));
        // After success the form returns to the cash default with empty amount and note, and emits
        // cleared once.
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(form->paymentType(), QStringLiteral("cash"));
        QVERIFY(form->amountText().isEmpty() && form->note().isEmpty());
        const QString id = created.first().first().toString().section(u'/', -1);
        QVERIFY(!id.isEmpty());

        // No retry is called. The check waits for the list to reach the predicted figures on its
        // own.
        QVERIFY(QTest::qWaitFor([&] { return figures(*list) == afterRecord; }, Wait));
        QVariantMap row = rowWithId(list->rows(), id);
        QCOMPARE(row.value("paymentLabel").toString(), QStringLiteral("Non-tunai"));
        QCOMPARE(row.value("noteCell").toString(), QStringLiteral("Servis rem\nganti kampas"));
        QCOMPARE(row.value("statusTone").toString(), QStringLiteral("success"));
        // Her own: no first name at the end of the row.
        QVERIFY(!row.value("subtitle").toString().contains(QStringLiteral("Dewi")));

        // ---- edited on the detail screen
        auto detail = model<TransactionModel>(m_kasir.get());
        detail->setTransactionId(id);
        QVERIFY(loaded(*detail));
        QVERIFY(detail->canEdit() && detail->canVoid());
        QCOMPARE(detail->editStart().value("amountText").toString(), QStringLiteral("75.000"));
        auto actions = model<TransactionActions>(m_kasir.get());
        // edit receives the whole stored transaction map along with the new values. The note loses
        // its second line, and the row's note cell follows.
        QVERIFY(act(*actions, [&] {
            return actions->edit(detail->transaction(), QStringLiteral("non_cash"), QStringLiteral("80.000"),
                                 QStringLiteral("Servis rem"));
        }));
        QCOMPARE(lastToast(), QStringLiteral("success:Transaksi disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return qint64(detail->amount()) == 80000; }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return figures(*list) == afterEdit; }, Wait));
        QCOMPARE(rowWithId(list->rows(), id).value("noteCell").toString(), QStringLiteral("Servis rem"));

        // ---- voided: out of the summary, still listed
        QVERIFY(!actions->voidTransaction(id, QStringLiteral("ab "))); // too short: nothing sent
        // A refused void leaves the actions idle, so the real void below can start.
        QVERIFY(!actions->busy());
        QVERIFY(act(*actions, [&] { return actions->voidTransaction(id, QStringLiteral("  Salah input ")); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Transaksi dibatalkan."));
        // Voiding returns the figures exactly to the captured string, so the voided row counts
        // toward neither the count nor any total.
        QVERIFY(QTest::qWaitFor([&] { return figures(*list) == before; }, Wait));
        row = rowWithId(list->rows(), id);
        QVERIFY(row.value("voided").toBool());
        QCOMPARE(row.value("statusTone").toString(), QStringLiteral("neutral"));
        QCOMPARE(row.value("noteCell").toString(), QStringLiteral("Dibatalkan · Salah input"));
        QVERIFY(QTest::qWaitFor([&] { return detail->voided(); }, Wait));
        QVERIFY(!detail->canEdit() && !detail->canVoid());
        const QStringList labels = detailLabels(*detail);
        // A voided detail ends with the reason line and then the void-time line.
        QCOMPARE(labels.mid(labels.size() - 2), QStringList({"Alasan pembatalan", "Dibatalkan"}));

        // ---- the owner sees the same: the cashier named, the void in red
        auto ownerList = model<TransactionsModel>(m_owner.get());
        // The owner's team list matches the cashier's figures and marks the void in red. Its
        // subtitle ends with the cashier's first name.
        QCOMPARE(ownerList->layoutKind(), QStringLiteral("team"));
        QVERIFY(loaded(*ownerList));
        QCOMPARE(figures(*ownerList), before);
        const QVariantMap ownerRow = rowWithId(ownerList->rows(), id);
        QCOMPARE(ownerRow.value("statusTone").toString(), QStringLiteral("danger"));
        QVERIFY(ownerRow.value("subtitle").toString().endsWith(QStringLiteral(" · Dewi")));
        // The non-cash filter hides the voided row, while the voided filter shows it.
        ownerList->setFilter(QStringLiteral("non_cash"));
        QVERIFY(rowWithId(ownerList->tableRows(), id).isEmpty());
        ownerList->setFilter(QStringLiteral("voided"));
        QVERIFY(!rowWithId(ownerList->tableRows(), id).isEmpty());
        // Search trims the text and ignores case. A search that matches nothing empties the table
        // and switches to the no-match empty text.
        ownerList->setSearch(QStringLiteral("  SERVIS REM "));
        QVERIFY(!rowWithId(ownerList->tableRows(), id).isEmpty());
        ownerList->setSearch(QStringLiteral("tidak ada yang begini"));
        QCOMPARE(ownerList->tableRows()->count(), 0);
        QCOMPARE(ownerList->emptyText(), QStringLiteral("Tidak ada transaksi yang cocok."));
    }

    // Editing or voiding what is already voided: the service's refusal
    // reaches the toast and nothing moves.
    void serviceRefusalReachesTheToast()
    {
        // A fresh transaction keeps this slot independent of the earlier ones. It is voided, then
        // edited from the map read before the void, so the client sends the edit and the service
        // refuses it.
        const QString id = record(QStringLiteral("cash"), QStringLiteral("12.000"), {});
        QVERIFY(!id.isEmpty());
        auto detail = model<TransactionModel>(m_kasir.get());
        detail->setTransactionId(id);
        QVERIFY(loaded(*detail));
        const QVariantMap stored = detail->transaction();
        auto actions = model<TransactionActions>(m_kasir.get());
        QVERIFY(act(*actions, [&] { return actions->voidTransaction(id, QStringLiteral("Pelanggan batal")); }));

        QSignalSpy failed(actions.get(), &TransactionActions::failed);
        QVERIFY(!act(*actions, [&] {
            return actions->edit(stored, QStringLiteral("cash"), QStringLiteral("13.000"), {});
        }));
        QCOMPARE(failed.count(), 1);
        // failed carries the action name and the refusal text, and the toast shows that same text
        // with the error kind.
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("edit"));
        const QString refusal = failed.first().at(1).toString();
        QVERIFY(!refusal.isEmpty());
        QCOMPARE(lastToast(), QStringLiteral("error:") + refusal);
        // The detail still shows the voided transaction at its original 12,000.
        QVERIFY(QTest::qWaitFor([&] { return detail->voided() && !detail->placeholder(); }, Wait));
        QCOMPARE(qint64(detail->amount()), 12000);
    }

    // Input the client refuses: the Indonesian message, nothing sent, the
    // summary as it was.
    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString amount = QStringLiteral("Jumlah harus angka tanpa sen, minimal 1.");
        QTest::newRow("record blank") << "create" << "" << amount;
        QTest::newRow("record zero") << "create" << "0" << amount;
        QTest::newRow("record with cents") << "create" << "50,5" << amount;
        QTest::newRow("record letters") << "create" << "abc" << amount;
        QTest::newRow("edit zero") << "edit" << "0" << amount;
        QTest::newRow("edit letters") << "edit" << "lima ribu" << amount;
    }

    void badInputIsRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // The id is static, so the deposit transaction is recorded once, on the first data row,
        // and reused by the later rows of this slot.
        static QString id;
        if (id.isEmpty())
            id = record(QStringLiteral("deposit"), QStringLiteral("40.000"), QStringLiteral("Panjar cat"));
        QVERIFY(!id.isEmpty());

        auto list = model<TransactionsModel>(m_kasir.get());
        QVERIFY(loaded(*list) && settled(m_kasir.get()));
        const QString before = figures(*list);
        QCOMPARE(qint64(rowWithId(list->rows(), id).value("amount").toDouble()), 40000);

        if (action == u"create") {
            auto form = model<NewTransactionModel>(m_kasir.get());
            form->setAmountText(amount);
            // A blank amount is not marked invalid, yet the form still cannot save. Every refused
            // path leaves busy false.
            QCOMPARE(form->amountInvalid(), !amount.isEmpty());
            QVERIFY(!form->canSave());
            QVERIFY(!form->submit());
            QVERIFY(!form->busy());
        } else {
            auto detail = model<TransactionModel>(m_kasir.get());
            detail->setTransactionId(id);
            QVERIFY(loaded(*detail));
            auto actions = model<TransactionActions>(m_kasir.get());
            QVERIFY(actions->isAmountInvalid(amount));
            QVERIFY(!actions->edit(detail->transaction(), QStringLiteral("deposit"), amount, {}));
            QVERIFY(!actions->busy());
        }
        // The refusal reaches the toast as an error even though nothing was sent.
        QCOMPARE(lastToast(), QStringLiteral("error:") + message);

        // retry forces a fresh fetch and settled waits for it, so the unchanged figures come from
        // the service and not only from the cache.
        list->retry();
        QVERIFY(settled(m_kasir.get()));
        QCOMPARE(figures(*list), before);
        QCOMPARE(qint64(rowWithId(list->rows(), id).value("amount").toDouble()), 40000);
    }

    // Another period keeps the rows shown until its answer comes; a missing
    // transaction is told apart from a failed load.
    void periodSwitchAndMissingTransaction()
    {
        QVERIFY(!record(QStringLiteral("cash"), QStringLiteral("5.000"), {}).isEmpty());
        auto list = model<TransactionsModel>(m_owner.get());
        QVERIFY(loaded(*list) && settled(m_owner.get()));
        const int todayRows = list->rows()->count();
        QVERIFY(todayRows > 0);
        // The selected label changes at once, but the rows and readiness stay on today until last
        // month's answer arrives. shownPeriodLabel names the period the current rows belong to.
        list->setPeriod(QStringLiteral("lastMonth"));
        QCOMPARE(list->periodLabel(), QStringLiteral("Bulan lalu"));
        QCOMPARE(list->shownPeriodLabel(), QStringLiteral("Hari ini"));
        QCOMPARE(list->rows()->count(), todayRows);
        QVERIFY(list->ready());
        QVERIFY(QTest::qWaitFor([&] { return list->shownPeriodLabel() == QStringLiteral("Bulan lalu"); }, Wait));
        // Last month's rows carry day-group labels, and none of them reads as today's.
        QVERIFY(list->showsGroupLabels());
        for (int i = 0; i < list->rows()->count(); ++i) {
            const QString label = list->rows()->get(i).value("groupLabel").toString();
            QVERIFY2(!label.isEmpty() && label != u"Hari ini", qPrintable(label));
        }

        auto detail = model<TransactionModel>(m_owner.get());
        // An unknown id ends in failed with notFound set and its own message, which sets it apart
        // from a load that failed for another reason.
        detail->setTransactionId(QStringLiteral("tidak-ada"));
        QVERIFY(QTest::qWaitFor([&] { return detail->failed(); }, Wait));
        QVERIFY(detail->notFound());
        QCOMPARE(detail->errorText(), QStringLiteral("Transaksi tidak ditemukan."));
    }
};

QTEST_GUILESS_MAIN(TestTransactionsScreens)
#include "tst_transactions_screens.moc"
