// The report and home screen models against lumora-service over real HTTP:
// the month's till report agrees with the home screen's month figure, a new
// kind keeps the report shown until it arrives, and the export keeps the
// service's PDF under the service's name.
#include "core/client_core.h"
#include "core/session.h"
#include "features/reports/month_summary_model.h"
#include "features/reports/need_action_model.h"
#include "features/reports/reports_model.h"
#include "host/services/testing/recording_file_saver.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/common/dates.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;

namespace {
// Timeout in milliseconds for every QTRY wait and signal wait below.
constexpr int Wait = 20000;
}

class TestReportsScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Two clients signed in as different roles, so the same model can be checked from each viewer.
    std::unique_ptr<ClientCore> m_owner;
    std::unique_ptr<ClientCore> m_supervisor;

    // Sets the process-wide ClientCore before constructing the model, so the model picks up the
    // intended client. Each call switches that shared instance.
    template<typename Model>
    static std::unique_ptr<Model> model(ClientCore* core)
    {
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

private slots:
    // Starts the service binary and signs in both accounts. Every later test depends on this, so a
    // failure here stops the class.
    void initTestCase()
    {
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
        m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"), Wait);
        m_supervisor = signedInClient(m_service, QStringLiteral("supervisor@bengkel-maju.test"), Wait);
        QVERIFY(m_owner && m_supervisor);
    }

    // The model opens on the transactions kind, offers twelve months with the current one first,
    // and splits payments into three parts. Its revenue text must equal the home screen's till
    // amount for the month of today in the organization's time zone.
    void tillReportAgreesWithTheHomeMonth()
    {
        auto report = model<reports::ReportsModel>(m_owner.get());
        QCOMPARE(report->kind(), QStringLiteral("transactions"));
        QTRY_VERIFY_WITH_TIMEOUT(report->ready(), Wait);
        QCOMPARE(report->shownKind(), QStringLiteral("transactions"));
        QVERIFY(!report->failed());
        QCOMPARE(report->monthOptions().size(), 12);
        QCOMPARE(report->monthOptions().first().toMap().value("value").toString(), report->month());
        QCOMPARE(report->mix().size(), 3);

        auto month = model<home::MonthSummaryModel>(m_owner.get());
        month->setDate(dates::todayInZone(m_owner->session()->organizationTimeZone()));
        QTRY_VERIFY_WITH_TIMEOUT(month->tillReady(), Wait);
        QCOMPARE(report->revenueText(), month->tillAmount());
    }

    // Changing the kind keeps the model ready and keeps the previous report shown. shownKind only
    // switches once the new kind's data has arrived.
    void anotherKindKeepsTheShownReportUntilItComes()
    {
        auto report = model<reports::ReportsModel>(m_owner.get());
        QTRY_VERIFY_WITH_TIMEOUT(report->ready() && report->shownKind() == "transactions", Wait);
        report->setKind(QStringLiteral("kasbon"));
        QVERIFY(report->ready());
        QCOMPARE(report->shownKind(), QStringLiteral("transactions"));
        QTRY_COMPARE_WITH_TIMEOUT(report->shownKind(), QStringLiteral("kasbon"), Wait);
        QCOMPARE(report->headlineLabel(), QStringLiteral("Sisa utang"));
        QVERIFY(report->hasHeadlineValue());
        QVERIFY(report->headlineValue().startsWith(QStringLiteral("Rp")));

        report->setKind(QStringLiteral("attendance"));
        QTRY_COMPARE_WITH_TIMEOUT(report->shownKind(), QStringLiteral("attendance"), Wait);
        QCOMPARE(report->headlineLabel(), QStringLiteral("Hadir"));
        QVERIFY(report->employees()->count() > 0);
    }

    // A recording saver captures what would be written to disk. While an export runs, the button
    // text changes and export is disabled.
    void exportKeepsTheServicesPdf()
    {
        testing::RecordingFileSaver saver;
        FileSaver::setShared(&saver);
        auto report = model<reports::ReportsModel>(m_owner.get());
        QVERIFY(report->canExport());
        QTRY_VERIFY_WITH_TIMEOUT(report->exportEnabled(), Wait);
        QSignalSpy exported(report.get(), &reports::ReportsModel::exported);
        report->exportPdf();
        QVERIFY(report->exporting());
        QCOMPARE(report->exportText(), QStringLiteral("Menyiapkan PDF…"));
        QVERIFY(!report->exportEnabled());
        // The second press falls while the first export runs, and the check below expects exactly
        // one exported signal.
        report->exportPdf(); // a second press while the first runs does nothing
        QVERIFY(exported.wait(Wait));
        // The shared saver is cleared before the checks on the recorded file.
        FileSaver::setShared(nullptr);
        QCOMPARE(exported.count(), 1);
        // The exported signal's second argument is the message the screen shows.
        QCOMPARE(exported.first().at(1).toString(), QStringLiteral("Laporan PDF diunduh."));
        QCOMPARE(saver.saved.size(), 1);
        QVERIFY(saver.saved.first().bytes.startsWith("%PDF-"));
        QVERIFY2(QRegularExpression(QStringLiteral("^laporan-[a-z]+-[0-9-]{10}-[0-9-]{10}\\.pdf$"))
                     .match(saver.saved.first().name)
                     .hasMatch(),
                 qPrintable(saver.saved.first().name));
        QCOMPARE(report->exportText(), QStringLiteral("Unduh PDF"));
    }

    // The owner sees kasbon before attendance review, as in the rule tests. The supervisor never
    // sees the jobs source, and when both of its sources are present, review comes first.
    void waitingWorkInTheViewersOrder()
    {
        auto owner = model<home::NeedActionModel>(m_owner.get());
        QTRY_VERIFY_WITH_TIMEOUT(!owner->waiting(), Wait);
        QStringList titles;
        for (const QVariant& item : owner->items())
            titles << item.toMap().value("title").toString();
        QVERIFY2(titles.indexOf("Kasbon menunggu") < titles.indexOf("Absen perlu dicek"), qPrintable(titles.join(',')));

        auto supervisor = model<home::NeedActionModel>(m_supervisor.get());
        QTRY_VERIFY_WITH_TIMEOUT(!supervisor->waiting(), Wait);
        QStringList own;
        for (const QVariant& item : supervisor->items())
            own << item.toMap().value("title").toString();
        QVERIFY(!own.contains("Pekerjaan belum diterima"));
        if (own.size() == 2)
            QCOMPARE(own.first(), QStringLiteral("Absen perlu dicek"));
    }
};

QTEST_MAIN(TestReportsScreens)
#include "tst_reports_screens.moc"
