#pragma once

#include "features/payslip/slip_input.h"

#include <QList>
#include <QString>

// A slip as boxes, rules and texts on an A4 page in points, top left origin
// and y growing down. The PDF and the picture both draw this one layout, so
// they cannot disagree on what a slip says.
namespace lumora::payslip {

struct SlipColor
{
    double r = 0, g = 0, b = 0;
    bool operator==(const SlipColor&) const = default;
};

namespace colors {
inline constexpr SlipColor navy{0.059, 0.090, 0.165};
inline constexpr SlipColor muted{0.392, 0.455, 0.545};
inline constexpr SlipColor blue{0.145, 0.388, 0.922};
inline constexpr SlipColor white{1, 1, 1};
inline constexpr SlipColor line{0.886, 0.910, 0.941};
inline constexpr SlipColor band{0.945, 0.961, 0.976};
} // namespace colors

enum class Align { Left, Right, Center };

struct SlipBox
{
    double x, y, width, height;
    SlipColor color;
};

struct SlipRule
{
    double x1, x2, y, width;
    SlipColor color;
};

struct SlipText
{
    double x, y; // y is the baseline; x the anchor `align` refers to
    QString text;
    double size;
    bool bold;
    SlipColor color;
    Align align = Align::Left;

    // Where the text starts, from the estimated width.
    double startX() const;
};

struct SlipLayout
{
    QList<SlipBox> boxes;
    QList<SlipRule> rules;
    QList<SlipText> texts;
    double height = 0; // of the drawn content; the PDF page stays A4

    static constexpr double kPageWidth = 595;
    static constexpr double kPageHeight = 842;
};

SlipLayout layoutSlip(const SlipInput& input);

// "3,5": paid days less half of the half days, with a decimal comma.
QString effectiveDaysText(double paidDays, double halfDays);

} // namespace lumora::payslip
