#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::jobs {

// The feature's texts that more than one QML file shows, read from the
// rules so that each is written once: JobTexts.action("accept").
class JobTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit JobTexts(QObject* parent = nullptr);

    // inMenu: the wording of "Pilihan lain".
    Q_INVOKABLE QString action(const QString& key, bool inMenu = false) const;
    Q_INVOKABLE QString lockedText() const;
    Q_INVOKABLE QString amountMessage() const;
};

} // namespace lumora::jobs
