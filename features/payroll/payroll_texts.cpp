/*
 * Exposes the pay texts that several QML files share by forwarding each getter to the matching
 * payroll rule function, so the wording lives in one place.
 */
#include "features/payroll/payroll_texts.h"

#include "features/payroll/payroll_rules.h"

#include <cmath>

namespace lumora::payroll {

PayrollTexts::PayrollTexts(QObject* parent) : QObject(parent) {}

QString PayrollTexts::frozenNote() const
{
    return payroll::frozenNote();
}

QString PayrollTexts::noPay() const
{
    return noPayText();
}

QString PayrollTexts::cancelLabel(bool sidebar) const
{
    return payroll::cancelLabel(sidebar);
}

QString PayrollTexts::deduction(double amount) const
{
    // QML numbers arrive as double, and llround rounds halves away from zero, so 15000.5 becomes
    // 15001 before formatting.
    return deductionText(Amount(std::llround(amount)));
}

} // namespace lumora::payroll
