/*
 * Reads the fields of one JSON record and routes every amount through readAmount, so a money-rule
 * violation is recorded instead of thrown. Callers read all their fields, then check ok() or
 * fault() once.
 */
#include "core/record_reader.h"

namespace lumora {

QString RecordReader::text(const char* field) const
{
    return m_record.value(QLatin1String(field)).toString();
}

bool RecordReader::flag(const char* field) const
{
    return m_record.value(QLatin1String(field)).toBool(false);
}

Amount RecordReader::amount(const char* field)
{
    return readAmount(field, m_record.value(QLatin1String(field)));
}

std::optional<Amount> RecordReader::optionalAmount(const char* field)
{
    const QJsonValue value = m_record.value(QLatin1String(field));
    // A missing value and a null value both mean no amount; any other value must pass the money
    // rules.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return readAmount(field, value);
}

Amount RecordReader::readAmount(const char* field, const QJsonValue& value)
{
    try {
        return money::normalizeAmount(value);
    } catch (const money::MoneyError& error) {
        // The first fault names the record's problem; later ones add nothing.
        if (!m_fault)
            m_fault = RecordFault{QString::fromLatin1(field), error.message()};
        // Returning 0 keeps the row buildable, while ok() now reports the record as faulty.
        return 0;
    }
}

} // namespace lumora
