#pragma once

#include <QString>
#include <QVariantMap>

namespace lumora {

// The messages under a form's fields: field name → text, a field without a
// message passes. Screens bind `errors.<field>`; set reports whether anything
// changed so the model announces only real changes.
class FormErrors
{
public:
    // An empty text clears the field.
    bool set(const QString& field, const QString& text);
    QString text(const QString& field) const { return m_errors.value(field).toString(); }
    QVariantMap map() const { return m_errors; }

private:
    QVariantMap m_errors;
};

} // namespace lumora
