#pragma once

#include <QString>

namespace lumora::payslip {

// "slip-gaji-<period>-<name>" cut to 76 characters, the name reduced to
// letters, digits, ".", "_" and "-" with spaces as hyphens ("karyawan" when
// nothing is left); `extension` without its dot.
QString slipFileName(const QString& periodKey, const QString& displayName, const QString& extension);

} // namespace lumora::payslip
