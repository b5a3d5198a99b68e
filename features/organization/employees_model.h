#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora::organization {

// "/employees": the team with today's attendance at a glance. Rows are the
// employees of the list answer that pass the search and the chosen filter;
// the filter "review" hands the list over to the review page.
class EmployeesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    Q_PROPERTY(bool supervisorView READ supervisorView NOTIFY viewerChanged)
    // "Masuk" and "Pulang" columns: the viewer sees everyone's attendance.
    Q_PROPERTY(bool showsTimes READ showsTimes NOTIFY viewerChanged)
    // The status pill links to the record.
    Q_PROPERTY(bool linksRecords READ linksRecords NOTIFY viewerChanged)

    // "all", "present", "late", "not_yet" or "review".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY listChanged)
    // [{value, label, count?}] for "Saring tim"; empty: no chips.
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY listChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listChanged)
    Q_PROPERTY(bool reviewMode READ reviewMode NOTIFY listChanged)
    // [{id, name, avatarVersion, roleName, branchName, clockIn, clockOut,
    //   statusLabel, statusTone, recordId, recordAddress, address, trailingLabel,
    //   trailingTone, trailingTime, subtitle}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    // The first listed employee, shown read-only beside the list.
    Q_PROPERTY(QString firstEmployeeId READ firstEmployeeId NOTIFY listChanged)

public:
    explicit EmployeesModel(QObject* parent = nullptr);

    bool canCreate() const;
    bool supervisorView() const;
    bool showsTimes() const;
    bool linksRecords() const;
    // The create button: hidden on narrow layouts for admins who create
    // through the central quick-create menu.
    Q_INVOKABLE bool showsCreate(bool narrow) const;

    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    QVariantList filterChips() const { return m_chips; }
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    bool reviewMode() const { return m_filter == u"review"; }
    QVariantList rows() const { return m_rows; }
    QString emptyText() const;
    QString firstEmployeeId() const;

    // The filter carried in the address ("status"), when it is one of them.
    Q_INVOKABLE void applyAddressStatus(const QString& status);
    // The address that keeps the chosen filter ("/employees?status=late").
    Q_INVOKABLE QString filterAddress() const;

signals:
    void viewerChanged();
    void listChanged();

protected:
    void onUserChanged() override;

private:
    void rebuild();
    bool attendanceLoaded() const;

    QueryObserver m_employees;
    QueryObserver m_records;
    QueryObserver m_reviewCount;
    QString m_today;
    QString m_filter = QStringLiteral("all");
    QString m_search;
    QVariantList m_chips;
    QVariantList m_rows;
};

} // namespace lumora::organization
