// The attendance screen models against lumora-service over real HTTP: the
// supervisor's review list and desk, a record's evidence, marking it checked
// and correcting it (with the form's client checks), the own-record
// restriction, and an employee's own day on the desktop.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "features/attendance/own_attendance_model.h"
#include "features/attendance/record_model.h"
#include "features/attendance/review_desk_model.h"
#include "features/attendance/review_model.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::attendance;

namespace {

constexpr int Wait = 20000;

QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':' +
           toasts->data(last, shell::Toasts::TextRole).toString();
}

QList<QVariantMap> rowsOf(const RowListModel& rows)
{
    QList<QVariantMap> list;
    for (int i = 0; i < rows.count(); ++i)
        list << rows.get(i);
    return list;
}

// The first row whose role equals value; empty when none.
QVariantMap rowWhere(const RowListModel& rows, const char* role, const QString& value)
{
    for (const QVariantMap& row : rowsOf(rows)) {
        if (row.value(QLatin1String(role)).toString() == value)
            return row;
    }
    return {};
}

bool hasRow(const RowListModel& rows, const QString& id)
{
    return !rowWhere(rows, "id", id).isEmpty();
}

QString detail(const AttendanceRecordModel& model, const QString& key)
{
    for (const QVariant& row : model.details()) {
        if (row.toMap().value("key").toString() == key)
            return row.toMap().value("value").toString();
    }
    return QStringLiteral("<none>");
}

} // namespace

class TestAttendanceScreens : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_supervisor;
    std::unique_ptr<ClientCore> m_budi;

    std::unique_ptr<ClientCore> signedIn(const QString& email)
    {
        return signedInClient(m_service, email, Wait);
    }

    template <typename Model> static std::unique_ptr<Model> model(ClientCore* core)
    {
        ClientCore::setInstance(core);
        return std::make_unique<Model>();
    }

    static bool loaded(const AttendanceRecordModel& record)
    {
        return QTest::qWaitFor([&] { return record.hasRecord() && !record.placeholder(); }, Wait);
    }

    static bool loaded(const shell::ScreenModel& screen)
    {
        return QTest::qWaitFor([&] { return screen.hasData(); }, Wait);
    }

    // A record of the review list: a late arrival with nothing but its
    // lateness to check, or one with a position flag.
    QString reviewRecord(AttendanceReviewModel& review, const QString& label)
    {
        return rowWhere(*review.rows(), "label", label).value("id").toString();
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)),
                 qPrintable(m_service.error()));
        m_supervisor = signedIn(QStringLiteral("supervisor@bengkel-maju.test"));
        m_budi = signedIn(QStringLiteral("budi@bengkel-maju.test"));
        QVERIFY(m_supervisor && m_budi);
    }

    // The supervisor checks a late arrival: it leaves the review list, and
    // the record no longer offers the button.
    void markingALateArrivalChecked()
    {
        auto review = model<AttendanceReviewModel>(m_supervisor.get());
        QVERIFY(loaded(*review));
        QVERIFY(review->rows()->count() > 0);
        QCOMPARE(review->showingLine(), QString()); // everything came in one answer
        const QString id = reviewRecord(*review, QStringLiteral("Telat"));
        QVERIFY(!id.isEmpty());
        const QVariantMap row = rowWhere(*review->rows(), "id", id);
        QCOMPARE(row.value("address").toString(),
                 QStringLiteral("/attendance/") + id + QStringLiteral("?from=review"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(row.value("time").toString())
                    .hasMatch());

        // Opened from the list, the row stands in at once, without actions.
        auto record = model<AttendanceRecordModel>(m_supervisor.get());
        record->setRecordId(id);
        QVERIFY(record->placeholder());
        QVERIFY(!record->canMarkReviewed());
        QVERIFY(!record->correctable());
        QVERIFY(loaded(*record));
        QCOMPARE(record->pillLabel(), QStringLiteral("Perlu dicek"));
        QCOMPARE(record->pillTone(), QStringLiteral("warning"));
        QVERIFY(!record->own());
        QVERIFY(record->canMarkReviewed());
        QVERIFY(record->correctable());
        QCOMPARE(detail(*record, "status"),
                 QStringLiteral("<none>")); // the correction form shows it
        QCOMPARE(detail(*record, "location"), QStringLiteral("Di dalam area cabang"));

        // Both photos are fetched from the service and shown.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QVariantList photos = record->photos();
                return photos.size() == 2 &&
                       !photos.at(0).toMap().value("source").toString().isEmpty() &&
                       !photos.at(1).toMap().value("source").toString().isEmpty();
            },
            Wait));
        QVERIFY(record->photos().at(0).toMap().value("source").toString().startsWith(
            "data:image/jpeg;base64,"));

        QSignalSpy marked(record.get(), &AttendanceRecordModel::marked);
        QVERIFY(record->markReviewed());
        QVERIFY(record->marking());
        QVERIFY(!record->markReviewed()); // one press at a time
        QVERIFY(marked.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Absen ditandai sudah dicek."));
        QVERIFY(QTest::qWaitFor([&] { return !hasRow(*review->rows(), id); }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return !record->canMarkReviewed(); }, Wait));
        QVERIFY(detail(*record, "flags").contains(QStringLiteral("Sudah dicek")));
        QCOMPARE(record->pillLabel(), QStringLiteral("Telat")); // no longer waiting: its status
    }

    // The form's own checks send nothing; a real change is stored as an
    // adjustment and the form starts again from the corrected record.
    void correctingARecord()
    {
        auto review = model<AttendanceReviewModel>(m_supervisor.get());
        QVERIFY(loaded(*review));
        const QString id = reviewRecord(*review, QStringLiteral("Di luar area cabang"));
        QVERIFY(!id.isEmpty());

        auto record = model<AttendanceRecordModel>(m_supervisor.get());
        record->setRecordId(id);
        QVERIFY(loaded(*record));
        CorrectionModel* form = record->correction();
        QVERIFY(QTest::qWaitFor([&] { return form->started() && form->statusOptions().size() > 3; },
                                Wait));
        QVERIFY(!record->zoneMissing());
        QVERIFY(!form->gpsOverrideOffered()); // the supervisor may not override GPS
        QCOMPARE(form->status(), QStringLiteral("present"));
        QCOMPARE(record->adjustments(), QVariantList());

        // Too short a reason, then nothing but a reason.
        form->setReason(QStringLiteral(" ok "));
        QVERIFY(!form->save());
        QCOMPARE(lastToast(), QStringLiteral("error:Minimal 3 huruf"));
        QCOMPARE(form->errors().value("reason").toString(), QStringLiteral("Minimal 3 huruf"));
        form->setReason(QStringLiteral("Cek CCTV bengkel"));
        QVERIFY(form->errors().isEmpty());
        QVERIFY(!form->save());
        QCOMPARE(lastToast(), QStringLiteral("error:Tidak ada perubahan."));

        // "Telat" brings the score and meal of the rule's late window.
        form->chooseStatus(QStringLiteral("late"));
        QCOMPARE(form->status(), QStringLiteral("late"));
        QVERIFY(form->scoreText() != QStringLiteral("100"));
        QSignalSpy saved(form, &CorrectionModel::saved);
        QVERIFY(form->save());
        QVERIFY(form->saving());
        QVERIFY(saved.wait(Wait));
        QCOMPARE(lastToast(), QStringLiteral("success:Koreksi tersimpan."));

        // The refreshed record: its history, and the form reset from it.
        QVERIFY(QTest::qWaitFor([&] { return record->adjustments().size() == 1; }, Wait));
        const QVariantMap adjustment = record->adjustments().first().toMap();
        QCOMPARE(adjustment.value("description").toString(),
                 QStringLiteral("Status Hadir → Telat"));
        QVERIFY(
            adjustment.value("details").toString().endsWith(QStringLiteral(" · Cek CCTV bengkel")));
        QVERIFY(QTest::qWaitFor(
            [&] { return form->reason().isEmpty() && form->status() == u"late"; }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return !hasRow(*review->rows(), id); }, Wait));
    }

    // Someone who may correct others may not correct, nor check, his own.
    void ownRecordsAreOnlyShown()
    {
        const QString ownId =
            m_supervisor->session()->currentUser().employee().value("id").toString();
        auto desk = model<ReviewDeskModel>(m_supervisor.get());
        QVERIFY(desk->teamViewOffered());
        desk->setFilter(QStringLiteral("all"));
        QVERIFY(QTest::qWaitFor([&] { return !desk->listLoading(); }, Wait));
        // The desk's filters count each list.
        const QVariantList filters = desk->filterOptions();
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters.at(0).toMap().value("label").toString(), QStringLiteral("Perlu dicek"));
        QCOMPARE(filters.at(1).toMap().value("label").toString(), QStringLiteral("Semua"));

        auto history = model<OwnAttendanceModel>(m_supervisor.get());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QVariantList sections = history->historySections();
                return !sections.isEmpty() &&
                       !sections.first().toMap().value("rows").toList().isEmpty();
            },
            Wait));
        const QString recordId = history->historySections()
                                     .first()
                                     .toMap()
                                     .value("rows")
                                     .toList()
                                     .first()
                                     .toMap()
                                     .value("id")
                                     .toString();
        auto record = model<AttendanceRecordModel>(m_supervisor.get());
        record->setRecordId(recordId);
        QVERIFY(loaded(*record));
        QVERIFY(record->own());
        QVERIFY(!ownId.isEmpty());
        QVERIFY(!record->correctable());
        QVERIFY(!record->canMarkReviewed());
        QCOMPARE(record->headingSubtitle(), QString()); // the own day heads with its weekday only
        QVERIFY(!record->correction()->save());
    }

    // An employee on the desktop: today's card says where to clock in, the
    // history is his, and another's record stays hidden.
    void employeeSeesHisOwnDay()
    {
        auto own = model<OwnAttendanceModel>(m_budi.get());
        QVERIFY(QTest::qWaitFor([&] { return !own->todayLoading(); }, Wait));
        QVERIFY(own->notices().contains(QStringLiteral("Absen GPS hanya di HP.")));
        QVERIFY(!own->actionEnabled());
        QVERIFY(own->topLine().contains(QStringLiteral("Cabang")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QVariantList sections = own->historySections();
                return !sections.isEmpty() &&
                       sections.first().toMap().value("message").toString().isEmpty();
            },
            Wait));

        auto desk = model<ReviewDeskModel>(m_budi.get());
        QVERIFY(!desk->teamViewOffered());

        auto review = model<AttendanceReviewModel>(m_supervisor.get());
        QVERIFY(loaded(*review));
        const QVariantMap other =
            rowWhere(*review->rows(), "name", QStringLiteral("Sari Wulandari"));
        QVERIFY(!other.isEmpty());
        auto record = model<AttendanceRecordModel>(m_budi.get());
        record->setRecordId(other.value("id").toString());
        QVERIFY(QTest::qWaitFor([&] { return record->failed(); }, Wait));
        QCOMPARE(record->errorText(), QStringLiteral("Catatan tidak ditemukan."));
        QVERIFY(record->notFound());
    }
};

QTEST_MAIN(TestAttendanceScreens)
#include "tst_attendance_screens.moc"
