/*
 * Table-driven checks for two text helpers. initials takes the first letters of at most the first
 * two words in upper case and falls back to "LM" for an empty or blank name. isReasonValid ignores
 * surrounding spaces and accepts three letters but not two.
 */
#include "ui/common/texts.h"

#include <QTest>

using namespace lumora::texts;

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void initialsOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << "budi santoso" << "BS";
        // Only the first two words count.
        QTest::newRow("three words") << "Siti Nur Aisyah" << "SN";
        QTest::newRow("one word") << "Andi" << "A";
        QTest::newRow("extra spaces") << "  dewi   lestari " << "DL";
        // A name with no letters gives the fallback "LM".
        QTest::newRow("empty") << "" << "LM";
        QTest::newRow("blank") << "   " << "LM";
    }
    void initialsOf()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(initials(name), expected);
    }

    void reasons_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("valid");
        QTest::newRow("three letters") << "abc" << true;
        QTest::newRow("two letters") << "ab" << false;
        // Padding is trimmed before the length is judged.
        QTest::newRow("padded two") << "  ab  " << false;
        QTest::newRow("padded three") << " abc " << true;
        QTest::newRow("empty") << "" << false;
    }
    void reasons()
    {
        QFETCH(QString, reason);
        QFETCH(bool, valid);
        QCOMPARE(isReasonValid(reason), valid);
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
