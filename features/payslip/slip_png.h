#pragma once

#include "features/payslip/slip_layout.h"

#include <QByteArray>
#include <stdexcept>

namespace lumora::payslip {

class SlipImageError : public std::runtime_error
{
public:
    SlipImageError();
    static QString text(); // "Gagal membuat gambar slip"
};

// The layout as a PNG at twice its size (1190 px wide), drawn with cairo in
// the interface typeface. Throws SlipImageError when nothing could be made.
QByteArray writeSlipPng(const SlipLayout& layout);

} // namespace lumora::payslip
