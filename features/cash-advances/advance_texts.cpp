/*
 * A QML singleton that gives QML the rules' action labels, so each label is written once.
 */
#include "features/cash-advances/advance_texts.h"

#include "features/cash-advances/cash_advance_rules.h"

namespace lumora::cash_advances {

AdvanceTexts::AdvanceTexts(QObject* parent) : QObject(parent) {}

QString AdvanceTexts::action(const QString& key) const
{
    return actionLabel(key);
}

} // namespace lumora::cash_advances
