/*
 * Tests the Toasts list model through its public calls: show with a map, or with a kind, text,
 * duration, action label and callback; the success and loading shortcuts; update; trigger; and
 * follow. Each test builds its own Toasts and reads rows back through data() and the model's
 * roles, mostly via the kindAt and textAt helpers. QTRY_COMPARE polls while the event loop runs,
 * so expiry needs no explicit wait.
 */
#include "ui/shell/toasts.h"

#include <QtTest>

using namespace lumora::shell;

// Stands in for a Mutation: the same two signals.
class FakeMutation : public QObject
{
    Q_OBJECT
signals:
    // Argument order differs between the two: success carries data then text, failure carries text
    // then an error map.
    void succeeded(const QVariant& data, const QString& text);
    void failed(const QString& text, const QVariantMap& error);
};

class ToastsTest : public QObject
{
    Q_OBJECT

    static QString kindAt(const Toasts& t, int row)
    {
        // Reads the row through data() with the kind role, as a view would, and converts the
        // QVariant to a string.
        return t.data(t.index(row), Toasts::KindRole).toString();
    }
    static QString textAt(const Toasts& t, int row)
    {
        return t.data(t.index(row), Toasts::TextRole).toString();
    }

private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("duration");
        QTest::newRow("success") << "success" << Toasts::DefaultDurationMs;
        QTest::newRow("warning") << "warning" << Toasts::DefaultDurationMs;
        // Error keeps its own longer duration; loading gets 0, which the row name reads as staying
        // up.
        QTest::newRow("error stays longer") << "error" << Toasts::ErrorDurationMs;
        QTest::newRow("loading stays") << "loading" << 0;
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, duration);
        Toasts toasts;
        toasts.show(QVariantMap{{"kind", kind}, {"text", "Tersimpan."}});
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(kindAt(toasts, 0), kind);
        QCOMPARE(toasts.data(toasts.index(0), Toasts::DurationRole).toInt(), duration);
    }

    void emptyTextShowsNothing()
    {
        Toasts toasts;
        // Text that is blank after trimming is refused: success returns 0 as the id and adds no
        // row.
        QCOMPARE(toasts.success(QStringLiteral("  ")), 0);
        QCOMPARE(toasts.count(), 0);
    }

    void loadingTurnsIntoOutcome()
    {
        Toasts toasts;
        const int id = toasts.loading(QStringLiteral("Memeriksa…"));
        // update rewrites the same row, so count stays 1 while kind, text and duration all change,
        // with the 0 of loading replaced by ErrorDurationMs.
        toasts.update(id, QStringLiteral("error"), QStringLiteral("Gagal."));
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(kindAt(toasts, 0), QStringLiteral("error"));
        QCOMPARE(textAt(toasts, 0), QStringLiteral("Gagal."));
        QCOMPARE(toasts.data(toasts.index(0), Toasts::DurationRole).toInt(), Toasts::ErrorDurationMs);
    }

    void expiresByItself()
    {
        Toasts toasts;
        // A 10 ms duration lets QTRY_COMPARE see the row go well inside its default timeout.
        toasts.success(QStringLiteral("Tersimpan."), 10);
        QCOMPARE(toasts.count(), 1);
        QTRY_COMPARE(toasts.count(), 0);
    }

    void oldestGiveWay()
    {
        Toasts toasts;
        // MaxShown + 2 toasts push out the two oldest, texts 0 and 1, so row 0 reads 2.
        for (int i = 0; i < Toasts::MaxShown + 2; ++i)
            toasts.success(QString::number(i));
        QCOMPARE(toasts.count(), Toasts::MaxShown);
        QCOMPARE(textAt(toasts, 0), QStringLiteral("2"));
    }

    void actionRunsOnceAndCloses()
    {
        Toasts toasts;
        int runs = 0;
        const int id = toasts.show(Toasts::Kind::Warning, QStringLiteral("Dihapus."), 0,
                                   QStringLiteral("Urungkan"), [&runs] { ++runs; });
        QCOMPARE(toasts.data(toasts.index(0), Toasts::ActionLabelRole).toString(), QStringLiteral("Urungkan"));
        toasts.trigger(id);
        // The second trigger on the same id finds the toast already closed and must not run the
        // callback again.
        toasts.trigger(id);
        QCOMPARE(runs, 1);
        QCOMPARE(toasts.count(), 0);
    }

    void actionLabelNeedsAction()
    {
        Toasts toasts;
        toasts.show(QVariantMap{{"kind", "success"}, {"text", "x"}, {"actionLabel", "Buka"}});
        // Without a callback the label is dropped, so ActionLabelRole reads empty.
        QCOMPARE(toasts.data(toasts.index(0), Toasts::ActionLabelRole).toString(), QString());
    }

    void followsMutation()
    {
        Toasts toasts;
        FakeMutation mutation;
        toasts.follow(&mutation);
        toasts.follow(&mutation); // a second follow must not double the toasts
        // Rows follow emit order, success as row 0 and failure as row 1, and the success text
        // comes from the second signal argument.
        emit mutation.succeeded(QVariant(), QStringLiteral("Kasbon diajukan."));
        emit mutation.failed(QStringLiteral("Gagal mengajukan kasbon."), {});
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(kindAt(toasts, 0), QStringLiteral("success"));
        QCOMPARE(textAt(toasts, 0), QStringLiteral("Kasbon diajukan."));
        QCOMPARE(kindAt(toasts, 1), QStringLiteral("error"));
    }
};

// No window is needed, only an event loop for the expiry timers.
QTEST_GUILESS_MAIN(ToastsTest)
#include "tst_toasts.moc"
