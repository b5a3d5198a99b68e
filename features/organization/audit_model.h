#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora::organization {

// "/audit": the history for the chosen action and range, and one entry in
// full while its dialog is open.
class AuditModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList actionOptions READ actionOptions CONSTANT)
    Q_PROPERTY(QVariantList rangeOptions READ rangeOptions CONSTANT)
    Q_PROPERTY(QString action READ action NOTIFY choiceChanged)
    Q_PROPERTY(QString range READ range NOTIFY choiceChanged)
    Q_PROPERTY(bool customRange READ customRange NOTIFY choiceChanged)
    // [{id, actionLabel, actor, time}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY listChanged)
    // The open entry.
    Q_PROPERTY(QString entryId READ entryId NOTIFY entryChanged)
    Q_PROPERTY(bool entryLoading READ entryLoading NOTIFY entryChanged)
    Q_PROPERTY(QString entryError READ entryError NOTIFY entryChanged)
    // {title, actor, entity, time, reason, before, after, metadata, changed}
    Q_PROPERTY(QVariantMap entry READ entry NOTIFY entryChanged)

public:
    explicit AuditModel(QObject* parent = nullptr);

    QVariantList actionOptions() const;
    QVariantList rangeOptions() const;
    QString action() const { return m_action; }
    QString range() const { return m_range; }
    bool customRange() const;
    QVariantList rows() const { return m_rows; }
    bool empty() const { return m_rows.isEmpty(); }
    QString rangeText() const;
    QString entryId() const { return m_entryId; }
    bool entryLoading() const;
    QString entryError() const;
    QVariantMap entry() const;

    // Choosing reloads at once, except while the range is "Pilih tanggal".
    Q_INVOKABLE void chooseAction(const QString& action);
    Q_INVOKABLE void chooseRange(const QString& range);
    // "Terapkan": the typed dates with the current action.
    Q_INVOKABLE bool apply(const QString& from, const QString& to);
    Q_INVOKABLE void openEntry(const QString& id);
    Q_INVOKABLE void closeEntry();

signals:
    void choiceChanged();
    void listChanged();
    void entryChanged();

protected:
    void onUserChanged() override;

private:
    bool load(const QString& from, const QString& to);
    void rebuild();

    QueryObserver m_list;
    QueryObserver m_entry;
    QString m_action;
    QString m_range;
    QVariantMap m_params;
    QString m_entryId;
    QVariantList m_rows;
};

} // namespace lumora::organization
