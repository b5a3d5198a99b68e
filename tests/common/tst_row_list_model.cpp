/*
 * QtTest checks for RowListModel::setRows replacing the model's rows with a new keyed list. The
 * rows helper builds rows from a short text notation, and shown reads the model back into the same
 * notation, so the final state can be compared as a string. Each update table row fixes how many
 * dataChanged, rowsInserted, rowsRemoved and rowsMoved signals one setRows must emit, with no
 * reset. QAbstractItemModelTester watches each update for inconsistent model signals.
 */
#include "ui/common/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using lumora::RowListModel;

namespace {

// Role order matters: shown reads the title at Qt::UserRole and the amount at Qt::UserRole + 1.
const QByteArrayList kRoles = {"title", "amount"};

// "a b:2 c" is three rows keyed a, b and c; "b:2" gives b the amount 2 (1
// otherwise). Every row's title is its key.
QList<RowListModel::Row> rows(const QString& text)
{
    QList<RowListModel::Row> out;
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char(':'));
        // Each row pairs its key with a map from role name to value.
        out.append({parts.at(0),
                    {{QStringLiteral("title"), parts.at(0)},
                     {QStringLiteral("amount"), parts.size() > 1 ? parts.at(1).toInt() : 1}}});
    }
    return out;
}

QString shown(const RowListModel& model)
{
    QStringList tokens;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        const int amount = model.data(index, Qt::UserRole + 1).toInt();
        const QString title = model.data(index, Qt::UserRole).toString();
        // An amount of 1 is left out, as in the rows notation, so the result can be compared
        // directly with the input text.
        tokens << (amount == 1 ? title : title + QLatin1Char(':') + QString::number(amount));
    }
    return tokens.join(QLatin1Char(' '));
}

} // namespace

// A new list reaches the view as the smallest set of announcements, and the
// view, replaying them, ends with exactly the new list.
class TestRowListModel : public QObject
{
    Q_OBJECT

private slots:
    void updates_data()
    {
        // Each count column is the number of times that signal fires during the second setRows.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");

        QTest::newRow("same rows: nothing") << "a b c" << "a b c" << 0 << 0 << 0 << 0;
        QTest::newRow("one value") << "a b c" << "a b:5 c" << 1 << 0 << 0 << 0;
        QTest::newRow("insert in the middle") << "a c" << "a b c" << 0 << 1 << 0 << 0;
        QTest::newRow("new on top") << "a b" << "x y a b" << 0 << 2 << 0 << 0;
        // b, c and d are contiguous, so they go in one removal.
        QTest::newRow("remove a run") << "a b c d e" << "a e" << 0 << 0 << 1 << 0;
        // a, c and e are separated, so each needs its own removal.
        QTest::newRow("remove apart") << "a b c d e" << "b d" << 0 << 0 << 3 << 0;
        QTest::newRow("move up") << "a b c" << "c a b" << 0 << 0 << 0 << 1;
        QTest::newRow("move and change") << "a b c" << "c:9 a b" << 1 << 0 << 0 << 1;
        // Reversing four rows takes three moves.
        QTest::newRow("reverse") << "a b c d" << "d c b a" << 0 << 0 << 0 << 3;
        // c is removed, x inserted and d moved to the top, and both d and b change value, giving
        // two dataChanged signals.
        QTest::newRow("all at once") << "a b c d" << "d:3 x a b:2" << 2 << 1 << 1 << 1;
        QTest::newRow("from empty") << "" << "a b" << 0 << 2 << 0 << 0;
        QTest::newRow("to empty") << "a b" << "" << 0 << 0 << 1 << 0;
    }
    void updates()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, changed);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);

        RowListModel model(kRoles);
        // The first list is set before the spies are attached, so only the second setRows is
        // counted.
        model.setRows(rows(before));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy rowsInserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy rowsRemoved(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy rowsMoved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &RowListModel::countChanged);

        model.setRows(rows(after));

        QCOMPARE(shown(model), after);
        QCOMPARE(dataChanged.size(), changed);
        QCOMPARE(rowsInserted.size(), inserted);
        QCOMPARE(rowsRemoved.size(), removed);
        QCOMPARE(rowsMoved.size(), moved);
        QCOMPARE(reset.size(), 0);
        // countChanged fires once exactly when the row count differs, and not at all otherwise.
        QCOMPARE(count.size(), rows(before).size() == rows(after).size() ? 0 : 1);
    }

    // A changed value is announced for that row and that role only.
    void changeNamesRowAndRole()
    {
        RowListModel model(kRoles);
        model.setRows(rows(QStringLiteral("a b c")));
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        model.setRows(rows(QStringLiteral("a b:7 c")));
        QCOMPARE(dataChanged.size(), 1);
        const QList<QVariant> args = dataChanged.first();
        // Both the top-left and bottom-right index are row 1, so no other row is included.
        QCOMPARE(args.at(0).toModelIndex().row(), 1);
        QCOMPARE(args.at(1).toModelIndex().row(), 1);
        // Only the amount role, Qt::UserRole + 1, is listed.
        QCOMPARE(args.at(2).value<QList<int>>(), QList<int>{Qt::UserRole + 1});
        // get returns the row as a map keyed by role name.
        QCOMPARE(model.get(1).value(QStringLiteral("amount")).toInt(), 7);
    }

    // Rows that cannot be told apart are shown whole rather than mismatched.
    void duplicateKeysReset()
    {
        RowListModel model(kRoles);
        model.setRows(rows(QStringLiteral("a b")));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Key a appears twice, which gives a single modelReset instead of row-level signals.
        model.setRows(rows(QStringLiteral("a a:2 b")));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(shown(model), QStringLiteral("a a:2 b"));
    }
};

QTEST_GUILESS_MAIN(TestRowListModel)
#include "tst_row_list_model.moc"
