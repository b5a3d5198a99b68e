// Renders the bundle icons from the logo at build time:
//   lumora-iconbake <logo.svg> <output folder>
// writes lumora-32.png, lumora-128.png, lumora-128@2x.png, lumora.ico and lumora.icns.
#include "icon_containers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <exception>

using namespace lumora::iconbake;

namespace {

// Rasterises the SVG into a transparent square of the given edge and returns it PNG-encoded; a
// failed encoding throws.
QByteArray renderPng(QSvgRenderer& renderer, int edge)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it finishes painting before the image is
        // encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A small margin keeps the round stroke ends off the icon's edge.
        const qreal margin = edge * 0.06;
        // At edge 128 the margin is 7.68 px, which leaves a 112.64 px square for the drawing; the
        // aspect-ratio mode set in main fits the logo inside it.
        renderer.render(&painter, QRectF(margin, margin, edge - 2 * margin, edge - 2 * margin));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

// Truncates and overwrites the file; a failed open or a short write throws with the file's path.
void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 for any exception inside the try block, 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <logo.svg> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
        if (!renderer.isValid())
            throw std::runtime_error(std::string("not a readable SVG: ") + argv[1]);
        // Keeps the logo's proportions when the render box differs from the SVG's own shape.
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);

        QDir out(QString::fromLocal8Bit(argv[2]));
        // mkpath on "." creates the output folder and any missing parents, and succeeds when the
        // folder already exists.
        if (!out.mkpath(QStringLiteral(".")))
            throw std::runtime_error(std::string("cannot create ") + argv[2]);

        const QByteArray png32 = renderPng(renderer, 32);
        const QByteArray png128 = renderPng(renderer, 128);
        // This one 256-pixel render serves as the 128@2x file, as the largest ICO image and as two
        // ICNS records.
        const QByteArray png256 = renderPng(renderer, 256);
        writeFile(out, QStringLiteral("lumora-32.png"), png32);
        writeFile(out, QStringLiteral("lumora-128.png"), png128);
        writeFile(out, QStringLiteral("lumora-128@2x.png"), png256);
        writeFile(out, QStringLiteral("lumora.ico"),
                  icoContainer({{32, png32}, {128, png128}, {256, png256}}));
        // icp5: 32 px, ic07: 128 px, ic13: 128 px at double density, ic08: 256 px.
        writeFile(
            out, QStringLiteral("lumora.icns"),
            icnsContainer({{"icp5", png32}, {"ic07", png128}, {"ic13", png256}, {"ic08", png256}}));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumora-iconbake: %s\n", e.what());
        return 1;
    }
    return 0;
}
