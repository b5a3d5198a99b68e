#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonObject>
#include <QVariantList>

namespace lumora::console {

// One organization's page: its head and tabs, the overview's tiles, charts
// and figures, its branches, and the plan and limits form's stored values.
// The members, the log, the notes and the storage have models of their own.
class OrganizationModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY orgIdChanged)
    Q_PROPERTY(QVariantMap search READ search WRITE setSearch NOTIFY tabChanged)
    // "", "members", "branches", "activity", "notes", "settings".
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)

    // {id, name, isActive, statusLabel, statusTone, subtitle,
    // suspendedBanner, suspendedReason}
    Q_PROPERTY(QVariantMap head READ head NOTIFY changed)
    // [{key, label, count}]; no count until it is known (and none for no
    // notes).
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)

    // Overview.
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY changed)
    Q_PROPERTY(QVariantList pinnedNotes READ pinnedNotes NOTIFY changed)
    // {used, limit, percent, level, badge, badgeTone}
    Q_PROPERTY(QVariantMap employeesTile READ employeesTile NOTIFY changed)
    Q_PROPERTY(QVariantMap branchesTile READ branchesTile NOTIFY changed)
    Q_PROPERTY(QString membersCount READ membersCount NOTIFY changed)
    Q_PROPERTY(QString loginsText READ loginsText NOTIFY changed)
    // The 30 days: [{key, label, tone, selected, total, values}], the days,
    // and whether every value is 0.
    Q_PROPERTY(QVariantList series READ series NOTIFY changed)
    Q_PROPERTY(QStringList days READ days NOTIFY changed)
    Q_PROPERTY(bool seriesEmpty READ seriesEmpty NOTIFY changed)
    // [{label, count}] and their sum.
    Q_PROPERTY(QVariantList roles READ roles NOTIFY changed)
    Q_PROPERTY(int roleTotal READ roleTotal NOTIFY changed)
    // [{label, value, caption}]
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    // [{label, value}]
    Q_PROPERTY(QVariantList account READ account NOTIFY changed)
    Q_PROPERTY(bool insightsLoading READ insightsLoading NOTIFY changed)
    Q_PROPERTY(bool insightsFailed READ insightsFailed NOTIFY changed)

    // Branches: "1 dari 2 cabang aktif terpakai" and one map per branch
    // {id, name, timezone, active, employeesText, createdText}.
    Q_PROPERTY(QString branchesTitle READ branchesTitle NOTIFY changed)
    Q_PROPERTY(QVariantList branches READ branches NOTIFY changed)

    // The stored terms for the form: {plan, subscriptionStatus, segment,
    // employeeLimit, branchLimit, employeesUsed, branchesUsed}.
    Q_PROPERTY(QVariantMap terms READ terms NOTIFY changed)

public:
    explicit OrganizationModel(QObject* parent = nullptr);

    QString orgId() const { return m_orgId; }
    void setOrgId(const QString& id);
    QVariantMap search() const { return m_search; }
    void setSearch(const QVariantMap& search);
    QString tab() const;

    QVariantMap head() const;
    QVariantList tabs() const;
    int pinnedCount() const;
    QVariantList pinnedNotes() const;
    QVariantMap employeesTile() const;
    QVariantMap branchesTile() const;
    QString membersCount() const;
    QString loginsText() const;
    QVariantList series() const;
    QStringList days() const;
    bool seriesEmpty() const;
    QVariantList roles() const;
    int roleTotal() const;
    QVariantList totals() const;
    QVariantList account() const;
    bool insightsLoading() const { return m_insights.loading(); }
    bool insightsFailed() const { return m_insights.failed() && !m_insights.hasData(); }
    QString branchesTitle() const;
    QVariantList branches() const;
    QVariantMap terms() const;

    // The page's address with another tab.
    Q_INVOKABLE QString tabAddress(const QString& tab) const;
    Q_INVOKABLE void retryInsights();
    // The form's checks and the fields it would send.
    Q_INVOKABLE QString employeeLimitError(const QString& text) const;
    Q_INVOKABLE QString branchLimitError(const QString& text) const;
    Q_INVOKABLE QVariantMap changedTerms(const QVariantMap& edited) const;

    QJsonObject organization() const;

signals:
    void orgIdChanged();
    void tabChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void restart();
    QJsonObject insights() const;
    QJsonArray notes() const;
    QJsonArray members() const;

    QString m_orgId;
    QVariantMap m_search;
    QueryObserver m_org;
    QueryObserver m_insights;
    QueryObserver m_members;
    QueryObserver m_notes;
};

} // namespace lumora::console
