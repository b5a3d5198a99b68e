// The jobs' screen models against lumora-service over real HTTP with the
// demo organization: the chips and their count follow the service's lists,
// a job shown from a cached row allows nothing until it has loaded, a
// decision moves the job between chips, an edit sent with an old version is
// refused and changes nothing, and a split that does not add up to 100 never
// reaches the service while one that does comes back with shares that add up.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "features/jobs/job_actions.h"
#include "features/jobs/job_model.h"
#include "features/jobs/jobs_model.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/new_job_model.h"
#include "features/jobs/new_job_rules.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::jobs;

namespace {

constexpr int Wait = 20000;

QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::TextRole).toString();
}

QStringList rowIds(const RowListModel* rows)
{
    QStringList ids;
    for (int i = 0; i < rows->count(); ++i)
        ids << rows->get(i).value("id").toString();
    return ids;
}

int chipCount(const JobsModel& list, const QString& chip)
{
    for (const QVariant& value : list.chips()) {
        const QVariantMap map = value.toMap();
        if (map.value("value") == chip)
            return map.value("count", -1).toInt();
    }
    return -1;
}

QStringList keysOf(const QVariantList& actions)
{
    QStringList keys;
    for (const QVariant& action : actions)
        keys << action.toMap().value("key").toString();
    return keys;
}

} // namespace

class TestJobsScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_owner;

    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    // The list shows the service's latest answer for its chip.
    static bool settled(ClientCore* core, const JobsModel& list)
    {
        const QueryKey key = listQuery(list.filter()).key;
        return QTest::qWaitFor([&] {
            const QueryCache::State state = core->cache()->state(key);
            return list.ready() && state.hasData && !state.fetching && !state.stale;
        }, Wait);
    }

    static bool loaded(const JobModel& detail)
    {
        return QTest::qWaitFor([&] { return detail.hasJob() && !detail.placeholder(); }, Wait);
    }

    template<typename Start>
    static bool act(JobActions& actions, Start start)
    {
        QSignalSpy ok(&actions, &JobActions::succeeded);
        QSignalSpy failed(&actions, &JobActions::failed);
        if (!start())
            return false;
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, Wait))
            return false;
        return ok.count() == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"), Wait);
        QVERIFY(m_owner);
    }

    // Staff open on "Menunggu kasir"; its count is the waiting list's size.
    // A job opened from that list stands in with no action until it loads;
    // accepting it moves it to "Disetujui".
    void decisionMovesTheJobBetweenChips()
    {
        auto list = model<JobsModel>(m_owner.get());
        QVERIFY(list->staffView());
        QCOMPARE(list->filter(), QStringLiteral("in_progress"));
        QVERIFY(settled(m_owner.get(), *list));
        const QStringList waiting = rowIds(list->rows());
        QVERIFY2(!waiting.isEmpty(), "the demo has jobs waiting for the cashier");
        QVERIFY(QTest::qWaitFor([&] { return chipCount(*list, "in_progress") == waiting.size(); }, Wait));

        auto detail = model<JobModel>(m_owner.get());
        detail->setJobId(waiting.first());
        QVERIFY(detail->placeholder());
        QVERIFY(detail->showsLockedLine());
        QVERIFY(detail->barButtons().isEmpty() && detail->moreActions().isEmpty());
        QVERIFY(loaded(*detail));
        QVERIFY(!detail->showsLockedLine());
        QCOMPARE(keysOf(detail->barButtons()), (QStringList{"reject", "accept"}));

        auto actions = model<JobActions>(m_owner.get());
        QVERIFY(act(*actions, [&] { return actions->accept(detail->jobId()); }));
        QCOMPARE(lastToast(), QStringLiteral("Pekerjaan disetujui."));
        QVERIFY(QTest::qWaitFor([&] { return detail->statusLabel() == u"Disetujui"; }, Wait));
        QVERIFY(settled(m_owner.get(), *list));
        QVERIFY(!rowIds(list->rows()).contains(detail->jobId()));
        QCOMPARE(chipCount(*list, "in_progress"), waiting.size() - 1);

        // While the next chip loads, the rows shown stay.
        const int before = list->rows()->count();
        list->setFilter(QStringLiteral("accepted"));
        QCOMPARE(list->rows()->count(), before);
        QVERIFY(settled(m_owner.get(), *list));
        QVERIFY(rowIds(list->rows()).contains(detail->jobId()));
        QCOMPARE(keysOf(detail->barButtons()), QStringList{"complete"});
    }

    // Two edits from the same version: the second is refused by the service
    // and the job keeps the first.
    void editWithAnOldVersionIsRefused()
    {
        auto list = model<JobsModel>(m_owner.get());
        QVERIFY(settled(m_owner.get(), *list));
        QVERIFY(list->rows()->count() > 0);
        auto detail = model<JobModel>(m_owner.get());
        detail->setJobId(list->rows()->get(0).value("id").toString());
        QVERIFY(loaded(*detail));
        const QVariantMap version = detail->job();
        const QVariantMap start = detail->editStart();

        auto actions = model<JobActions>(m_owner.get());
        QVERIFY(act(*actions, [&] {
            return actions->edit(version, "Servis karburator", start.value("amountText").toString(), "NT-1",
                                 QString(), false);
        }));
        QCOMPARE(lastToast(), QStringLiteral("Pekerjaan disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return detail->description() == u"Servis karburator"; }, Wait));

        QSignalSpy failed(actions.get(), &JobActions::failed);
        QVERIFY(!act(*actions, [&] {
            return actions->edit(version, "Servis lain", start.value("amountText").toString(), "", QString(), false);
        }));
        QCOMPARE(failed.count(), 1);
        const QString refusal = failed.first().at(1).toString();
        QVERIFY2(!refusal.isEmpty() && refusal != u"Gagal menyimpan pekerjaan.", qPrintable(refusal));
        m_owner->cache()->invalidate(jobQuery(detail->jobId()).key);
        QVERIFY(QTest::qWaitFor([&] { return !m_owner->cache()->state(jobQuery(detail->jobId()).key).fetching; },
                                Wait));
        QCOMPARE(detail->description(), QStringLiteral("Servis karburator"));
    }

    // 60 + 50 is refused before anything is sent; 50 + 50 is recorded, and
    // the shares the service computed add up to the labour charge.
    void recordedWithASplit()
    {
        auto form = model<NewJobModel>(m_owner.get());
        QVERIFY(form->forOthers());
        QVERIFY(QTest::qWaitFor([&] { return form->pickerChoices().size() >= 2; }, Wait));
        form->setDescription(QStringLiteral("Turun mesin"));
        form->setAmountText(QStringLiteral("100.001"));
        const QString first = form->pickerChoices().at(0).toMap().value("value").toString();
        const QString second = form->pickerChoices().at(1).toMap().value("value").toString();
        form->addEmployee(first);
        form->addEmployee(second);
        const QVariantList rows = form->rows();
        QCOMPARE(rows.at(0).toMap().value("percentText"), QVariant("100"));
        QCOMPARE(rows.at(1).toMap().value("percentText"), QVariant(""));
        QCOMPARE(form->totalLine(), QStringLiteral("Total 100%")); // the empty row counts for nothing
        form->setRowPercent(rows.at(0).toMap().value("key").toString(), "60");
        form->setRowPercent(rows.at(1).toMap().value("key").toString(), "50");
        QCOMPARE(form->totalLine(), QStringLiteral("Total 110%"));
        QVERIFY(form->totalWarns());

        QSignalSpy created(form.get(), &NewJobModel::created);
        QVERIFY(!form->save());
        QCOMPARE(lastToast(), allocationMessage());
        QVERIFY(!form->busy());

        form->setRowPercent(rows.at(0).toMap().value("key").toString(), "50");
        QVERIFY(!form->totalWarns());
        QVERIFY(form->save());
        QVERIFY(created.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("Pekerjaan dicatat."));

        auto detail = model<JobModel>(m_owner.get());
        detail->setJobId(created.first().first().toString());
        QVERIFY(loaded(*detail));
        QCOMPARE(detail->amount(), 100001.0);
        const QVariantList shares = detail->shares();
        QCOMPARE(shares.size(), 2);
        QStringList assignees;
        for (const QVariant& share : shares)
            assignees << share.toMap().value("id").toString();
        assignees.sort();
        QStringList expected{first, second};
        expected.sort();
        QCOMPARE(assignees, expected);
        QCOMPARE(detail->employeeShare() + detail->companyShare(), 100001.0);
        QVERIFY(detail->showsShares());
    }
};

QTEST_GUILESS_MAIN(TestJobsScreens)

#include "tst_jobs_screens.moc"
