#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora::payroll {

// The pay texts more than one QML file shows, read from the rules so that
// each is written once.
class PayrollTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString frozenNote READ frozenNote CONSTANT)
    Q_PROPERTY(QString noPay READ noPay CONSTANT)

public:
    explicit PayrollTexts(QObject* parent = nullptr);

    QString frozenNote() const;
    QString noPay() const;
    Q_INVOKABLE QString cancelLabel(bool sidebar) const;
    // "−Rp15.000" for a deduction above 0.
    Q_INVOKABLE QString deduction(double amount) const;
};

} // namespace lumora::payroll
