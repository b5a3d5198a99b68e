/*
 * Stores each field's error text and reports whether a set actually changed it.
 */
#include "core/form_errors.h"

namespace lumora {

bool FormErrors::set(const QString& field, const QString& text)
{
    if (this->text(field) == text)
        return false;
    if (text.isEmpty())
        m_errors.remove(field);
    else
        m_errors.insert(field, text);
    return true;
}

} // namespace lumora
