/*
 * Checks the payslip pipeline: a period and a line as JSON become a SlipInput, layoutSlip places
 * its texts and boxes, writeSlipPdf and writeSlipPng render that layout, slipFileName names it,
 * and saveSlipFiles stores it. One paid line of a hybrid scheme, with a fixed context, feeds most
 * cases. The PDF is read back with poppler's pdftotext and pdftoppm, which must be installed, and
 * its cross-reference table and stream length are checked byte by byte. Saving runs through a
 * recording saver that can refuse chosen targets, and through the native saver on a folder that
 * can never be created.
 */
#include "features/payslip/slip_file_name.h"
#include "features/payslip/slip_layout.h"
#include "features/payslip/slip_pdf.h"
#include "features/payslip/slip_png.h"
#include "features/payslip/slip_saving.h"
#include "features/payslip/slip_text.h"
#include "host/services/native_file_saver.h"
#include "host/services/testing/recording_file_saver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace lumora;
using namespace lumora::payslip;

namespace {

// An invalid text or a non-object gives an empty object, so missing figures then read as absent
// fields.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// A paid November line of a hybrid scheme: 4 paid days with one half day at
// Rp100.000, two jobs of Rp500.000 of which the company keeps 30 %, a meal
// allowance and a kasbon deduction.
QJsonObject paidLine()
{
    // The figures agree: 3.5 paid days × 100000 = fixedSalary 350000. 500000 of jobs splits 350000
    // to the employee and 150000 (30 %) to the company. Meal is 4 × 15000 = 60000. Gross is 350000
    // + 350000 + 50000 + 60000 = 810000, and net is 810000 − 200000 = 610000.
    return json(R"({"employeeDisplayName": "Budi Santoso", "baseSalary": 100000, "fixedSalary": 350000,
        "paidAttendanceDays": 4, "halfAttendanceDays": 1, "customDays": 0, "jobCount": 2,
        "jobEmployeeShare": 350000, "jobCompanyShare": 150000, "transactionBonus": 0, "bonus": 50000,
        "mealAllowance": 60000, "mealEligibleDays": 4, "mealAllowanceRate": 15000, "gross": 810000,
        "kasbonDeduction": 200000, "otherDeduction": 0, "attendanceDeduction": 0, "net": 610000})");
}

QJsonObject paidPeriod()
{
    // paidAt is at 03:00 UTC, which stays on the same calendar day in Asia/Jakarta (UTC+7), the
    // zone the slip prints the pay date in.
    return json(R"({"id": "p1", "year": 2026, "month": 11, "status": "paid", "from": "2026-11-01",
        "to": "2026-11-30", "period": "2026-11", "paidAt": "2026-12-01T03:00:00.000Z"})");
}

SlipContext context(std::optional<QString> role = QStringLiteral("Mekanik"))
{
    SlipContext c;
    c.organizationName = QStringLiteral("Bengkel Maju");
    c.zone = QStringLiteral("Asia/Jakarta");
    c.roleName = role;
    c.statusLabel = QStringLiteral("Dibayar");
    c.compensationLabel = QStringLiteral("Campuran");
    // A fixed "now" keeps the output the same whatever the clock says.
    c.now = QDateTime(QDate(2026, 12, 2), QTime(1, 30), Qt::UTC);
    return c;
}

SlipInput input(const QJsonObject& line = paidLine(), std::optional<QString> role = QStringLiteral("Mekanik"))
{
    // A nullopt role builds a slip with no role row.
    return slipInputFrom(paidPeriod(), line, context(role));
}

QStringList texts(const SlipLayout& layout)
{
    QStringList out;
    for (const SlipText& t : layout.texts)
        out << t.text;
    return out;
}

// The pointer points into layout.texts and is only valid while that layout lives.
const SlipText* textAt(const SlipLayout& layout, const QString& text)
{
    for (const SlipText& t : layout.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

QString requireTool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    // A missing tool aborts the whole run with qFatal instead of skipping the test.
    if (path.isEmpty())
        qFatal("%s is missing: run scripts/setup (Debian package poppler-utils)", name);
    return path;
}

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 60 seconds, then reads stdout and stderr separately. An empty err therefore means
// the tool printed no complaint.
ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestPayslip : public QObject
{
    Q_OBJECT

private slots:
    void pdfIsReadByARealReader();
    void crossReferenceOffsetsAreExact();
    void stringEscapes_data();
    void stringEscapes();
    void fitting_data();
    void fitting();
    void rowsAndNotes_data();
    void rowsAndNotes();
    void missingFiguresPrintAsZero();
    void pictureMatchesTheLayout();
    void fileNames_data();
    void fileNames();
    void saving_data();
    void saving();
    void unwritableDownloadsLeavesNoFile();
};

void TestPayslip::pdfIsReadByARealReader()
{
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("slip.pdf"));
    QFile file(pdfPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeSlipPdf(layoutSlip(input())));
    file.close();

    // "-" makes pdftotext write to stdout, and -layout keeps each row's label and amount together.
    const ToolRun text = run(requireTool("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    // poppler reports a broken table or stream on stderr even when it copes.
    QCOMPARE(text.err, QByteArray());
    const QString read = QString::fromUtf8(text.out);
    for (const QString& expected :
         {QStringLiteral("Bengkel Maju"), QStringLiteral("SLIP GAJI"), QStringLiteral("Periode November 2026"),
          QStringLiteral("Budi Santoso"), QStringLiteral("Mekanik"), QStringLiteral("Tanggal bayar"),
          QStringLiteral("1 Des 2026"), QStringLiteral("Rp100.000 × 3,5 hari"),
          QStringLiteral("2 pekerjaan · potongan 30%"), QStringLiteral("4 hari × Rp15.000"),
          QStringLiteral("Rp810.000"), QStringLiteral("Potongan kasbon, dll"), QStringLiteral("SISA DITERIMA"),
          QStringLiteral("Rp610.000"), QStringLiteral("Rahasia, hanya untuk karyawan ybs.")})
        QVERIFY2(read.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + read));

    // Renders the page at 40 dpi; the "page" prefix produces "page-1.png" for the single page.
    const ToolRun picture = run(requireTool("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdfPath,
                                 dir.filePath(QStringLiteral("page"))});
    QCOMPARE(picture.exitCode, 0);
    QCOMPARE(picture.err, QByteArray());
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QVERIFY(!page.isNull());
    QVERIFY(page.height() > page.width()); // A4 upright
}

void TestPayslip::crossReferenceOffsetsAreExact()
{
    const QByteArray pdf = writeSlipPdf(layoutSlip(input()));
    QVERIFY(pdf.startsWith("%PDF-1.4\n"));
    QVERIFY(pdf.endsWith("%%EOF\n"));
    // Every byte is below 128, because non-ASCII characters are written as octal escapes.
    for (const char c : pdf)
        QVERIFY2(uchar(c) < 128, "the file is pure ASCII");

    // The offset points at "xref" itself, one byte past the newline before it.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const QRegularExpression start(QStringLiteral("startxref\\n(\\d+)\\n"));
    QCOMPARE(start.match(QString::fromLatin1(pdf)).captured(1).toLongLong(), qint64(xref));
    const QList<QByteArray> table = pdf.mid(xref).split('\n');
    // Seven entries: the free object 0, then objects 1 to 6.
    QCOMPARE(table.at(1), QByteArray("0 7"));
    QCOMPARE(table.at(2), QByteArray("0000000000 65535 f "));
    for (int n = 1; n <= 6; ++n) {
        const QByteArray entry = table.at(2 + n);
        // Each entry has a 10-digit offset, a 5-digit generation and the type, then a space and a
        // newline as its two-byte end of line; split() has removed the newline.
        QCOMPARE(entry.size(), 19); // 20 with its end of line
        QVERIFY(entry.endsWith(" 00000 n "));
        // Each recorded offset must land exactly on "n 0 obj\n"; the 8 bytes read cover the
        // single-digit object numbers.
        QCOMPARE(pdf.mid(entry.left(10).toLongLong(), 8), QByteArray::number(n) + " 0 obj\n");
    }
    // The first stream's /Length must equal the bytes from just after "stream\n" up to
    // "endstream", with nothing between them left uncounted.
    const qsizetype stream = pdf.indexOf("stream\n") + 7;
    const qsizetype streamEnd = pdf.indexOf("endstream");
    const QRegularExpression length(QStringLiteral("/Length (\\d+)"));
    QCOMPARE(length.match(QString::fromLatin1(pdf)).captured(1).toLongLong(), qint64(streamEnd - stream));
}

void TestPayslip::stringEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // Parentheses and the backslash are escaped with a backslash.
    QTest::newRow("brackets and backslash") << QStringLiteral("a(b)\\c") << QByteArray("(a\\(b\\)\\\\c)");
    // é is code 233, octal 351.
    QTest::newRow("Latin-1 letter as octal") << QStringLiteral("José") << QByteArray("(Jos\\351)");
    // × is 215 (octal 327). The dashes and the ellipsis map to WinAnsi codes 150, 151 and 133
    // (octal 226, 227 and 205).
    QTest::newRow("WinAnsi extras") << QStringLiteral("2 × 3 – 4 — 5…") << QByteArray("(2 \\327 3 \\226 4 \\227 5\\205)");
    QTest::newRow("outside WinAnsi") << QStringLiteral("Łukasz 李") << QByteArray("(?ukasz ?)");
    // The emoji is two UTF-16 units but one code point, and it becomes a single "?".
    QTest::newRow("one code point, one mark") << QStringLiteral("ok 🙂") << QByteArray("(ok ?)");
    QTest::newRow("control character") << QStringLiteral("a\nb") << QByteArray("(a\\012b)");
}

void TestPayslip::stringEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(pdfString(text), written);
}

void TestPayslip::fitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("preferred");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits as it is") << QStringLiteral("Bengkel Maju") << 300.0 << 15.0 << 10.0 << 15.0 << false;
    QTest::newRow("shrinks before cutting")
        << QStringLiteral("Bengkel Maju Jaya Sentosa Abadi Motor Sejahtera") << 300.0 << 15.0 << 10.0 << 12.0 << false;
    QTest::newRow("very long organization: smallest size, then cut")
        << QStringLiteral("Bengkel ").repeated(12) << 300.0 << 15.0 << 10.0 << 10.0 << true;
    QTest::newRow("120-character name") << QStringLiteral("Muhammad ").repeated(13).left(120) << 174.0 << 10.0
                                        << 8.0 << 8.0 << true;
}

void TestPayslip::fitting()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, preferred);
    QFETCH(double, minimum);
    QFETCH(double, size);
    QFETCH(bool, cut);
    // The fitted text must measure within the width at the size it reports, and it ends in an
    // ellipsis (U+2026) only when it had to be cut.
    const FittedText fit = fitText(text, width, preferred, minimum, true);
    QCOMPARE(fit.size, size);
    QVERIFY(textWidth(fit.text, fit.size, true) <= width);
    QCOMPARE(fit.text.endsWith(QChar(0x2026)), cut);
    // Any space before the cut is dropped, so the ellipsis never follows a space.
    if (cut) // never a space left before the ellipsis
        QVERIFY(!fit.text.chopped(1).endsWith(QLatin1Char(' ')));
}

void TestPayslip::rowsAndNotes_data()
{
    QTest::addColumn<QJsonObject>("line");
    QTest::addColumn<bool>("withRole");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("full line") << paidLine() << true
                               << QStringList{"Jabatan", "Gaji Pokok", "Bagi Ongkos", "Bonus Kehadiran",
                                              "Uang makan", "Potongan kasbon", "Pemasukan tercatat", "Rp500.000"}
                               << QStringList{"Bonus Transaksi", "Potongan lain", "Tidak ada potongan"};
    // A day set by hand replaces the rate formula with the note "ada penyesuaian".
    QJsonObject custom = paidLine();
    custom["days"] = QJsonArray{QJsonObject{{"localDate", "2026-11-03"}, {"custom", true}}};
    QTest::newRow("a day set by hand") << custom << true << QStringList{"ada penyesuaian"}
                                       << QStringList{"Rp100.000 × 3,5 hari"};
    QJsonObject offRate = paidLine();
    // 360000 is not 100000 × 3.5, so the amount is printed instead of the formula, and no
    // adjustment note appears.
    offRate["fixedSalary"] = 360000;
    offRate["gross"] = 820000;
    QTest::newRow("wage not from the day rate") << offRate << true << QStringList{"Rp360.000"}
                                                << QStringList{"Rp100.000 × 3,5 hari", "ada penyesuaian"};
    QJsonObject uneven = paidLine();
    // 100001 of 450001 is not a whole percent, so the job row leaves out the percentage.
    uneven["jobCompanyShare"] = 100001;
    QTest::newRow("company share not a whole percent")
        << uneven << true << QStringList{"2 pekerjaan"} << QStringList{"2 pekerjaan · potongan 30%"};
    // An empty line with no role has no earnings and no deductions. It shows zero and the words
    // for zero, and no role, salary or job rows.
    QJsonObject nothing = json(R"({"employeeDisplayName": "Rudi", "gross": 0, "net": 0})");
    QTest::newRow("manager's slip of an empty line")
        << nothing << false << QStringList{"Tidak ada pendapatan", "Tidak ada potongan", "Rp0", "Nol rupiah"}
        << QStringList{"Jabatan", "Gaji Pokok", "Pemasukan tercatat"};
    QJsonObject deducted = paidLine();
    // 10000 + 5000 are shown as one "Potongan lain" row of Rp15.000, and total deductions become
    // 200000 + 15000 = 215000.
    deducted["otherDeduction"] = 10000;
    deducted["attendanceDeduction"] = 5000;
    QTest::newRow("other deductions in one row") << deducted << true << QStringList{"Potongan lain", "Rp15.000",
                                                                                    "Rp215.000"}
                                                 << QStringList{};
}

void TestPayslip::rowsAndNotes()
{
    QFETCH(QJsonObject, line);
    QFETCH(bool, withRole);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const SlipLayout layout = layoutSlip(input(line, withRole ? std::optional(QStringLiteral("Mekanik")) : std::nullopt));
    const QStringList all = texts(layout);
    // A present text matches a whole layout text or its start, so "Potongan kasbon" finds
    // "Potongan kasbon, dll". An absent text must not equal any whole text.
    for (const QString& text : present)
        QVERIFY2(all.contains(text, Qt::CaseSensitive) ||
                     std::any_of(all.begin(), all.end(), [&](const QString& t) { return t.startsWith(text); }),
                 qPrintable(text));
    for (const QString& text : absent)
        QVERIFY2(!all.contains(text), qPrintable(text));
    if (const SlipText* empty = textAt(layout, QStringLiteral("Tidak ada pendapatan")))
        QCOMPARE(empty->color, colors::muted);
}

void TestPayslip::missingFiguresPrintAsZero()
{
    // Wrong types and nulls in the figures must not leak into the text; at least the words for
    // zero still appear.
    const QJsonObject broken = json(R"({"employeeDisplayName": "Sari", "fixedSalary": "banyak",
        "bonus": 1.5, "gross": null, "net": 12.7})");
    const QString all = texts(layoutSlip(input(broken))).join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QLatin1String("NaN")));
    QVERIFY(!all.contains(QLatin1String("undefined")));
    QVERIFY(!all.contains(QLatin1String("banyak")));
    QVERIFY(all.contains(QLatin1String("Nol rupiah")));
}

void TestPayslip::pictureMatchesTheLayout()
{
    const SlipLayout layout = layoutSlip(input());
    QImage image;
    QVERIFY(image.loadFromData(writeSlipPng(layout), "PNG"));
    // Two pixels per point: 595 pt of A4 width gives 1190 px, and the height is the layout's
    // height doubled and rounded up.
    QCOMPARE(image.width(), 1190);
    QCOMPARE(image.height(), int(std::ceil(layout.height * 2)));
    QVERIFY(layout.height < SlipLayout::kPageHeight);
    QCOMPARE(image.pixelColor(4, 4), QColor(Qt::white));
    // The net box: blue, in whole channels.
    const SlipBox net = layout.boxes.last();
    QCOMPARE(net.color, colors::blue);
    // The sample is taken a few pixels inside each box, away from its edge; the colours must match
    // the layout's own as whole RGB values.
    QCOMPARE(image.pixelColor(int(net.x * 2) + 6, int(net.y * 2) + 6), QColor(37, 99, 235));
    // The band of the earnings section sits where the PDF draws it.
    const SlipBox band = layout.boxes.first();
    QCOMPARE(image.pixelColor(int(band.x * 2) + 4, int(band.y * 2) + 4), QColor(241, 245, 249));
}

void TestPayslip::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    // The name is "slip-gaji-", the period, a hyphen, the cleaned name, then the extension; spaces
    // inside the name become hyphens.
    QTest::newRow("two words") << QStringLiteral("Budi Santoso") << QStringLiteral("slip-gaji-2026-11-Budi-Santoso.pdf");
    // When no Latin letter is left, or the name is blank, the fallback "karyawan" is used.
    QTest::newRow("only non-Latin letters") << QStringLiteral("李小龙") << QStringLiteral("slip-gaji-2026-11-karyawan.pdf");
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("slip-gaji-2026-11-karyawan.pdf");
    // The outer spaces are trimmed and slashes and backslashes are removed, while dots and the
    // underscore are kept.
    QTest::newRow("separators dropped") << QStringLiteral(" a/b\\..c_d ") << QStringLiteral("slip-gaji-2026-11-ab..c_d.pdf");
    // The stem is capped at 76 characters: the 18-character prefix "slip-gaji-2026-11-" plus 58
    // characters of the name.
    QTest::newRow("cut to 76") << QStringLiteral("x").repeated(100)
                               << QStringLiteral("slip-gaji-2026-11-") + QStringLiteral("x").repeated(58) + QStringLiteral(".pdf");
}

void TestPayslip::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(slipFileName(QStringLiteral("2026-11"), name, QStringLiteral("pdf")), file);
}

void TestPayslip::saving_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QString>("opens");
    // A "browser" place saves only to downloads and has nothing to open.
    QTest::newRow("desktop download") << "browser" << QStringList{} << "Slip diunduh." << QStringList{"downloads"}
                                      << "";
    // A host place saves to downloads and then the gallery, and opens the PNG.
    QTest::newRow("host keeping files") << "downloads" << QStringList{} << "Slip tersimpan di Galeri dan Unduhan."
                                        << QStringList{"downloads", "gallery"} << "image/png";
    // When the gallery refuses, the PDF kept in downloads is opened instead.
    QTest::newRow("gallery refused") << "downloads" << QStringList{"gallery"} << "Slip disimpan di folder Unduhan."
                                     << QStringList{"downloads"} << "application/pdf";
    // A refused downloads target stops the save: nothing is stored and the failure text is shown.
    QTest::newRow("downloads refused") << "downloads" << QStringList{"downloads"} << "Gagal menyimpan berkas"
                                       << QStringList{} << "";
}

void TestPayslip::saving()
{
    QFETCH(QString, place);
    QFETCH(QStringList, failing);
    QFETCH(QString, text);
    QFETCH(QStringList, targets);
    QFETCH(QString, opens);
    testing::RecordingFileSaver saver;
    saver.place = place;
    saver.failingTargets = failing;
    const SlipSaveOutcome outcome = saveSlipFiles(&saver, makeSlipFiles(input()));
    QCOMPARE(outcome.text, text);
    // ok depends only on whether the downloads target worked; a refused gallery still counts as
    // success.
    QCOMPARE(outcome.ok, !failing.contains(QStringLiteral("downloads")));
    QStringList saved;
    for (const auto& file : saver.saved)
        saved << file.target;
    QCOMPARE(saved, targets);
    QCOMPARE(outcome.toOpen ? outcome.toOpen->type : QString(), opens);
    // Downloads comes first, and it holds the PDF under the name from slipFileName.
    if (!saver.saved.isEmpty())
        QCOMPARE(saver.saved.first().name, QStringLiteral("slip-gaji-2026-11-Budi-Santoso.pdf"));
}

void TestPayslip::unwritableDownloadsLeavesNoFile()
{
    // A Downloads path below a plain file can never be created, whoever runs
    // the test (permissions mean nothing to root).
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The Downloads folder would sit below a regular file, so it can never be created.
    NativeFileSaver saver(Platform(BuildPlatform::Linux), blocker.fileName() + QStringLiteral("/Downloads"));
    const SlipSaveOutcome outcome = saveSlipFiles(&saver, makeSlipFiles(input()));
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.text, SaveFileError::failedText());
    // After the failure the temporary folder holds only the blocker, so no partial file or folder
    // is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("not-a-folder")});
}

// A core application is enough here: rendering and the tool processes need no GUI application.
QTEST_GUILESS_MAIN(TestPayslip)
#include "tst_payslip.moc"
