/*
 * Loads the shared QML components from Lumora.Common into throwaway windows and exercises them the
 * way screens and a UI driver do. The tests check object names that match visible labels, busy
 * buttons, password reveal, grouped amount entry while typing, dialog confirmation with a reason,
 * select display text, live theme switching, and the Money and Dates singletons called from QML.
 * initTestCase must run first: it moves user settings into a temp dir, registers fonts and builds
 * the single QQmlEngine that load() compiles every snippet against. Each test owns the window
 * load() returns, and the unique_ptr destroys it when the test ends.
 */
#include "core/appearance.h"
#include "lumora_qml_plugins.h"
#include "resources/resources.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The components as screens use them: the names a UI driver looks for, the
// busy and password behaviour, amount entry while typing, theme switching.
class TestComponents : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;
    // A single engine for all tests, so the import path is set once. Every load() compiles its
    // snippet against it.
    std::unique_ptr<QQmlEngine> m_engine;

    // Wraps body in a Window with the three imports, compiles it from memory under a qrc URL, and
    // returns the window only once it is exposed. On compile errors it logs them and returns null,
    // which the callers' QVERIFY(window) turns into a failure.
    std::unique_ptr<QQuickWindow> load(const QByteArray& body)
    {
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Lumora.Common\n"
                          "Window { width: 800; height: 600; visible: true\n" +
                              body + "\n}",
                          QUrl(QStringLiteral("qrc:/test/Window.qml")));
        // create() gives the caller ownership of the new object. The unique_ptr holds it until it
        // is moved into the window pointer.
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            qWarning() << component.errors();
            return {};
        }
        auto window = std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(object.release()));
        // Clicks and key presses only reach items after the window is shown and laid out, so a
        // window that never becomes exposed counts as a failure.
        if (window && !QTest::qWaitForWindowExposed(window.get()))
            return {};
        return window;
    }

    // Sends one key click per character, so input goes through the same key handling as real
    // typing instead of setting the text directly.
    static void type(QQuickWindow* window, const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    // Looks items up by objectName. The tests below find components by their visible label (a
    // button by its text, a field by its label), which is how a UI driver locates them.
    template<typename T = QQuickItem>
    static T* find(QQuickWindow* window, const QString& name)
    {
        return window->findChild<T*>(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        // Appearance stores "theme" in the user's settings: keep it in a temp dir.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // QSettings builds its storage location from the organization name together with the path
        // set above, so the stored theme ends up under the temp dir.
        QCoreApplication::setOrganizationName(QStringLiteral("lumora-tests"));
        lumora::resources::registerFonts();
        m_engine = std::make_unique<QQmlEngine>();
        // Adding qrc:/ as an import path lets the Lumora.Common import in every snippet be found
        // among the compiled-in resources.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // Every component loads on its own with its defaults, without warnings.
    void componentsLoad_data()
    {
        QTest::addColumn<QByteArray>("qml");
        for (const char* type :
             {"LmButton { text: \"Simpan\" }", "LmIconButton { label: \"Kembali\"; iconName: \"arrow-left\" }",
              "LmIcon { name: \"house\"; tone: \"success\" }", "LmTextField { label: \"Nama\" }",
              "LmTextArea { label: \"Alasan\" }",
              "LmSelect { label: \"Karyawan\"; options: [\"a\", \"b\"] }", "LmZoneSelect {}",
              "LmRadioGroup { options: [{ value: 1, label: \"Satu\" }] }", "LmCheckBox { text: \"Aktif\" }",
              "LmSegmented { options: [{ value: 1, label: \"Satu\", count: 2 }] }",
              "LmCard { title: \"Judul\"; Text { text: \"isi\" } }", "LmStatusPill { text: \"Lunas\"; tone: \"success\" }",
              "LmAvatar { name: \"Budi Santoso\" }", "LmDivider {}", "LmSectionHeader { title: \"Bagian\" }",
              "LmListRow { title: \"Baris\"; iconName: \"gear\" }", "LmDialogPanel { title: \"Judul\" }",
              "LmDialog { title: \"Judul\" }", "LmConfirmDialog { title: \"Yakin?\" }", "LmSheet { title: \"Lembar\" }",
              "LmTable { columns: [{ title: \"A\", role: \"a\" }]; rows: [{ a: \"x\" }] }",
              "LmTile { label: \"Sisa\"; amount: 1000 }", "LmSkeleton {}", "LmSkeletonRows {}",
              "LmProgressBar { value: 0.5 }", "LmToast { text: \"Tersimpan.\" }", "LmBadge { text: \"3\" }",
              "MoneyText { amount: 1250000 }", "RupiahField { placeholder: \"100.000\" }",
              "RupiahInput { showPrefix: true }"}) {
            const QByteArray qml(type);
            // The row name is the text up to the first space, which is the component type, for
            // example LmButton.
            QTest::newRow(qml.left(qml.indexOf(' ')).constData()) << qml;
        }
    }
    void componentsLoad()
    {
        QFETCH(QByteArray, qml);
        // The pattern ".*" matches any warning, so a component that loads but reports binding or
        // property errors still fails its row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(load(qml));
    }

    void buttonNamesAndBusy()
    {
        // presses lives on the Window so C++ can read the count through window->property after
        // each click.
        auto window = load("property int presses: 0\n"
                           "LmButton { text: \"Kirim pengajuan\"; busy: true; onClicked: presses++ }");
        QVERIFY(window);
        auto* button = find(window.get(), QStringLiteral("Kirim pengajuan"));
        QVERIFY(button);
        // While busy, a click must not fire onClicked, so presses stays 0. After busy is cleared,
        // one click raises it to 1.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(window->property("presses").toInt(), 0);
        button->setProperty("busy", false);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(window->property("presses").toInt(), 1);
        // The visible label says "Memuat…" only while busy.
        button->setProperty("busy", true);
        // The busy label has no name to look it up by, so every descendant is scanned for a text
        // property equal to it.
        const QList<QObject*> texts = button->findChildren<QObject*>();
        bool showsBusy = false;
        for (QObject* o : texts)
            showsBusy = showsBusy || o->property("text").toString() == QStringLiteral("Memuat…");
        QVERIFY(showsBusy);
    }

    void passwordToggle()
    {
        auto window = load("LmTextField { label: \"Kata sandi\"; password: true; text: \"rahasia\" }");
        QVERIFY(window);
        auto* field = find(window.get(), QStringLiteral("Kata sandi"));
        QVERIFY(field);
        // The field property exposes the inner text input, and echoMode is read from that inner
        // item.
        auto* input = qvariant_cast<QQuickItem*>(field->property("field"));
        QVERIFY(input);
        QCOMPARE(input->property("echoMode").toInt(), 2); // TextInput.Password
        // The reveal control is also found by its name and clicked at its centre, which switches
        // echoMode from 2 to 0.
        auto* reveal = find(window.get(), QStringLiteral("Tampilkan kata sandi"));
        QVERIFY(reveal);
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          reveal->mapToScene(QPointF(reveal->width() / 2, reveal->height() / 2)).toPoint());
        QCOMPARE(input->property("echoMode").toInt(), 0); // TextInput.Normal
    }

    // Typing into the amount entries keeps the grouped form and a sane caret.
    void amountEntryTyping_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("RupiahInput") << QByteArray("RupiahInput { objectName: \"amount\"; showPrefix: true }");
        QTest::newRow("RupiahField") << QByteArray("RupiahField { objectName: \"amount\"; size: \"lg\" }");
    }
    void amountEntryTyping()
    {
        QFETCH(QByteArray, qml);
        auto window = load(qml);
        QVERIFY(window);
        // Both rows set objectName "amount", so one test body serves RupiahInput and RupiahField.
        auto* entry = find(window.get(), QStringLiteral("amount"));
        QVERIFY(entry);
        auto* input = qvariant_cast<QQuickItem*>(entry->property("field"));
        input->forceActiveFocus();
        // Typing 1250000 shows 1.250.000. That is nine characters with the caret after the last
        // digit, hence position 9.
        type(window.get(), QStringLiteral("1250000"));
        QCOMPARE(entry->property("text").toString(), QStringLiteral("1.250.000"));
        QCOMPARE(input->property("cursorPosition").toInt(), 9);
        // A digit typed after the first one lands behind it, not at the end.
        input->setProperty("cursorPosition", 1);
        QTest::keyClick(window.get(), Qt::Key_9);
        QCOMPARE(entry->property("text").toString(), QStringLiteral("19.250.000"));
        QCOMPARE(input->property("cursorPosition").toInt(), 2);
        // Backspace right behind a dot removes the digit before it.
        input->setProperty("cursorPosition", 3);
        QTest::keyClick(window.get(), Qt::Key_Backspace);
        QCOMPARE(entry->property("text").toString(), QStringLiteral("1.250.000"));
        QCOMPARE(input->property("cursorPosition").toInt(), 1);
        // Letters and a decimal part never get in; set text is cleaned too.
        input->setProperty("cursorPosition", 9);
        type(window.get(), QStringLiteral("x-"));
        QCOMPARE(entry->property("text").toString(), QStringLiteral("1.250.000"));
        // Text set from code goes through the same cleaning: the Rp prefix and the part after the
        // comma are dropped, and leading zeros are removed, so 007 becomes 7.
        entry->setProperty("text", QStringLiteral("Rp 2.500.000,75"));
        QCOMPARE(entry->property("text").toString(), QStringLiteral("2.500.000"));
        entry->setProperty("text", QStringLiteral("007"));
        QCOMPARE(entry->property("text").toString(), QStringLiteral("7"));
    }

    void confirmNeedsReason()
    {
        // given starts as "-" so a confirm that never fired can be told apart from one that passed
        // an empty reason. onConfirmed writes the reason into it, and onCompleted opens the dialog
        // as soon as the window loads.
        auto window = load("property string given: \"-\"\n"
                           "LmConfirmDialog { id: d; objectName: \"dialog\"; title: \"Tolak kasbon?\"; "
                           "confirmText: \"Tolak\"; danger: true; reasonRequired: true; "
                           "onConfirmed: r => given = r }\n"
                           "Component.onCompleted: d.open()");
        QVERIFY(window);
        QObject* dialog = window->findChild<QObject*>(QStringLiteral("dialog"));
        QVERIFY(dialog);
        // The test waits for the dialog to open and fade in fully, because the confirm button is
        // checked for visibility and then clicked.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTRY_COMPARE(dialog->property("opacity").toDouble(), 1.0);
        QCOMPARE(dialog->property("canConfirm").toBool(), false);
        // The reason is counted after trimming: "  ab  " leaves 2 characters and stays blocked,
        // while " abc " leaves 3 and is accepted. The value passed to onConfirmed is the trimmed
        // "abc".
        dialog->setProperty("reason", QStringLiteral("  ab  "));
        QCOMPARE(dialog->property("canConfirm").toBool(), false);
        dialog->setProperty("reason", QStringLiteral(" abc "));
        QCOMPARE(dialog->property("canConfirm").toBool(), true);
        // The confirm button is found by its confirmText, following the same label-as-name rule as
        // the other components.
        auto* confirm = qobject_cast<QQuickItem*>(window->findChild<QObject*>(QStringLiteral("Tolak")));
        QVERIFY(confirm);
        QVERIFY(confirm->isVisible());
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint());
        QCOMPARE(window->property("given").toString(), QStringLiteral("abc"));
    }

    void selectShowsPlaceholderThenChoice()
    {
        auto window = load("LmSelect { objectName: \"select\"; placeholder: \"Pilih karyawan\"; "
                           "options: [{ value: \"e1\", label: \"Budi\" }, { value: \"e2\", label: \"Siti\" }] }");
        QVERIFY(window);
        auto* select = find(window.get(), QStringLiteral("select"));
        QVERIFY(select);
        // field is the inner combo box. Its displayText shows the placeholder until value matches
        // an option, then that option's label, so e2 shows Siti.
        auto* combo = qvariant_cast<QQuickItem*>(select->property("field"));
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Pilih karyawan"));
        select->setProperty("value", QStringLiteral("e2"));
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Siti"));
    }

    // Theme follows the stored preference live, and a pin overrides it.
    void themeFollowsPreference()
    {
        // The properties bind to Theme, so they change live when Appearance switches its choice,
        // with no reload.
        auto window = load("property color bg: Theme.background\nproperty bool dark: Theme.dark");
        QVERIFY(window);
        lumora::Appearance::instance()->setChoice(QStringLiteral("light"));
        QCOMPARE(window->property("bg").value<QColor>(), QColor(QStringLiteral("#F6F8FB")));
        lumora::Appearance::instance()->setChoice(QStringLiteral("dark"));
        QCOMPARE(window->property("dark").toBool(), true);
        QCOMPARE(window->property("bg").value<QColor>(), QColor(QStringLiteral("#0E0E10")));
        // Putting the choice back to system keeps this test's stored preference from affecting
        // later tests in the run.
        lumora::Appearance::instance()->setChoice(QStringLiteral("system"));
    }

    // The singletons reach QML with their C++ rules; raising ones throw.
    void singletonsFromQml()
    {
        // Each property calls a singleton from QML. Zero with min 1 is rejected and gives null. An
        // empty string with empty: 0 gives 0. A fraction throws, and its message is caught. Berlin
        // at 02:30 on its spring-forward day falls in the gap and gives null. 07:52 WIB is 00:52
        // UTC. Three rows on two distinct days make 2 groups.
        auto window = load(
            "property string full: Money.formatRupiah(1250000)\n"
            "property var invalid: Money.parseRupiahInput(\"0\", { min: 1 })\n"
            "property var blank: Money.parseRupiahInput(\"\", { empty: 0 })\n"
            "property string thrown: { try { Money.formatRupiah(1.5); return \"\" } catch (e) { return e.message } }\n"
            "property var gap: Dates.instantFromWallClock(\"2026-03-29T02:30\", \"Europe/Berlin\")\n"
            "property string wib: Dates.instantFromWallClock(\"2026-11-05T07:52\", \"Asia/Jakarta\")\n"
            "property int groups: Dates.groupByDay([{ d: \"2026-11-05\" }, { d: \"2026-11-04\" }, { d: \"2026-11-05\" }], \"d\", \"2026-11-05\").length");
        QVERIFY(window);
        QCOMPARE(window->property("full").toString(), QStringLiteral("Rp1.250.000"));
        // An empty result reaches QML as null, which QVariant::isNull detects here and for gap.
        QVERIFY(window->property("invalid").isNull());
        QCOMPARE(window->property("blank").toInt(), 0);
        QCOMPARE(window->property("thrown").toString(),
                 QStringLiteral("Jumlah uang harus integer Rupiah, bukan pecahan."));
        QVERIFY(window->property("gap").isNull());
        QCOMPARE(window->property("wib").toString(), QStringLiteral("2026-11-05T00:52:00.000Z"));
        QCOMPARE(window->property("groups").toInt(), 2);
    }
};

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
