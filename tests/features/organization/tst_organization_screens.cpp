// The staff and branch screen models against lumora-service over real HTTP:
// the owner creates an employee with a pay scheme and job rates, edits him,
// gives him a login (which then signs in), takes it away and switches him
// back on; the team list and its filters; a branch saved in two calls whose
// second call the service refuses; a new branch archived.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "features/organization/branch_model.h"
#include "features/organization/branches_model.h"
#include "features/organization/employee_actions.h"
#include "features/organization/employee_form_model.h"
#include "features/organization/employee_model.h"
#include "features/organization/employees_model.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::organization;

namespace {

constexpr int Wait = 20000;

QStringList toasts()
{
    shell::Toasts* all = shell::Toasts::instance();
    QStringList out;
    for (int i = 0; i < all->count(); ++i) {
        const QModelIndex index = all->index(i);
        out << all->data(index, shell::Toasts::KindRole).toString() + u':'
                   + all->data(index, shell::Toasts::TextRole).toString();
    }
    return out;
}

QString lastToast()
{
    const QStringList all = toasts();
    return all.isEmpty() ? QString() : all.last();
}

QVariantMap rowNamed(const QVariantList& rows, const QString& name)
{
    for (const QVariant& row : rows) {
        if (row.toMap().value("name").toString() == name)
            return row.toMap();
    }
    return {};
}

QStringList chipValues(const EmployeesModel& team)
{
    QStringList values;
    for (const QVariant& chip : team.filterChips())
        values << chip.toMap().value("value").toString();
    return values;
}

} // namespace

// The slots share one service process and two signed-in clients, and QtTest runs them in
// declaration order, so what one slot writes to the service (a renamed branch, an archived branch,
// a new employee) is still there for the slots after it.
class TestOrganizationScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Owned here; a failed sign-in leaves it null, which initTestCase checks before any other slot
    // runs.
    std::unique_ptr<ClientCore> m_owner;
    std::unique_ptr<ClientCore> m_supervisor;

    // Each model is built with no arguments, so setInstance must come first to make the given
    // client current. The client stays current afterwards, until the next call switches it.
    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    // Needs both conditions, so a screen that has data but is still loading does not yet count as
    // loaded; gives up after Wait ms.
    static bool loaded(const shell::ScreenModel& screen)
    {
        return QTest::qWaitFor([&] { return screen.hasData() && !screen.loading(); }, Wait);
    }

    // Runs one action and waits until it settled; true when it succeeded.
    template<typename Start>
    static bool act(EmployeeActions& actions, Start start)
    {
        // Both spies exist before start() runs, so a signal emitted while start() is still running
        // is still counted.
        QSignalSpy ok(&actions, &EmployeeActions::succeeded);
        QSignalSpy failed(&actions, &EmployeeActions::failed);
        // A false start means the action was refused before anything was sent, so there is nothing
        // to wait for.
        if (!start())
            return false;
        // Settles on the first signal of either kind; a timeout counts as failure.
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, Wait))
            return false;
        // Read right after that first signal: a failure leaves ok at zero.
        return ok.count() == 1;
    }

private slots:
    void initTestCase()
    {
        // The service binary path comes from a build-time macro; if the start fails, the service's
        // own error text is the failure message.
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        // Two accounts; the supervisor's client is used only to compare which filter chips it is
        // offered.
        m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"), Wait);
        m_supervisor = signedInClient(m_service, QStringLiteral("supervisor@bengkel-maju.test"), Wait);
        QVERIFY(m_owner && m_supervisor);
    }

    void teamListFiltersAndSearch()
    {
        auto team = model<EmployeesModel>(m_owner.get());
        QVERIFY(loaded(*team));
        // loaded() does not yet cover the chips, so the test also waits for one known chip before
        // comparing the whole list.
        QVERIFY(QTest::qWaitFor([&] { return chipValues(*team).contains(QStringLiteral("present")); }, Wait));
        // Compares a QStringList, so chip order matters as well as which chips appear.
        QCOMPARE(chipValues(*team), (QStringList{"all", "present", "late", "not_yet", "review"}));
        // The disabled employee is listed with "Nonaktif" and counted in "Semua" only.
        const QVariantMap joko = rowNamed(team->rows(), QStringLiteral("Joko Prasetyo"));
        QCOMPARE(joko.value("statusLabel").toString(), QStringLiteral("Nonaktif"));
        QCOMPARE(team->filterChips().first().toMap().value("count").toInt(), team->rows().size());

        // A lowercase query is expected to leave exactly one row.
        team->setSearch(QStringLiteral("budi"));
        QCOMPARE(team->rows().size(), 1);
        team->setSearch(QStringLiteral("tidak ada orangnya"));
        QVERIFY(team->rows().isEmpty());
        // A search with no matches gets this text rather than the list's usual empty text.
        QCOMPARE(team->emptyText(), QStringLiteral("Tidak ada yang cocok."));
        // Clearing the search restores the full list before the filter checks.
        team->setSearch({});

        team->setFilter(QStringLiteral("review"));
        QVERIFY(team->reviewMode());
        // In review mode there is no first employee to preselect.
        QVERIFY(team->firstEmployeeId().isEmpty()); // the split pane shows "Pilih karyawan"
        team->applyAddressStatus(QStringLiteral("review")); // not an address filter
        QVERIFY(team->reviewMode());
        team->applyAddressStatus(QStringLiteral("not_yet"));
        // A real status filter shows up in the screen's address as a query parameter.
        QCOMPARE(team->filterAddress(), QStringLiteral("/employees?status=not_yet"));

        auto supervised = model<EmployeesModel>(m_supervisor.get());
        QVERIFY(loaded(*supervised));
        // Waits on the count of chips rather than on a value, because the supervisor's set is
        // different from the owner's: three chips, in a different order.
        QVERIFY(QTest::qWaitFor([&] { return chipValues(*supervised).size() == 3; }, Wait));
        QCOMPARE(chipValues(*supervised), (QStringList{"all", "review", "late"}));
    }

    void ownerCreatesEditsAndGivesLogin()
    {
        // ---- create with a hybrid scheme and two job rates
        auto form = model<EmployeeFormModel>(m_owner.get());
        // Defaults arrive asynchronously; once role choices are loaded, a role and a branch are
        // already picked.
        form->startCreate();
        QVERIFY(QTest::qWaitFor([&] { return !form->roleChoices().isEmpty(); }, Wait));
        QVERIFY(!form->roleId().isEmpty());
        QVERIFY(!form->branchId().isEmpty());
        QVERIFY(!form->canSave()); // no name yet
        form->setField(QStringLiteral("displayName"), QStringLiteral("Joko Susilo"));
        form->setField(QStringLiteral("compType"), QStringLiteral("hybrid"));
        form->setField(QStringLiteral("salary"), QStringLiteral("75.000"));
        // Worked through at 180: the base share of 40 comes back from the detail screen as the
        // first rate, "Umum 40%", ahead of the two job rates in the order they were added.
        form->setField(QStringLiteral("share"), QStringLiteral("40"));
        form->addRate();
        form->setRate(0, QStringLiteral("name"), QStringLiteral("Umum"));
        form->setRate(0, QStringLiteral("percent"), QStringLiteral("50"));
        // The form itself rejects the rate name, so both canSave and save are false, no request is
        // made, and rateError explains why.
        QVERIFY(!form->canSave()); // the reserved name never reaches the service
        QVERIFY(!form->save());
        QCOMPARE(form->rateError(), QStringLiteral("Nama \"Umum\" sudah dipakai untuk persen dasar."));
        // Renaming row 0 is enough to make the form valid again; the second rate is then added
        // beside it.
        form->setRate(0, QStringLiteral("name"), QStringLiteral("Servis"));
        form->addRate();
        form->setRate(1, QStringLiteral("name"), QStringLiteral("Overhaul"));
        form->setRate(1, QStringLiteral("percent"), QStringLiteral("30"));
        // The spy is set up before save(), because the saved signal carries the new address.
        QSignalSpy saved(form.get(), &EmployeeFormModel::saved);
        QVERIFY(form->save());
        // While the first save is in flight, a second press is refused.
        QVERIFY(!form->save()); // one press at a time
        QVERIFY(saved.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Karyawan ditambahkan."));
        const QString address = saved.first().first().toString();
        QVERIFY(address.startsWith(QStringLiteral("/employees/")));
        // Drops the 11 characters of "/employees/", leaving only the new employee's id.
        const QString id = address.mid(11);

        auto detail = model<EmployeeModel>(m_owner.get());
        detail->setEmployeeId(id);
        // Waits on complete() because the checks below read the scheme, rates and history
        // together.
        QVERIFY(QTest::qWaitFor([&] { return detail->complete(); }, Wait));
        // The form's compType "hybrid" is shown under this label.
        QCOMPARE(detail->schemeType(), QStringLiteral("Campuran"));
        QStringList rates;
        for (const QVariant& rate : detail->jobRates())
            rates << rate.toMap().value("name").toString() + u' ' + rate.toMap().value("share").toString();
        QCOMPARE(rates, (QStringList{"Umum 40%", "Servis 50%", "Overhaul 30%"}));
        // A new employee starts with a single scheme entry, marked as the current one.
        QCOMPARE(detail->history().size(), 1);
        QCOMPARE(detail->history().first().toMap().value("pill").toString(), QStringLiteral("Berlaku"));
        // With no login yet, the detail screen offers to create one but not to delete one.
        QVERIFY(detail->canEdit() && detail->canDisable() && detail->canCreateLogin() && !detail->canDeleteLogin());

        // ---- an edit of the name alone keeps the scheme as it is
        auto edit = model<EmployeeFormModel>(m_owner.get());
        // The edit form is filled from the loaded detail, so the share round-trips as "40".
        edit->startEditFrom(detail->detail());
        QCOMPARE(edit->share(), QStringLiteral("40"));
        edit->setField(QStringLiteral("displayName"), QStringLiteral("Joko S. Susilo"));
        QSignalSpy edited(edit.get(), &EmployeeFormModel::saved);
        QVERIFY(edit->save());
        QVERIFY(edited.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Karyawan disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return detail->name() == u"Joko S. Susilo" && detail->complete(); }, Wait));
        // Still one history entry: changing only the name does not add a scheme entry.
        QCOMPARE(detail->history().size(), 1);

        // ---- a login, which then signs in
        auto actions = model<EmployeeActions>(m_owner.get());
        // One snapshot of the record serves both createLogin attempts.
        const QVariantMap record = detail->employee();
        // The two passwords differ, so the call is refused before anything is sent and only an
        // error toast follows.
        QVERIFY(!actions->createLogin(record, QStringLiteral("joko@bengkel-maju.test"), QStringLiteral("rahasia123"),
                                      QStringLiteral("rahasia12")));
        QCOMPARE(lastToast(), QStringLiteral("error:Kata sandi tidak sama."));
        QVERIFY(act(*actions, [&] {
            return actions->createLogin(record, QStringLiteral("joko@bengkel-maju.test"), QStringLiteral("rahasia123"),
                                        QStringLiteral("rahasia123"));
        }));
        QCOMPARE(lastToast(), QStringLiteral("success:Akun masuk dibuat."));
        // The detail model is not reloaded by the test; it has to reflect the new login by itself.
        QVERIFY(QTest::qWaitFor([&] { return detail->hasLogin() && detail->canDeleteLogin(); }, Wait));

        // A third client, never made the current instance, so the models above keep talking to the
        // owner's client. It keeps its token in memory only and is destroyed when this slot ends.
        ClientCore::Config config;
        config.baseUrl = m_service.baseUrl();
        config.tokenStore.backend = TokenStore::Backend::Memory;
        ClientCore joko(config);
        joko.start();
        QSignalSpy signedIn(joko.session(), &Session::succeeded);
        QVERIFY(joko.session()->signIn(QStringLiteral("joko@bengkel-maju.test"), QStringLiteral("rahasia123")));
        QVERIFY(signedIn.wait(Wait));
        QVERIFY(QTest::qWaitFor([&] { return joko.session()->meLoaded(); }, Wait));
        // Proves the new login belongs to this employee: the signed-in user's employee id matches
        // the id from the saved address.
        QCOMPARE(joko.session()->currentUser().employee().value("id").toString(), id);

        // ---- the login goes; he stays on record, switched off
        QVERIFY(!actions->deleteLogin(id, QStringLiteral("hapus")));
        QVERIFY(act(*actions, [&] { return actions->deleteLogin(id, QStringLiteral("HAPUS")); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Akun masuk dihapus."));
        // Deleting the login also leaves the employee inactive, which is why enabling him becomes
        // possible.
        QVERIFY(QTest::qWaitFor([&] { return !detail->hasLogin() && !detail->active(); }, Wait));
        QVERIFY(detail->canEnable());
        QVERIFY(act(*actions, [&] { return actions->enable(id); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Karyawan diaktifkan."));
        QVERIFY(QTest::qWaitFor([&] { return detail->active(); }, Wait));
    }

    // The branch part saves, the service refuses the rule (two windows
    // overlap): both outcomes are told, in that order, and the typed rule
    // stays for another try.
    void branchSavesInTwoCallsSecondRefused()
    {
        auto list = model<BranchesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        // Whichever branch the list shows first; this slot renames it on the service.
        const QString id = list->firstBranchId();
        QVERIFY(!id.isEmpty());

        auto branch = model<BranchModel>(m_owner.get());
        branch->setBranchId(id);
        QVERIFY(QTest::qWaitFor([&] { return branch->hasRule(); }, Wait));
        // Nothing has been edited yet, so there is nothing to save.
        QVERIFY(!branch->canSave());
        QVERIFY(QTest::qWaitFor([&] { return !branch->previewRows().isEmpty(); }, Wait));

        branch->setBranchField(QStringLiteral("name"), QStringLiteral("Cabang Pusat Baru"));
        // addWindow returns the new window's index. Copying window 0's start into it makes the two
        // windows overlap, which the service is expected to reject.
        const int added = branch->addWindow();
        branch->setWindowField(added, QStringLiteral("start"), branch->windowField(0, QStringLiteral("start")));
        QVERIFY(branch->canSave());
        // Toasts come and go; what matters is what was said, in order.
        QStringList shown;
        shell::Toasts* all = shell::Toasts::instance();
        const QMetaObject::Connection said =
            connect(all, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
                for (int i = first; i <= last; ++i)
                    shown << all->data(all->index(i), shell::Toasts::KindRole).toString() + u':'
                                 + all->data(all->index(i), shell::Toasts::TextRole).toString();
            });
        // saveFinished carries one bool: false here, because the second call fails even though the
        // first one saved.
        QSignalSpy finished(branch.get(), &BranchModel::saveFinished);
        QVERIFY(branch->save());
        // The save is still running when save() returns.
        QVERIFY(branch->saving());
        QVERIFY(finished.wait(Wait));
        QCOMPARE(finished.first().first().toBool(), false);
        // Disconnected before the slot returns: the lambda refers to the local list and to `all`
        // by reference.
        disconnect(said);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first(), QStringLiteral("success:Cabang disimpan."));
        // "error:" is 6 characters, so a longer string means the service's refusal came with a
        // message.
        QVERIFY2(shown.last().startsWith(QStringLiteral("error:")) && shown.last().size() > 6, qPrintable(shown.last()));

        // The branch part from the first call really was applied.
        QVERIFY(QTest::qWaitFor([&] { return branch->title() == u"Cabang Pusat Baru"; }, Wait));
        // The rejected rule is still in the form, so it still differs from the stored one.
        QVERIFY(branch->canSave()); // the rule still differs
        branch->removeWindow(added);
        // Removing the added window brings the rule back to what is stored, so there is nothing
        // left to save.
        QVERIFY(QTest::qWaitFor([&] { return !branch->canSave(); }, Wait));
    }

    // Archiving makes room under the branch limit; a new branch starts
    // without a pin; restoring past the limit is the service's to refuse,
    // and its message is what the owner reads.
    void archiveMakesRoomRestoreFollowsTheLimit()
    {
        auto list = model<BranchesModel>(m_owner.get());
        QVERIFY(loaded(*list));
        QVERIFY(list->activeRows().size() >= 2);
        // The second active branch is the one archived and later restored.
        const QString eastId = list->activeRows().at(1).toMap().value("id").toString();
        const QString line = list->activeLine(); // "Cabang aktif n/limit"
        // Takes the text after the first slash, for example "Cabang aktif 2/3" gives 3. Text that
        // is not a number gives 0.
        const int limit = line.section(u'/', 1).toInt();

        auto east = model<BranchModel>(m_owner.get());
        east->setBranchId(eastId);
        QVERIFY(QTest::qWaitFor([&] { return east->hasRule(); }, Wait));
        QSignalSpy finished(east.get(), &BranchModel::saveFinished);
        QVERIFY(east->toggleArchived());
        QVERIFY(east->saving());
        // While the archive save is in flight, canSave is false.
        QVERIFY(!east->canSave());
        QVERIFY(finished.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Cabang disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return east->archived(); }, Wait));
        // Expects exactly one archived row, which assumes no branch was archived before this slot.
        QVERIFY(QTest::qWaitFor([&] { return list->archivedRows().size() == 1; }, Wait));

        QSignalSpy created(list.get(), &BranchesModel::created);
        // This name is refused without a request, so the created spy stays empty until the next
        // call.
        QVERIFY(!list->create(QStringLiteral(" X "), QStringLiteral("Asia/Makassar")));
        QVERIFY(list->create(QStringLiteral("Cabang Uji"), QStringLiteral("Asia/Makassar")));
        QVERIFY(created.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Cabang ditambahkan."));
        QVariantMap row;
        QVERIFY(QTest::qWaitFor([&] {
            row = rowNamed(list->activeRows(), QStringLiteral("Cabang Uji"));
            return !row.isEmpty();
        }, Wait));
        // Only the part of the subtitle before the first " · " is compared.
        QCOMPARE(row.value("subtitle").toString().section(QStringLiteral(" · "), 0, 0), QStringLiteral("Pin lokasi kosong"));

        // Cleared so that the restore can be awaited with the same spy.
        finished.clear();
        QVERIFY(east->toggleArchived());
        QVERIFY(finished.wait(Wait));
        // The active count after creating the new branch decides which outcome to expect. Both are
        // accepted: either a restore under the limit, or the service's refusal with its message,
        // and the branch stays archived.
        if (list->activeRows().size() < limit) {
            QCOMPARE(lastToast(), QStringLiteral("success:Cabang disimpan."));
            QVERIFY(QTest::qWaitFor([&] { return !east->archived(); }, Wait));
        } else {
            QCOMPARE(finished.first().first().toBool(), false);
            QVERIFY2(lastToast().startsWith(QStringLiteral("error:")) && lastToast().size() > 6, qPrintable(lastToast()));
            QVERIFY(east->archived());
        }
    }
};

QTEST_MAIN(TestOrganizationScreens)
#include "tst_organization_screens.moc"
