/*
 * Hands QML the job texts from the rules through one singleton.
 */
#include "features/jobs/job_texts.h"

#include "features/jobs/jobs_rules.h"

namespace lumora::jobs {

JobTexts::JobTexts(QObject* parent) : QObject(parent) {}

QString JobTexts::action(const QString& key, bool inMenu) const
{
    // inMenu chooses the wording of "Pilihan lain".
    return actionLabel(key, inMenu);
}

QString JobTexts::lockedText() const
{
    return jobs::lockedText();
}

QString JobTexts::amountMessage() const
{
    return jobs::amountMessage();
}

} // namespace lumora::jobs
