/*
 * Checks the notification rules as tables against one fixed local noon. It covers which day group
 * a creation instant falls in, the relative-time text for a given age, which links the app
 * follows, and how a service answer is grouped into labelled rows. Each data function feeds its
 * test row by row through QFETCH. Instants are built in local time but passed as UTC strings, so
 * the rules under test must turn them back into local days.
 */
#include "features/notifications/notification_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora::notifications;

namespace {

// Noon on 10 March 2026 in the device's zone: local days are what grouping reads.
QDateTime noon()
{
    // Noon keeps the reference instant twelve hours from either midnight, so the day-edge rows
    // test a boundary of the created instant and not of the reference.
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
}

QString instant(const QDateTime& local)
{
    // This produces an ISO text with milliseconds and a Z suffix. Converting to UTC first means
    // the device's offset is applied here and has to be undone by the rules under test.
    return local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

} // namespace

class NotificationRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    void dayGroups_data();
    void dayGroups();
    void relativeTimes_data();
    void relativeTimes();
    void links_data();
    void links();
    void groupsKeepOrderAndSkipEmpty();
};

void NotificationRulesTest::dayGroups_data()
{
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QString>("group");
    const QDateTime now = noon();
    // Midnight is the first instant of today, so the "today" group must include its lower edge.
    QTest::newRow("midnight today") << instant(QDateTime(now.date(), QTime(0, 0), Qt::LocalTime)) << "Hari ini";
    QTest::newRow("23:59 yesterday")
        << instant(QDateTime(now.date().addDays(-1), QTime(23, 59), Qt::LocalTime)) << "Kemarin";
    QTest::newRow("00:00 yesterday")
        << instant(QDateTime(now.date().addDays(-1), QTime(0, 0), Qt::LocalTime)) << "Kemarin";
    // 47 hours before noon is 13:00 two local days back, so it groups as "Sebelumnya", while the
    // relative-time table still reads 47 hours as "Kemarin".
    QTest::newRow("47 hours ago") << instant(now.addSecs(-47 * 3600)) << "Sebelumnya";
    // Text that does not parse as a time falls into the oldest group instead of failing.
    QTest::newRow("unreadable") << "kemarin sore" << "Sebelumnya";
}

void NotificationRulesTest::dayGroups()
{
    QFETCH(QString, createdAt);
    QFETCH(QString, group);
    QCOMPARE(dayGroupLabel(dayGroupOf(createdAt, noon())), group);
}

void NotificationRulesTest::relativeTimes_data()
{
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<QString>("text");
    // Anything under 60 seconds reads "Baru saja". A negative age, meaning an instant in the
    // future, gets the same text.
    QTest::newRow("just now") << 59 << "Baru saja";
    QTest::newRow("in the future") << -600 << "Baru saja";
    QTest::newRow("one minute") << 60 << "1 mnt lalu";
    QTest::newRow("59 minutes") << 59 * 60 + 59 << "59 mnt lalu";
    QTest::newRow("one hour") << 3600 << "1 jam lalu";
    // 23*3600+3599 is one second short of a day, the last age still shown in hours. Minutes and
    // hours are both rounded down: 59 min 59 s reads "59 mnt lalu".
    QTest::newRow("23 hours") << 23 * 3600 + 3599 << "23 jam lalu";
    QTest::newRow("24 hours") << 24 * 3600 << "Kemarin";
    QTest::newRow("47 hours") << 47 * 3600 << "Kemarin";
    // From 48 hours on, the text becomes a short day-and-month label instead of a relative phrase.
    QTest::newRow("48 hours") << 48 * 3600 << "8 Mar";
}

void NotificationRulesTest::relativeTimes()
{
    QFETCH(int, secondsAgo);
    QFETCH(QString, text);
    QCOMPARE(relativeTime(instant(noon().addSecs(-secondsAgo)), noon()), text);
    // An unreadable instant gives an empty string, not a guess.
    QCOMPARE(relativeTime(QStringLiteral("bukan waktu"), noon()), QString());
}

void NotificationRulesTest::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("followed");
    // Only a path starting with one slash is followed. A double slash, a backslash after the
    // slash, a scheme, a relative path and an empty link are all refused.
    QTest::newRow("in-app path") << "/kasbon/abc" << true;
    QTest::newRow("two slashes") << "//contoh.id/kasbon" << false;
    QTest::newRow("backslash trick") << "/\\contoh.id" << false;
    QTest::newRow("scheme") << "https://contoh.id" << false;
    QTest::newRow("relative") << "kasbon/abc" << false;
    QTest::newRow("empty") << "" << false;
}

void NotificationRulesTest::links()
{
    QFETCH(QString, link);
    QFETCH(bool, followed);
    QCOMPARE(isFollowableLink(link), followed);
}

void NotificationRulesTest::groupsKeepOrderAndSkipEmpty()
{
    const QDateTime now = noon();
    // Builds one notification as the service would send it. readAt carries the creation instant
    // when read and is null when unread.
    const auto note = [](const char* id, const QDateTime& at, bool read) {
        return QJsonObject{{"id", id},
                           {"title", QString("Judul ") + id},
                           {"body", "Isi"},
                           {"link", "/kasbon"},
                           {"createdAt", instant(at)},
                           {"readAt", read ? QJsonValue(instant(at)) : QJsonValue()}};
    };
    // The answer's order stands inside a group, even when not by time.
    const QJsonArray answer{note("a", now.addSecs(-60), false), note("b", now.addDays(-5), true),
                            note("c", now.addSecs(-7200), true)};
    // "a" and "c" are today and "b" is five days back. So there are two groups, and the "Kemarin"
    // group is left out because it would be empty.
    const QVariantList groups = groupedRows(answer, now);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].toMap().value("label").toString(), QString("Hari ini"));
    const QVariantList today = groups[0].toMap().value("rows").toList();
    QCOMPARE(today.size(), 2);
    QCOMPARE(today[0].toMap().value("id").toString(), QString("a"));
    // Unread rows get ", belum dibaca" appended to their accessible title. Read rows, like "c",
    // keep the title alone.
    QCOMPARE(today[0].toMap().value("accessibleTitle").toString(), QString("Judul a, belum dibaca"));
    QCOMPARE(today[1].toMap().value("unread").toBool(), false);
    QCOMPARE(today[1].toMap().value("accessibleTitle").toString(), QString("Judul c"));
    QCOMPARE(groups[1].toMap().value("label").toString(), QString("Sebelumnya"));
}

QTEST_GUILESS_MAIN(NotificationRulesTest)
#include "tst_notifications_rules.moc"
