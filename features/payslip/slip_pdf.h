#pragma once

#include "features/payslip/slip_layout.h"

#include <QByteArray>

namespace lumora::payslip {

// A one-page PDF 1.4 of the layout, written by hand: six objects, the two
// standard Helvetica faces (nothing embedded) and an exact cross-reference
// table. The bytes are pure ASCII.
QByteArray writeSlipPdf(const SlipLayout& layout);

} // namespace lumora::payslip
