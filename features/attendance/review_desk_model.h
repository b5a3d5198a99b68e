#pragma once

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"
#include "ui/shell/screen_model.h"

namespace lumora::attendance {

// The "Tim" view of "/attendance" on the desktop: the "Saring tim" filter
// ("Perlu dicek", and "Semua" for who may see everyone's day), the list of
// the chosen records, and which one the evidence panel shows.
class ReviewDeskModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // The "Tampilan absen" switch between "Saya" and "Tim" is offered.
    Q_PROPERTY(bool teamViewOffered READ teamViewOffered NOTIFY userChanged)
    // "review" or "all".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // [{value, label, count}] of "Saring tim".
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY changed)
    // Rows: id, name, label, tone, time, caption, address.
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool listLoading READ listLoading NOTIFY changed)
    Q_PROPERTY(bool listFailed READ listFailed NOTIFY changed)
    Q_PROPERTY(QString listErrorText READ listErrorText CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The record in the evidence panel; empty for the placeholder.
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)

  public:
    explicit ReviewDeskModel(QObject* parent = nullptr);

    bool teamViewOffered() const;
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    QVariantList filterOptions() const;
    RowListModel* rows() const { return m_rows; }
    bool listLoading() const;
    bool listFailed() const;
    QString listErrorText() const;
    QString emptyText() const;
    bool empty() const;
    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString& id);

    Q_INVOKABLE void retryList();

  signals:
    void userChanged();
    void filterChanged();
    void changed();
    void selectedIdChanged();

  protected:
    void onUserChanged() override;

  private:
    bool seesEveryone() const;
    const QueryObserver& shown() const;
    void update();

    QString m_filter = QStringLiteral("review");
    QString m_selectedId;
    QString m_today;
    QueryObserver m_review;
    QueryObserver m_todayRecords;
    RowListModel* m_rows;
};

} // namespace lumora::attendance
