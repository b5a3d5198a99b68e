#pragma once

#include "features/organization/branch_rules.h"
#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::organization {

// "/branches/{id}": the branch's fields and attendance rule as drafts, the
// rule preview, saving in up to two calls, archiving and restoring. The
// drafts are made once from the loaded branch and kept while it stays
// open; what counts as changed compares them with the branch as loaded now.
class BranchModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString branchId READ branchId WRITE setBranchId NOTIFY branchIdChanged)

    Q_PROPERTY(bool hasBranch READ hasBranch NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool archived READ archived NOTIFY changed)
    Q_PROPERTY(bool hasRule READ hasRule NOTIFY changed)

    Q_PROPERTY(QString name READ name NOTIFY draftChanged)
    Q_PROPERTY(QString timezone READ timezone NOTIFY draftChanged)
    Q_PROPERTY(QString latitude READ latitude NOTIFY draftChanged)
    Q_PROPERTY(QString longitude READ longitude NOTIFY draftChanged)
    Q_PROPERTY(QString geofence READ geofence NOTIFY draftChanged)
    Q_PROPERTY(QString accuracy READ accuracy NOTIFY draftChanged)
    Q_PROPERTY(bool pinMissing READ pinMissing NOTIFY draftChanged)

    // [0..6] chosen, ascending.
    Q_PROPERTY(QVariantList workingDays READ workingDays NOTIFY draftChanged)
    Q_PROPERTY(QString workEnd READ workEnd NOTIFY draftChanged)
    Q_PROPERTY(QString mealAmount READ mealAmount NOTIFY draftChanged)
    Q_PROPERTY(bool selfieRequired READ selfieRequired NOTIFY draftChanged)
    // [{start, end, title, pill, tone}]
    Q_PROPERTY(QVariantList windows READ windows NOTIFY draftChanged)
    Q_PROPERTY(bool canRemoveWindow READ canRemoveWindow NOTIFY draftChanged)

    Q_PROPERTY(bool canEditBranch READ canEditBranch NOTIFY changed)
    Q_PROPERTY(bool canEditRule READ canEditRule NOTIFY changed)
    Q_PROPERTY(bool canArchive READ canArchive NOTIFY changed)
    Q_PROPERTY(bool showsSave READ showsSave NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)

    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY previewChanged)
    Q_PROPERTY(bool previewFailed READ previewFailed NOTIFY previewChanged)
    // [{label, value}]
    Q_PROPERTY(QVariantList previewRows READ previewRows NOTIFY previewChanged)

public:
    explicit BranchModel(QObject* parent = nullptr);

    QString branchId() const { return m_branchId; }
    void setBranchId(const QString& id);

    bool hasBranch() const { return !m_branch.isEmpty(); }
    QString title() const;
    bool archived() const;
    bool hasRule() const;

    QString name() const { return m_draft.name; }
    QString timezone() const { return m_draft.timezone; }
    QString latitude() const { return m_draft.latitude; }
    QString longitude() const { return m_draft.longitude; }
    QString geofence() const { return m_draft.geofence; }
    QString accuracy() const { return m_draft.accuracy; }
    bool pinMissing() const;
    QVariantList workingDays() const;
    QString workEnd() const { return m_rule.workEnd; }
    QString mealAmount() const { return m_rule.mealAmount; }
    bool selfieRequired() const { return m_rule.selfieRequired; }
    QVariantList windows() const { return windowRows(m_rule.windows); }
    bool canRemoveWindow() const;

    bool canEditBranch() const;
    bool canEditRule() const;
    bool canArchive() const;
    bool showsSave() const;
    bool canSave() const;
    bool saving() const { return m_saving; }

    bool previewLoading() const { return m_preview.loading(); }
    bool previewFailed() const { return m_preview.failed(); }
    QVariantList previewRows() const;

    Q_INVOKABLE void setBranchField(const QString& name, const QString& value);
    Q_INVOKABLE void toggleDay(int day);
    Q_INVOKABLE void setRuleField(const QString& name, const QVariant& value);
    // Appends the next window; its index.
    Q_INVOKABLE int addWindow();
    Q_INVOKABLE QString windowField(int index, const QString& name) const;
    Q_INVOKABLE bool windowMeal(int index) const;
    Q_INVOKABLE void setWindowField(int index, const QString& name, const QVariant& value);
    Q_INVOKABLE void removeWindow(int index);

    Q_INVOKABLE bool save();
    Q_INVOKABLE bool toggleArchived();

    const BranchDraft& branchDraft() const { return m_draft; }
    const RuleDraft& ruleDraft() const { return m_rule; }

signals:
    void branchIdChanged();
    void changed();
    void draftChanged();
    void busyChanged();
    void previewChanged();
    // One press of "Simpan" or "Arsipkan" has settled.
    void saveFinished(bool ok);

protected:
    void onUserChanged() override;

private:
    void watch();
    void update();
    bool isChanged() const;
    void finishSave(bool ok);
    void setSaving(bool saving);

    QString m_branchId;
    QueryObserver m_query;
    QueryObserver m_preview;
    MutationRunner* m_runner;
    QJsonObject m_branch;
    QString m_draftsFor; // the branch the drafts were made from
    BranchDraft m_draft;
    RuleDraft m_rule;
    bool m_saving = false;
    // The press being settled: what it sends next, and whether the branch
    // part went through.
    std::optional<QJsonObject> m_pendingRule;
    bool m_branchSaved = false;
    QString m_step; // "branch", "rule" or "archive"
};

} // namespace lumora::organization
