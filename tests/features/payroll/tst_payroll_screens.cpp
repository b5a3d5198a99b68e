// The pay screen models against lumora-service over real HTTP, each person
// with his own client: the owner sees the periods and every line, budi only
// his own, both see the same figures; a manager changes a day's wage and a
// month bonus; a paid month is frozen; the bonus rule form refuses what the
// service must never get; and the pay settings read each person's scheme.
#include "core/client_core.h"
#include "core/session.h"
#include "features/payroll/bonus_rules_model.h"
#include "features/payroll/pay_period_model.h"
#include "features/payroll/pay_settings_model.h"
#include "features/payroll/payroll_model.h"
#include "features/payroll/period_actions.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::payroll;

namespace {

// Upper bound in milliseconds for every qWaitFor and spy wait, since each step goes to the service
// over HTTP.
constexpr int Wait = 20000;

// Formats the newest toast of the shared Toasts model as "kind:text", for example "success:Bonus
// disimpan.". Returns an empty string when there is no toast, so a comparison then fails instead
// of reading a bad index. Toasts pile up across tests, so only the last row tells about the latest
// action.
QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':'
           + toasts->data(last, shell::Toasts::TextRole).toString();
}

// Linear scan that returns the first row whose role, read as a string, equals value. Returns an
// empty map when nothing matches, so callers then see isEmpty() or default values such as false
// for "hasNet".
QVariantMap rowWhere(const RowListModel* model, const char* role, const QString& value)
{
    for (int i = 0; i < model->count(); ++i) {
        const QVariantMap row = model->get(i);
        if (row.value(QLatin1String(role)).toString() == value)
            return row;
    }
    return {};
}

// Joins breakdown rows as "label=amountText" separated by "|". Two breakdowns can then be compared
// as one string, and a single row can be found with contains, as in "Bonus Kehadiran=Rp0".
QString breakdownText(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out << row.toMap().value("label").toString() + u'=' + row.toMap().value("amountText").toString();
    return out.join(u'|');
}

} // namespace

// One service process and two signed-in clients serve every test. The period ids found by the
// first test are reused by the later ones, and QtTest runs the private slots in declaration order,
// so the order of the slots matters.
class TestPayrollScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_owner;
    std::unique_ptr<ClientCore> m_budi;
    // Employee id of the second account, read from its session; it selects that employee's line in
    // the overview and in the edits.
    QString m_budiId;
    // Running period, set in managerAndEmployeeSeeTheSameLine.
    QString m_currentId;
    // A period in "Dibayar" status taken from the owner's past rows; paidMonthIsFrozen checks it.
    QString m_lastId;

    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        // The global instance is set before the model is built, so the new model works against the
        // chosen account's client.
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    static bool loaded(const shell::ScreenModel& screen)
    {
        // True once the screen has data and is no longer loading; false when Wait runs out first.
        return QTest::qWaitFor([&] { return screen.hasData() && !screen.loading(); }, Wait);
    }

    // Runs one change and waits until it settled; true when it succeeded.
    template<typename Start>
    static bool act(PeriodActions& actions, Start start)
    {
        // Both spies exist before start() runs, so a signal emitted while start() is still running
        // is counted too.
        QSignalSpy ok(&actions, &PeriodActions::succeeded);
        QSignalSpy failed(&actions, &PeriodActions::failed);
        // A false start() means the action was refused before sending, and no signal is awaited.
        if (!start())
            return false;
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, Wait))
            return false;
        // Success only when exactly one succeeded signal arrived.
        return ok.count() == 1;
    }

    // With an empty employee id the owner's model is the period overview, while the second
    // account's model still shows that account's own line. A given id asks for that person's line.
    std::unique_ptr<PayPeriodModel> period(ClientCore* core, const QString& id, const QString& employee = {})
    {
        auto screen = model<PayPeriodModel>(core);
        screen->setPeriodId(id);
        screen->setEmployeeId(employee);
        return screen;
    }

private slots:
    void initTestCase()
    {
        // The service binary path comes from a build definition; when the service does not start,
        // the suite stops with its error text.
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"), Wait);
        m_budi = signedInClient(m_service, QStringLiteral("budi@bengkel-maju.test"), Wait);
        QVERIFY(m_owner && m_budi);
        // The employee id has to be present, because every per-line check below depends on it.
        m_budiId = m_budi->session()->currentUser().employee().value("id").toString();
        QVERIFY(!m_budiId.isEmpty());
    }

    // The owner sees this month as a card and last month under "Bulan lalu";
    // budi sees his own latest pay, and both read the same figures.
    void managerAndEmployeeSeeTheSameLine()
    {
        auto ownerList = model<PayrollModel>(m_owner.get());
        QVERIFY(loaded(*ownerList));
        QVERIFY(ownerList->managerView());
        QVERIFY(ownerList->hasCurrent());
        QCOMPARE(ownerList->current().value("statusLabel").toString(), QStringLiteral("Berjalan"));
        m_currentId = ownerList->current().value("id").toString();
        // The previous month is picked out by its status label "Dibayar", not by its position in
        // the list.
        const QVariantMap paid = rowWhere(ownerList->pastRows(), "statusLabel", QStringLiteral("Dibayar"));
        QVERIFY(!paid.isEmpty());
        m_lastId = paid.value("id").toString();

        auto overview = period(m_owner.get(), m_currentId);
        QVERIFY(loaded(*overview));
        QVERIFY(overview->overview());
        QVERIFY(overview->lineCount() >= 3);
        // A running period offers at least one of the two period actions to the owner.
        QVERIFY(overview->canCancel() || overview->canMarkPaid());
        const QVariantMap budiRow = rowWhere(overview->lines(), "id", m_budiId);
        QCOMPARE(budiRow.value("name").toString(), QStringLiteral("Budi Santoso"));

        auto ownerLine = period(m_owner.get(), m_currentId, m_budiId);
        // A single line is awaited with fullLoaded rather than loaded before its days and figures
        // are read.
        QVERIFY(QTest::qWaitFor([&] { return ownerLine->fullLoaded(); }, Wait));
        QVERIFY(ownerLine->managerLine());
        QCOMPARE(ownerLine->title(), QStringLiteral("Budi Santoso"));
        QVERIFY(ownerLine->daysEditable());
        QVERIFY(ownerLine->showsMonthBonus());
        QVERIFY(!ownerLine->days().isEmpty());

        auto own = model<PayrollModel>(m_budi.get());
        QVERIFY(loaded(*own));
        QVERIFY(!own->managerView());
        QVERIFY(!own->empty());
        QCOMPARE(own->latest().value("id").toString(), m_currentId);
        // Both nets are cut to whole numbers, so the list figure and the line figure compare as
        // integers.
        QCOMPARE(qint64(own->latest().value("net").toDouble()), qint64(ownerLine->net()));
        QVERIFY(!own->latestBreakdown().isEmpty());
        // The paid month also shows up in the employee's own history, with a net.
        QVERIFY(rowWhere(own->pastRows(), "id", m_lastId).value("hasNet").toBool());

        // budi's own view of the period is his line, without a manager's tools.
        auto budiLine = period(m_budi.get(), m_currentId);
        QVERIFY(QTest::qWaitFor([&] { return budiLine->fullLoaded(); }, Wait));
        QVERIFY(!budiLine->overview());
        QVERIFY(!budiLine->managerLine());
        QCOMPARE(qint64(budiLine->net()), qint64(ownerLine->net()));
        QCOMPARE(breakdownText(budiLine->breakdown()), breakdownText(ownerLine->breakdown()));
        QVERIFY(!budiLine->daysEditable());
        QVERIFY(!budiLine->showsMonthBonus());
        QVERIFY(!budiLine->canMarkPaid());

        // Someone else's line is none of his business.
        auto other = period(m_budi.get(), m_currentId, QStringLiteral("not-his"));
        QVERIFY(loaded(*other));
        QVERIFY(other->lineMissing());
        QCOMPARE(other->lineMissingText(), QStringLiteral("Belum ada gaji."));
    }

    // A day set by hand and back, and a month bonus: each refreshes the line.
    void managerAdjustsDaysAndMonthBonus()
    {
        auto line = period(m_owner.get(), m_currentId, m_budiId);
        QVERIFY(QTest::qWaitFor([&] { return line->fullLoaded(); }, Wait));
        // The first day of the line is the one edited and then restored below.
        const QVariantMap day = line->days().first().toMap();
        auto actions = model<PeriodActions>(m_owner.get());

        // "auto" is refused for a day that is already automatic, and "custom" is refused without
        // an amount.
        QVERIFY(!actions->canSaveDay("auto", day, {})); // automatic already
        QVERIFY(!actions->canSaveDay("custom", day, {}));
        QVERIFY(act(*actions, [&] {
            // "123.456" uses the dot as a thousands separator and is stored as 123456. The note "
            // lembur " is stored trimmed.
            return actions->saveDay(m_currentId, m_budiId, "custom", day, "123.456", " lembur ");
        }));
        QCOMPARE(lastToast(), QStringLiteral("success:Gaji hari itu disimpan."));
        // Finds the edited day again by localDate on each call, because the line replaces its days
        // after each change. Returns an empty map when the day is gone.
        const auto dayNow = [&] {
            for (const QVariant& d : line->days()) {
                if (d.toMap().value("localDate") == day.value("localDate"))
                    return d.toMap();
            }
            return QVariantMap();
        };
        QVERIFY(QTest::qWaitFor([&] { return dayNow().value("custom").toBool(); }, Wait));
        QCOMPARE(qint64(dayNow().value("amount").toDouble()), qint64(123456));
        QCOMPARE(dayNow().value("note").toString(), QStringLiteral("lembur"));
        QVERIFY(breakdownText(line->breakdown()).contains(QStringLiteral("Gaji harian")));

        // Switching back to "auto" sends the current day with no amount and no note.
        QVERIFY(act(*actions, [&] { return actions->saveDay(m_currentId, m_budiId, "auto", dayNow(), {}, {}); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Kembali ke gaji otomatis."));
        QVERIFY(QTest::qWaitFor([&] { return !dayNow().value("custom").toBool(); }, Wait));

        // Letters are refused before sending; an amount is kept with its note.
        QVERIFY(!actions->saveBonus("transaction", m_currentId, m_budiId, "abc", {}));
        QCOMPARE(lastToast(), QStringLiteral("error:Besar bonus tidak valid."));
        QVERIFY(act(*actions, [&] {
            // "50.000" is read as 50000, and the note is trimmed as for days.
            return actions->saveBonus("transaction", m_currentId, m_budiId, "50.000", " target ");
        }));
        QCOMPARE(lastToast(), QStringLiteral("success:Bonus transaksi disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return line->transactionBonus().value("set").toBool(); }, Wait));
        QCOMPARE(qint64(line->transactionBonus().value("amount").toDouble()), qint64(50000));
        QCOMPARE(line->transactionBonus().value("note").toString(), QStringLiteral("target"));
        QVERIFY(act(*actions, [&] { return actions->resetBonus("transaction", m_currentId, m_budiId); }));
        QVERIFY(QTest::qWaitFor([&] { return !line->transactionBonus().value("set").toBool(); }, Wait));

        // An empty amount for the attendance bonus is accepted and stored as zero, which the
        // breakdown shows as "Rp0".
        QVERIFY(act(*actions, [&] { return actions->saveBonus("attendance", m_currentId, m_budiId, "", {}); }));
        QCOMPARE(lastToast(), QStringLiteral("success:Bonus disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return line->attendanceBonus().value("set").toBool(); }, Wait));
        QVERIFY(breakdownText(line->breakdown()).contains(QStringLiteral("Bonus Kehadiran=Rp0")));
        QVERIFY(act(*actions, [&] { return actions->resetBonus("attendance", m_currentId, m_budiId); }));
        QVERIFY(QTest::qWaitFor([&] { return !line->attendanceBonus().value("set").toBool(); }, Wait));
    }

    // Last month is paid: frozen, nothing offered, the deductions booked.
    void paidMonthIsFrozen()
    {
        auto line = period(m_owner.get(), m_lastId, m_budiId);
        QVERIFY(QTest::qWaitFor([&] { return line->fullLoaded(); }, Wait));
        // The paid line is frozen, and none of the edit, mark-paid or cancel tools are offered.
        QVERIFY(line->frozen());
        QCOMPARE(line->statusLabel(), QStringLiteral("Dibayar"));
        QVERIFY(!line->daysEditable());
        QVERIFY(!line->showsMonthBonus());
        QVERIFY(!line->canMarkPaid());
        QVERIFY(!line->canCancel());
        // Every kasbon entry of a paid month is booked; an empty list passes.
        for (const QVariant& entry : line->kasbon())
            QVERIFY(entry.toMap().value("booked").toBool());

        // A change the screen would not offer is refused by the service with its reason.
        auto actions = model<PeriodActions>(m_owner.get());
        // The cancel is sent anyway, and the service refuses it. The toast must carry the
        // service's own reason, not the generic fallback text.
        QVERIFY(!act(*actions, [&] { return actions->cancel(m_lastId); }));
        QVERIFY(lastToast().startsWith(QStringLiteral("error:")));
        QVERIFY(lastToast() != QStringLiteral("error:Gagal membatalkan periode."));
    }

    void bonusRuleForm()
    {
        auto bonus = model<BonusRulesModel>(m_owner.get());
        QVERIFY(loaded(*bonus));
        // The seeded rule is on with an amount of "200.000", and the missing caption is shown
        // before any status is toggled.
        QVERIFY(bonus->enabled());
        QCOMPARE(bonus->amountText(), QStringLiteral("200.000"));
        QVERIFY(bonus->showsMissingCaption());
        QVERIFY(bonus->employees()->count() > 0);

        // A limit of "0" is refused before sending, with the error toast shown.
        bonus->setAbsentLimitText(QStringLiteral("0"));
        QVERIFY(!bonus->save());
        QCOMPARE(lastToast(), QStringLiteral("error:Besar bonus tidak valid."));
        // The trailing space in "4 " does not stop the save; the form reads the limit back as "4".
        bonus->setAbsentLimitText(QStringLiteral("4 "));
        bonus->toggleStatus(QStringLiteral("present"), QStringLiteral("absent"));
        // After the first toggle the missing caption is gone.
        QVERIFY(!bonus->showsMissingCaption());
        bonus->toggleStatus(QStringLiteral("absent"), QStringLiteral("absent"));
        // The spy is made before save(), so the asynchronous saved signal is not missed.
        QSignalSpy saved(bonus.get(), &BonusRulesModel::saved);
        QVERIFY(bonus->save());
        QVERIFY(saved.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Aturan bonus disimpan."));
        QVERIFY(QTest::qWaitFor([&] { return bonus->absentLimitText() == QStringLiteral("4"); }, Wait));

        QSignalSpy employeeSaved(bonus.get(), &BonusRulesModel::employeeSaved);
        // A per-employee value of "0" is stored and shown as "0". Saving an empty string after it
        // clears the stored value again.
        QVERIFY(bonus->saveEmployee(m_budiId, QStringLiteral("0")));
        QVERIFY(employeeSaved.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Bonus karyawan disimpan."));
        QVERIFY(QTest::qWaitFor([&] {
            return rowWhere(bonus->employees(), "id", m_budiId).value("storedText").toString() == u"0";
        }, Wait));
        QVERIFY(bonus->saveEmployee(m_budiId, QString()));
        // wait() only counts a new emission, so the first save's signal does not satisfy this one.
        QVERIFY(employeeSaved.wait(Wait));
        QVERIFY(QTest::qWaitFor([&] {
            return rowWhere(bonus->employees(), "id", m_budiId).value("storedText").toString().isEmpty();
        }, Wait));
    }

    // Each row reads the scheme in force from the staff list itself.
    void paySettingsShowEachScheme_data()
    {
        // Each row gives a staff name, the summary of the scheme in force, and whether the scheme
        // is missing.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("missing");
        QTest::newRow("hybrid") << "Budi Santoso" << "Campuran · Rp80.000/hari" << false;
        QTest::newRow("percentage with rates") << "Sari Wulandari" << "Persentase · 2 jenis" << false;
        // The owner's row has no wage scheme, so it reads "Belum diatur" and is flagged as
        // missing.
        QTest::newRow("owner draws no wage") << "Hendra Gunawan" << "Belum diatur" << true;
    }

    void paySettingsShowEachScheme()
    {
        QFETCH(QString, name);
        QFETCH(QString, summary);
        QFETCH(bool, missing);
        // Each data row builds a fresh model. The rows arrive asynchronously, so the test waits
        // for a non-empty list before searching it.
        auto settings = model<PaySettingsModel>(m_owner.get());
        QVERIFY(settings->showsStaff());
        QVERIFY(QTest::qWaitFor([&] { return settings->staff()->count() > 0; }, Wait));
        const QVariantMap row = rowWhere(settings->staff(), "name", name);
        QCOMPARE(row.value("summary").toString(), summary);
        QCOMPARE(row.value("missing").toBool(), missing);
    }
};

// QTEST_MAIN creates the application and its event loop, which qWaitFor, the spies and the HTTP
// clients need.
QTEST_MAIN(TestPayrollScreens)
#include "tst_payroll_screens.moc"
