#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::cash_advances {

// The feature's texts that more than one QML file shows, read from the
// rules so that each is written once: AdvanceTexts.action("approve").
class AdvanceTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AdvanceTexts(QObject* parent = nullptr);

    Q_INVOKABLE QString action(const QString& key) const;
};

} // namespace lumora::cash_advances
