// The embedded logo, fonts and the bundle icons rendered from the logo.
#include "resources/resources.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QtEndian>

namespace {

// Replacing the qrc: scheme with a bare colon turns the URL into a resource path that QSvgRenderer
// can open. The image matches the 220 x 181 view box, so one logo unit lands on one pixel.
QImage renderLogo(bool dark)
{
    QSvgRenderer renderer(lumora::resources::logoUrl(dark).toString().replace("qrc:", ":"));
    QImage image(220, 181, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Maps logo coordinates (view box 18 38 220 181) to the 220 x 181 image.
QColor at(const QImage& image, qreal x, qreal y)
{
    // Coordinates are truncated toward zero; for example, at(image, 200, 176.25) reads pixel (182,
    // 138).
    return image.pixelColor(int(x - 18), int(y - 38));
}

struct IcnsEntry
{
    QByteArray type;
    QImage image;
};

// The file must start with "icns" and a big-endian total length equal to the file size. Each entry
// is a 4-byte type, then a 4-byte big-endian length that counts those 8 header bytes, then PNG
// data. For example, an entry holding 1000 bytes of PNG has length 1008, and the next entry starts
// 1008 bytes later. On success, problem is left untouched. An entry that does not decode as PNG
// yields a null image, whose width is 0.
QList<IcnsEntry> readIcns(const QByteArray& bytes, QString* problem)
{
    QList<IcnsEntry> entries;
    if (bytes.left(4) != "icns" ||
        qFromBigEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size())) {
        *problem = "bad header";
        return entries;
    }
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at + 4);
        // A length below 8 would leave no room for the entry's own header and would make length -
        // 8 wrap; a length past the end would read outside the file.
        if (length < 8 || at + length > quint32(bytes.size())) {
            *problem = "entry overruns the file";
            return entries;
        }
        entries.append({bytes.mid(at, 4), QImage::fromData(bytes.mid(at + 8, length - 8), "PNG")});
        at += length;
    }
    // The loop stops once fewer than 8 bytes remain, so a short tail shows up here instead of as
    // an entry.
    if (at != bytes.size())
        *problem = "trailing bytes";
    return entries;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

  private slots:
    void logo_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("blue");
        QTest::addColumn<QColor>("tail");
        // The blue is the arc and check-mark colour; the tail colour changes with the scheme.
        QTest::newRow("light") << false << QColor("#2563EB") << QColor("#0F172A");
        QTest::newRow("dark") << true << QColor("#3B82F6") << QColor("#F4F4F5");
    }

    void logo()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, blue);
        QFETCH(QColor, tail);
        QSvgRenderer renderer(lumora::resources::logoUrl(dark).toString().replace("qrc:", ":"));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(18, 38, 220, 181));

        const QImage image = renderLogo(dark);
        QCOMPARE(at(image, 36, 128), blue);     // leftmost point of the arc
        QCOMPARE(at(image, 128, 152), blue);    // corner of the check mark
        QCOMPARE(at(image, 220, 60), blue);     // round cap at the check mark's end
        QCOMPARE(at(image, 200, 176.25), tail); // middle of the tail
        // No fill: the inside of the arc and the gap beside the tail are empty.
        QCOMPARE(at(image, 108, 90).alpha(), 0);
        QCOMPARE(at(image, 234, 214).alpha(), 0);
    }

    void fonts()
    {
        // The first call must add at least four fonts, and a second call must add none, so
        // registration is done only once.
        const int added = lumora::resources::registerFonts();
        QVERIFY2(added >= 4, qPrintable(QString::number(added)));
        QCOMPARE(lumora::resources::registerFonts(), 0);
        const QStringList styles =
            QFontDatabase::styles(QString::fromLatin1(lumora::resources::kFontFamily));
        // All four weights must exist under the one family name.
        for (const char* style : {"Regular", "Medium", "Semi Bold", "Bold"})
            QVERIFY2(styles.contains(QLatin1String(style)), qPrintable(styles.join(", ")));
    }

    void embeddedIcons()
    {
        const QList<QSize> sizes = lumora::resources::appIcon().availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{32, 32}, {128, 128}, {256, 256}}));
        for (const QSize& size : sizes) {
            const QImage image = lumora::resources::appIcon().pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            // The logo is drawn, centred, on a transparent square.
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            // A pixel 13% of the way across the middle row must be almost opaque (alpha above 200
            // of 255), which shows the logo is drawn at every size.
            QVERIFY(image.pixelColor(size.width() * 0.13, size.height() / 2).alpha() > 200);
        }
    }

    void windowsIconContainer()
    {
        // The do/while loop reads the current image before jumping, so all three images are
        // decoded and checked, not just the ones after the first.
        QImageReader reader(QStringLiteral(LUMORA_ICON_DIR "/lumora.ico"), "ico");
        QCOMPARE(reader.imageCount(), 3);
        QList<QSize> sizes;
        do {
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            sizes << image.size();
        } while (reader.jumpToNextImage());
        QCOMPARE(sizes, (QList<QSize>{{32, 32}, {128, 128}, {256, 256}}));
    }

    void appleIconContainer()
    {
        QString problem;
        const QList<IcnsEntry> entries =
            readIcns(readFile(QStringLiteral(LUMORA_ICON_DIR "/lumora.icns")), &problem);
        // An empty problem means the header, every entry length and the file's end all agreed.
        QCOMPARE(problem, QString());
        QStringList seen;
        for (const IcnsEntry& e : entries)
            seen << QStringLiteral("%1:%2").arg(QString::fromLatin1(e.type)).arg(e.image.width());
        // Entries are listed in file order as type:width, so both the set of types and their order
        // are fixed; two different types carry 256-pixel images.
        QCOMPARE(seen, (QStringList{"icp5:32", "ic07:128", "ic13:256", "ic08:256"}));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
