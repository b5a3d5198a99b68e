// The organization pages' models against lumora-service with the demo data,
// signed in as the demo operator: a choice survives a filter and is what
// "Ekspor terpilih" saves, a segment change skips the organizations that
// already carry it, plan and limits reach the page, and notes are written,
// pinned first and deleted.
#include "core/client_core.h"
#include "features/console/organization_actions.h"
#include "features/console/organization_model.h"
#include "features/console/organization_notes_model.h"
#include "features/console/organizations_model.h"
#include "host/services/testing/recording_file_saver.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora;
using namespace lumora::console;

namespace {

constexpr int Wait = 20000;
const QString Operator = QStringLiteral("operator@lumora.test");

// Collects every toast text still in the shared list, so a check passes wherever the expected
// toast sits among toasts left by earlier actions.
QStringList toastTexts()
{
    QStringList texts;
    shell::Toasts* toasts = shell::Toasts::instance();
    for (int i = 0; i < toasts->count(); ++i)
        texts << toasts->data(toasts->index(i), shell::Toasts::TextRole).toString();
    return texts;
}

// Returns the id of the first loaded organization with exactly this name, or an empty string when
// none has it.
QString idNamed(const OrganizationsModel& list, const QString& name)
{
    for (const QJsonValue& org : list.organizations()) {
        if (org.toObject().value("name").toString() == name)
            return org.toObject().value("id").toString();
    }
    return {};
}

// Same lookup as idNamed, but for the organization's segment.
QString segmentOf(const OrganizationsModel& list, const QString& name)
{
    for (const QJsonValue& org : list.organizations()) {
        if (org.toObject().value("name").toString() == name)
            return org.toObject().value("segment").toString();
    }
    return {};
}

} // namespace

class TestOrganizationsScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choiceOutlivesFilterAndChangesSegment();
    void termsAndNotesReachThePage();

private:
    // One service and one operator client serve both tests, so changes made by the first test,
    // such as the segment, persist into the second.
    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_operator;
};

void TestOrganizationsScreens::initTestCase()
{
    QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
    m_operator = signedInClient(m_service, Operator, Wait);
    QVERIFY(m_operator);
}

void TestOrganizationsScreens::choiceOutlivesFilterAndChangesSegment()
{
    testing::RecordingFileSaver saver;
    // The recording saver is installed before the export and removed only after its file has been
    // checked.
    FileSaver::setShared(&saver);
    OrganizationsModel list;
    list.setCore(m_operator.get());
    QTRY_VERIFY_WITH_TIMEOUT(list.total() > 2, Wait);

    // Kopi Senja is a tester already; Bengkel Maju is not.
    const QString bengkel = idNamed(list, "Bengkel Maju");
    const QString kopi = idNamed(list, "Kopi Senja");
    QCOMPARE(segmentOf(list, "Kopi Senja"), QStringLiteral("tester"));
    // Both organizations are chosen before the search hides one of them. The selection keeps 2
    // while 1 row is shown, and the state is "all" because every shown row is chosen.
    list.toggleSelected(bengkel);
    list.toggleSelected(kopi);
    list.setSearch({{"q", "kopi"}});
    QCOMPARE(list.shownCount(), 1);
    QCOMPARE(list.selectedCount(), 2);
    QCOMPARE(list.selectionState(), QStringLiteral("all"));

    // The selected export contains the hidden organization too; two CRLF pairs fit a header and
    // two rows.
    list.exportSelected();
    QCOMPARE(saver.saved.size(), 1);
    QVERIFY(saver.saved.first().name.startsWith("usaha-terpilih-"));
    QVERIFY(saver.saved.first().bytes.contains("Bengkel Maju"));
    QVERIFY(saver.saved.first().bytes.contains("Kopi Senja"));
    QCOMPARE(saver.saved.first().bytes.count("\r\n"), 2);
    FileSaver::setShared(nullptr);

    // Busy is set as soon as the request starts. Only the organization without the tester segment
    // is sent, hence the count of 1 in the toast.
    list.changeSelectedSegment("tester");
    QVERIFY(list.segmentBusy());
    QTRY_VERIFY_WITH_TIMEOUT(toastTexts().contains("1 usaha diperbarui."), Wait);
    QVERIFY(!list.segmentBusy());
    QTRY_COMPARE_WITH_TIMEOUT(segmentOf(list, "Bengkel Maju"), QStringLiteral("tester"), Wait);

    // Now both carry it: nothing is sent.
    list.changeSelectedSegment("tester");
    QVERIFY(!list.segmentBusy());
    QVERIFY(toastTexts().contains("Semua usaha terpilih sudah memakai tanda itu."));
}

void TestOrganizationsScreens::termsAndNotesReachThePage()
{
    OrganizationsModel list;
    list.setCore(m_operator.get());
    QTRY_VERIFY_WITH_TIMEOUT(list.total() > 2, Wait);
    const QString id = idNamed(list, "Apotek Sehat Sentosa");

    OrganizationModel page;
    page.setCore(m_operator.get());
    page.setOrgId(id);
    QTRY_VERIFY_WITH_TIMEOUT(page.hasData(), Wait);
    // Values are given as form text; branchLimit is copied from the page so that it compares as
    // unchanged.
    const QVariantMap edited{{"plan", "business"}, {"subscriptionStatus", "past_due"}, {"segment", "customer"},
                             {"employeeLimit", "40"}, {"branchLimit", page.terms().value("branchLimit")}};
    const QVariantMap changes = page.changedTerms(edited);
    // plan and segment are missing from the changes, so this organization's stored plan is already
    // business and its segment already customer. employeeLimit comes back as the int 40.
    QCOMPARE(changes, (QVariantMap{{"subscriptionStatus", "past_due"}, {"employeeLimit", 40}}));

    OrganizationActions actions;
    actions.setCore(m_operator.get());
    QSignalSpy saved(&actions, &OrganizationActions::succeeded);
    QVERIFY(actions.saveTerms(id, changes));
    // A second save while the first is pending is refused with false.
    QVERIFY(!actions.saveTerms(id, changes)); // one change at a time
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(page.terms().value("employeeLimit").toString(), QStringLiteral("40"), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(page.terms().value("subscriptionStatus").toString(), QStringLiteral("past_due"), Wait);

    OrganizationNotesModel notes;
    notes.setCore(m_operator.get());
    notes.setOrgId(id);
    QTRY_VERIFY_WITH_TIMEOUT(notes.hasData(), Wait);
    const int before = notes.count();
    // Text made only of blanks cannot be saved.
    QVERIFY(!notes.canSave("   "));
    QVERIFY(notes.save("Minta tambah batas bulan depan", false));
    QTRY_COMPARE_WITH_TIMEOUT(notes.count(), before + 1, Wait);
    // Each save is followed by a wait for busy to clear before the next one.
    QTRY_VERIFY_WITH_TIMEOUT(!notes.busy(), Wait);
    QVERIFY(notes.save("Sudah ditelepon", true));
    QTRY_COMPARE_WITH_TIMEOUT(notes.count(), before + 2, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!notes.busy(), Wait);
    // Pinned first, whatever its age; the page counts it too.
    QCOMPARE(notes.notes().first().toMap().value("body").toString(), QStringLiteral("Sudah ditelepon"));
    QTRY_COMPARE_WITH_TIMEOUT(page.pinnedCount(), 1, Wait);

    // With exactly one pinned note, sitting first, the note at index 1 is unpinned; removing it
    // brings the count back to before + 1.
    const QString unpinned = notes.notes().at(1).toMap().value("id").toString();
    QVERIFY(notes.remove(unpinned));
    QTRY_COMPARE_WITH_TIMEOUT(notes.count(), before + 1, Wait);
    QVERIFY(toastTexts().contains("Catatan dihapus."));
}

QTEST_MAIN(TestOrganizationsScreens)
#include "tst_organizations_screens.moc"
