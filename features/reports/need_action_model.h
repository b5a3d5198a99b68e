#pragma once

#include "core/query_observer.h"
#include "ui/shell/screen_model.h"

#include <QVariantList>

namespace lumora::home {

// "Perlu tindakan": what waits for the viewer's decision, from each source
// that applies to him (cash advances, jobs waiting for a cashier, records to
// review). Also the cashier's row of jobs waiting for him.
class NeedActionModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // Until every source that applies has answered.
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    // [{key, title, icon, tone, address, count, badge, accessibleText}] of
    // the sources with a count above 0, in the viewer's order.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QString allClearText READ allClearText CONSTANT)

    // The cashier's "Pekerjaan belum diterima" row.
    Q_PROPERTY(int pendingJobs READ pendingJobs NOTIFY changed)
    Q_PROPERTY(QString pendingJobsBadge READ pendingJobsBadge NOTIFY changed)
    Q_PROPERTY(bool pendingJobsFailed READ pendingJobsFailed NOTIFY changed)

public:
    explicit NeedActionModel(QObject* parent = nullptr);

    bool waiting() const;
    QVariantList items() const;
    QString allClearText() const;
    int pendingJobs() const;
    QString pendingJobsBadge() const;
    bool pendingJobsFailed() const { return m_jobs.failed() && !m_jobs.hasData(); }

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    QueryObserver m_kasbon;
    QueryObserver m_jobs;
    QueryObserver m_review;
};

} // namespace lumora::home
