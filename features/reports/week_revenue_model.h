#pragma once

#include "core/query_observer.h"
#include "ui/shell/screen_model.h"

#include <QVariantList>

#include <memory>
#include <vector>

namespace lumora::home {

// "Pendapatan 7 hari": one day query for each of the seven days ending on
// the home date, run together. Any failure fails the chart; any day still
// loading keeps its placeholder.
class WeekRevenueModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool chartFailed READ chartFailed NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText CONSTANT)
    // [{label, caption, tooltip, height, tone, strongLabel}]
    Q_PROPERTY(QVariantList bars READ bars NOTIFY changed)
    Q_PROPERTY(int chartHeight READ chartHeight CONSTANT)

public:
    explicit WeekRevenueModel(QObject* parent = nullptr);

    QString date() const { return m_date; }
    void setDate(const QString& date);
    bool ready() const { return !m_bars.isEmpty(); }
    bool chartFailed() const { return m_failed; }
    QString failedText() const;
    QVariantList bars() const { return m_bars; }
    int chartHeight() const;

signals:
    void dateChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void rebuild();

    QString m_date;
    std::vector<std::unique_ptr<QueryObserver>> m_days;
    bool m_failed = false;
    QVariantList m_bars;
};

} // namespace lumora::home
