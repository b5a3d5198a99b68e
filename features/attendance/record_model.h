#pragma once

#include "core/query_observer.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/correction_model.h"
#include "ui/shell/screen_model.h"

#include <QJsonObject>
#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::attendance {

// One attendance record as evidence: the heading, both photos, the detail
// rows in the viewer's order, "Tandai sudah dicek", the "Koreksi" form and
// "Riwayat koreksi". Serves the record screen and the review desk's panel.
// While the record loads, its row from a cached list stands in, without
// actions.
class AttendanceRecordModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordIdChanged)

    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool own READ own NOTIFY changed)
    Q_PROPERTY(QString headingTitle READ headingTitle NOTIFY changed)
    Q_PROPERTY(QString headingSubtitle READ headingSubtitle NOTIFY changed)
    Q_PROPERTY(QString pillLabel READ pillLabel NOTIFY changed)
    Q_PROPERTY(QString pillTone READ pillTone NOTIFY changed)
    // [{kind, label, dialogTitle, time, expected, loading, source}]: "Masuk"
    // and "Pulang"; source is empty for "Tidak ada foto".
    Q_PROPERTY(QVariantList photos READ photos NOTIFY photosChanged)
    // [{key, label, value, tone, note, noteTone, pill}]
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)

    Q_PROPERTY(bool canMarkReviewed READ canMarkReviewed NOTIFY changed)
    Q_PROPERTY(bool marking READ marking NOTIFY markingChanged)

    // The viewer may correct this record: the "Koreksi" section shows.
    Q_PROPERTY(bool correctable READ correctable NOTIFY changed)
    // The zone is still being looked up on the branch.
    Q_PROPERTY(bool zonePending READ zonePending NOTIFY changed)
    // No zone could be found: the section says the view failed instead.
    Q_PROPERTY(bool zoneMissing READ zoneMissing NOTIFY changed)
    Q_PROPERTY(QString zoneMissingText READ zoneMissingText CONSTANT)
    Q_PROPERTY(lumora::attendance::CorrectionModel* correction READ correction CONSTANT)

    // [{id, description, details}]
    Q_PROPERTY(QVariantList adjustments READ adjustments NOTIFY changed)

  public:
    explicit AttendanceRecordModel(QObject* parent = nullptr);

    QString recordId() const { return m_recordId; }
    void setRecordId(const QString& id);

    bool hasRecord() const { return !m_record.isEmpty(); }
    bool placeholder() const { return m_placeholder; }
    bool own() const;
    QString headingTitle() const { return m_heading.title; }
    QString headingSubtitle() const { return m_heading.subtitle; }
    QString pillLabel() const { return m_heading.pillLabel; }
    QString pillTone() const { return m_heading.pillTone; }
    QVariantList photos() const { return m_photos; }
    QVariantList details() const;

    bool canMarkReviewed() const;
    bool marking() const;
    bool correctable() const;
    bool zonePending() const;
    bool zoneMissing() const;
    QString zoneMissingText() const { return viewFailedText(); }
    CorrectionModel* correction() const { return m_correction; }
    QVariantList adjustments() const;

    // "Tandai sudah dicek". Returns whether a request was sent.
    Q_INVOKABLE bool markReviewed();

  signals:
    void recordIdChanged();
    void changed();
    void photosChanged();
    void markingChanged();
    void marked(const QString& recordId);

  protected:
    void onUserChanged() override;

  private:
    void watch();
    void update();
    void updatePhotos();
    void updateCorrection();
    // The record's own zone (answer, else its branch); empty when unknown.
    QString recordZone() const;
    // What times are shown in: the record's zone, else the organization's.
    QString displayZone() const;
    QJsonArray ruleWindows() const;

    QString m_recordId;
    QString m_markingId;
    QueryObserver m_query;
    QueryObserver m_branch;
    QueryObserver m_clockInPhoto;
    QueryObserver m_clockOutPhoto;
    MutationRunner* m_markRunner;
    CorrectionModel* m_correction;

    QJsonObject m_answer;
    QJsonObject m_record;
    bool m_placeholder = false;
    Heading m_heading;
    QVariantList m_photos;
};

} // namespace lumora::attendance
