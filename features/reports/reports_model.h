#pragma once

#include "core/query_observer.h"
#include "features/reports/report_rules.h"
#include "ui/common/row_list_model.h"
#include "ui/shell/screen_model.h"

#include <QJsonObject>
#include <QVariantList>

namespace lumora::reports {

// The "/laporan" screen: one month of one report kind, laid out for its kind,
// and the PDF export. While another kind or month loads, the report shown
// before stays; an answer with an amount that breaks the money rules fails
// the screen like a failed load. Load failures show the service's message.
class ReportsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    // YYYY-MM; empty until one is known.
    Q_PROPERTY(QString month READ month WRITE setMonth NOTIFY monthChanged)
    Q_PROPERTY(QVariantList monthOptions READ monthOptions NOTIFY reportChanged)

    // A report is on screen (false until the first arrives).
    Q_PROPERTY(bool ready READ ready NOTIFY reportChanged)
    // The answer held no report: "Belum ada angka".
    Q_PROPERTY(bool empty READ empty NOTIFY reportChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // The kind of the report on screen, which decides its layout.
    Q_PROPERTY(QString shownKind READ shownKind NOTIFY reportChanged)

    // Every kind but transactions.
    Q_PROPERTY(QString headlineLabel READ headlineLabel NOTIFY reportChanged)
    Q_PROPERTY(QString headlineValue READ headlineValue NOTIFY reportChanged)
    Q_PROPERTY(bool hasHeadlineValue READ hasHeadlineValue NOTIFY reportChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY reportChanged)
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(lumora::RowListModel* employees READ employees CONSTANT)

    // Transactions.
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY reportChanged)
    // [{label, caption, tooltip, height, tone, current}]
    Q_PROPERTY(QVariantList weekBars READ weekBars NOTIFY reportChanged)
    Q_PROPERTY(int chartHeight READ chartHeight CONSTANT)
    // [{key, label, amountText, percentText, share, tone}]
    Q_PROPERTY(QVariantList mix READ mix NOTIFY reportChanged)
    Q_PROPERTY(lumora::RowListModel* cashiers READ cashiers CONSTANT)

    // Export.
    Q_PROPERTY(bool canExport READ canExport NOTIFY viewerChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY exportingChanged)
    Q_PROPERTY(QString exportText READ exportText NOTIFY exportingChanged)

public:
    explicit ReportsModel(QObject* parent = nullptr);

    QString kind() const { return kindKey(m_kind); }
    void setKind(const QString& kind);
    QVariantList kindOptions() const { return kindChoices(); }
    QString month() const { return m_month; }
    void setMonth(const QString& month);
    QVariantList monthOptions() const;

    bool ready() const { return m_ready; }
    bool empty() const { return m_ready && m_report.isEmpty(); }
    QString emptyText() const { return reports::emptyText(); }
    QString shownKind() const { return m_ready ? kindKey(m_shownKind) : QString(); }

    QString headlineLabel() const { return m_generic.headlineLabel; }
    QString headlineValue() const { return m_generic.headlineValue; }
    bool hasHeadlineValue() const { return m_generic.hasHeadlineValue; }
    QString caption() const { return m_generic.caption; }
    RowListModel* rows() { return &m_rows; }
    RowListModel* employees() { return &m_employees; }

    QString revenueText() const { return m_revenueText; }
    QVariantList weekBars() const { return m_weekBars; }
    int chartHeight() const { return kWeekChartHeight; }
    QVariantList mix() const { return m_mix; }
    RowListModel* cashiers() { return &m_cashiers; }

    bool canExport() const;
    bool exporting() const { return m_exporting; }
    bool exportEnabled() const { return m_ready && !m_report.isEmpty() && !m_exporting; }
    QString exportText() const { return exportButtonText(m_exporting); }

    // "Unduh PDF": the current kind and month, saved into the downloads.
    Q_INVOKABLE void exportPdf();

signals:
    void kindChanged();
    void monthChanged();
    void reportChanged();
    void viewerChanged();
    void exportingChanged();
    // The export's outcome, for tests and flows that follow it.
    void exported(bool ok, const QString& text);

protected:
    void onUserChanged() override;

private:
    void watch();
    void take();
    void rebuild();
    void clearLayouts();

    QueryObserver m_query;
    QStringList m_wantedKey;
    Kind m_kind = Kind::Transactions;
    bool m_kindChosen = false;
    QString m_month;
    Kind m_shownKind = Kind::Transactions;
    QJsonObject m_report; // the last good report shown
    bool m_ready = false;

    GenericReport m_generic;
    RowListModel m_rows;
    RowListModel m_employees;
    QString m_revenueText;
    QVariantList m_weekBars;
    QVariantList m_mix;
    RowListModel m_cashiers;

    bool m_exporting = false;
};

} // namespace lumora::reports
