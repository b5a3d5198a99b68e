#pragma once

#include "core/amount.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumora {

// Why a record could not be read: the first field that broke the rules.
struct RecordFault
{
    QString field;
    QString message; // the money rules' text for an amount
};

// Reads the fields of one service record into the row a screen shows. Each
// screen reads a record once, through this, so every amount in the client is
// read the same way: a JSON number that is a safe integer. Anything else (a
// fraction, a number out of range, text, a missing required amount) marks
// the record faulty instead of turning into a number the service never sent;
// the screen then shows its load failure rather than a wrong figure.
class RecordReader
{
public:
    explicit RecordReader(const QJsonObject& record) : m_record(record) {}

    const QJsonObject& record() const { return m_record; }

    // Text fields: empty when missing or not text.
    QString text(const char* field) const;
    // True only for a JSON true.
    bool flag(const char* field) const;
    // A required amount. A fault gives 0 and is kept in fault().
    Amount amount(const char* field);
    // An amount the service may leave out or send as null.
    std::optional<Amount> optionalAmount(const char* field);

    bool ok() const { return !m_fault.has_value(); }
    const std::optional<RecordFault>& fault() const { return m_fault; }

private:
    Amount readAmount(const char* field, const QJsonValue& value);

    QJsonObject m_record;
    std::optional<RecordFault> m_fault;
};

} // namespace lumora
