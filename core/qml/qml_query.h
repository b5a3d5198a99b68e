#pragma once

#include "core/query_observer.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace lumora::qml {

// Query { key: ["employees"]; path: "/api/employees"; params: ({ q: search }) }
// Reads data, loading, fetching, failed, error, placeholder; refetch().
class QmlQuery : public lumora::QueryObserver, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(Query)

public:
    explicit QmlQuery(QObject* parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;
};

} // namespace lumora::qml
