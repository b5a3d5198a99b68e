#pragma once

#include "core/cursor_pager.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace lumora::qml {

// PagedQuery { key: ["platform-activity"]; path: "/api/platform/activity";
//              params: ({...}); cursorParam: "before"; itemsField: "entries" }
// items, hasMore, loading, failed, error; loadMore(), reload().
class QmlPagedQuery : public lumora::CursorPager, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(PagedQuery)

public:
    explicit QmlPagedQuery(QObject* parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;
};

} // namespace lumora::qml
