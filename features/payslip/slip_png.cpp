/*
 * Renders a SlipLayout to PNG bytes with cairo. writeSlipPng paints a white page, then every box,
 * rule and text at kScale times the layout's point coordinates, and streams the finished surface
 * through appendBytes into a QByteArray. The failures it checks for throw SlipImageError, whose
 * message comes from text(): an empty height, a bad surface, a drawing error or an empty encoding.
 */
#include "features/payslip/slip_png.h"

#include <cairo.h>

#include <cmath>
#include <memory>

namespace lumora::payslip {

namespace {

// Pixels per layout point. Every coordinate, font size and line width is multiplied by it.
constexpr double kScale = 2;

// Inter ships with the application's setup; fontconfig falls back to the
// system's sans-serif face when it is missing.
constexpr const char* kFontFamily = "Inter";

// The picture uses whole 0–255 channels, as a PNG stores them.
void setColor(cairo_t* cr, const SlipColor& c)
{
    // Snaps each 0–1 channel to a multiple of 1/255. For example, 0.5 becomes round(127.5) = 128,
    // and 128/255 ≈ 0.502.
    const auto channel = [](double v) { return std::round(v * 255) / 255; };
    cairo_set_source_rgb(cr, channel(c.r), channel(c.g), channel(c.b));
}

// Write callback for cairo_surface_write_to_png_stream. The closure is the QByteArray passed to
// that call, each chunk is appended in order, and the callback never reports a failure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

void drawText(cairo_t* cr, const SlipText& text)
{
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, text.size * kScale);
    const QByteArray utf8 = text.text.toUtf8();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.constData(), &extents);
    // text.x is the anchor. It is the left edge by default; for Right the whole advance is
    // subtracted, and for Center half of it. The text is measured after the face and size are set,
    // so the advance matches what is drawn.
    double x = text.x * kScale;
    if (text.align == Align::Right)
        x -= extents.x_advance;
    else if (text.align == Align::Center)
        x -= extents.x_advance / 2;
    setColor(cr, text.color);
    // text.y is used as the baseline, because cairo_show_text draws from the current point.
    cairo_move_to(cr, x, text.y * kScale);
    cairo_show_text(cr, utf8.constData());
}

} // namespace

SlipImageError::SlipImageError() : std::runtime_error(text().toStdString()) {}

QString SlipImageError::text()
{
    return QStringLiteral("Gagal membuat gambar slip");
}

QByteArray writeSlipPng(const SlipLayout& layout)
{
    const int width = int(SlipLayout::kPageWidth * kScale);
    // Rounded up so a fractional height still gets its last pixel row. For example, 400.3 pt
    // becomes 800.6, which becomes 801 px.
    const int height = int(std::ceil(layout.height * kScale));
    if (height <= 0)
        throw SlipImageError();
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw SlipImageError();
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();

    // The page is painted white first. Boxes, rules and texts follow in that order, so text lands
    // on top of fills and rules.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const SlipBox& box : layout.boxes) {
        setColor(cr, box.color);
        cairo_rectangle(cr, box.x * kScale, box.y * kScale, box.width * kScale, box.height * kScale);
        cairo_fill(cr);
    }
    for (const SlipRule& rule : layout.rules) {
        setColor(cr, rule.color);
        // Kept at least one pixel wide so hairlines stay visible. For example, width 0.25 becomes
        // 0.5, which becomes 1.
        cairo_set_line_width(cr, std::max(1.0, rule.width * kScale));
        cairo_move_to(cr, rule.x1 * kScale, rule.y * kScale);
        cairo_line_to(cr, rule.x2 * kScale, rule.y * kScale);
        cairo_stroke(cr);
    }
    for (const SlipText& text : layout.texts)
        drawText(cr, text);
    cairo_surface_flush(surface.get());
    // Cairo keeps an error on the context once it happens, so this one check after all drawing
    // covers every call above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw SlipImageError();

    QByteArray png;
    // An empty stream is also treated as a failure, so callers never receive zero bytes as a
    // picture.
    if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png) != CAIRO_STATUS_SUCCESS || png.isEmpty())
        throw SlipImageError();
    return png;
}

} // namespace lumora::payslip
