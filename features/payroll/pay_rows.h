#pragma once

#include "features/payroll/payroll_rules.h"

#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

// What the pay screens hand to QML, built from the rules: the breakdown of
// a line and the head of a period, each as plain maps.
namespace lumora::payroll {

// [{key, label, amount, amountText, note, deduction, strong}]
QVariantList breakdownVariant(const QJsonObject& line, Form form);

// {id, title, statusLabel, statusTone, address} of a period; `title` is the
// month and year.
QVariantMap periodHead(const QJsonObject& period);

// "Dibayar 5 Desember 2026" for a paid period with a readable paidAt (the
// date in the zone), "Dibayar" when it is unreadable, else empty.
QString paidText(const QJsonObject& period, const QString& zone);

int yearOf(const QJsonObject& period);
int monthOf(const QJsonObject& period);

} // namespace lumora::payroll
