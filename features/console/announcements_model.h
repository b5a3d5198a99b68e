/*
 * Declares the announcements page model for QML. Its properties are grouped by notify signal:
 * draftChanged for the fields, counters and errors; pickingChanged for the organization picker;
 * recipientsChanged for the count line, send gate and confirmation text; historyChanged for
 * figures and rows; busyChanged for send and withdrawal progress. Getters compute their values
 * from m_draft and three query observers on every read, rather than caching results. Sending runs
 * in two steps: trySend emits confirmRequested, then send issues the request.
 */
#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/console/announcement_rules.h"

#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// The announcements page: the draft with its counters and recipient count
// (asked for 350 ms after the target last changed), sending it, and the
// history with reuse and withdrawal. One change at a time.
class AnnouncementsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY draftChanged)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY draftChanged)
    Q_PROPERTY(QString audience READ audience WRITE setAudience NOTIFY draftChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY draftChanged)
    Q_PROPERTY(bool titleVisited READ titleVisited WRITE setTitleVisited NOTIFY draftChanged)
    Q_PROPERTY(bool bodyVisited READ bodyVisited WRITE setBodyVisited NOTIFY draftChanged)
    Q_PROPERTY(QString pickSearch READ pickSearch WRITE setPickSearch NOTIFY draftChanged)
    Q_PROPERTY(int titleMax READ titleMax CONSTANT)
    Q_PROPERTY(int bodyMax READ bodyMax CONSTANT)

    Q_PROPERTY(QVariantMap titleCounter READ titleCounter NOTIFY draftChanged)
    Q_PROPERTY(QVariantMap bodyCounter READ bodyCounter NOTIFY draftChanged)
    Q_PROPERTY(QString titleError READ titleError NOTIFY draftChanged)
    Q_PROPERTY(QString bodyError READ bodyError NOTIFY draftChanged)
    Q_PROPERTY(QString audienceHint READ audienceHint NOTIFY draftChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY draftChanged)

    Q_PROPERTY(QVariantList pickable READ pickable NOTIFY pickingChanged)
    // [{id, name, removeName}]
    Q_PROPERTY(QVariantList picked READ picked NOTIFY pickingChanged)
    Q_PROPERTY(QString pickedText READ pickedText NOTIFY pickingChanged)
    Q_PROPERTY(bool pickedFull READ pickedFull NOTIFY pickingChanged)
    Q_PROPERTY(bool organizationsLoading READ organizationsLoading NOTIFY pickingChanged)
    Q_PROPERTY(bool organizationsFailed READ organizationsFailed NOTIFY pickingChanged)

    // {text, tone}
    Q_PROPERTY(QVariantMap recipientLine READ recipientLine NOTIFY recipientsChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY recipientsChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY recipientsChanged)
    Q_PROPERTY(QString confirmBody READ confirmBody NOTIFY draftChanged)

    Q_PROPERTY(QVariantMap figures READ figures NOTIFY historyChanged)
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY busyChanged)
    Q_PROPERTY(QString withdrawing READ withdrawing NOTIFY busyChanged)

public:
    // Starts observing for the current user through setCore at construction.
    explicit AnnouncementsModel(QObject* parent = nullptr);

    QString title() const { return m_draft.title; }
    void setTitle(const QString& title);
    QString body() const { return m_draft.body; }
    void setBody(const QString& body);
    QString audience() const { return m_draft.audience; }
    void setAudience(const QString& audience);
    QString mode() const { return m_draft.mode; }
    void setMode(const QString& mode);
    bool titleVisited() const { return m_titleVisited; }
    void setTitleVisited(bool visited);
    bool bodyVisited() const { return m_bodyVisited; }
    void setBodyVisited(bool visited);
    QString pickSearch() const { return m_pickSearch; }
    void setPickSearch(const QString& text);
    int titleMax() const { return kAnnouncementTitleMax; }
    int bodyMax() const { return kAnnouncementBodyMax; }

    QVariantMap titleCounter() const;
    QVariantMap bodyCounter() const;
    QString titleError() const;
    QString bodyError() const;
    QString audienceHint() const;
    bool dirty() const;

    QVariantList pickable() const;
    QVariantList picked() const;
    QString pickedText() const;
    bool pickedFull() const;
    bool organizationsLoading() const;
    bool organizationsFailed() const;

    // Public so the confirmation and send gate read the same state as the recipient line.
    RecipientState recipientState() const;
    QVariantMap recipientLine() const;
    bool canSend() const;
    QString confirmText() const;
    QString confirmBody() const;

    QVariantMap figures() const;
    QVariantList history() const;
    bool historyLoading() const;

    bool busy() const;
    // True only while the running change is a send.
    bool sending() const { return busy() && m_action == u"send"; }
    // The id being withdrawn, or empty when no withdrawal runs, so each history row can tell
    // whether it is the one in progress.
    QString withdrawing() const { return busy() && m_action == u"withdraw" ? m_target : QString(); }

    Q_INVOKABLE void togglePick(const QString& organizationId);
    Q_INVOKABLE void clearPicks();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void retryCount();
    Q_INVOKABLE void retryOrganizations();
    // Marks both fields visited; asks for confirmation when sending is
    // possible (confirmRequested).
    Q_INVOKABLE void trySend();
    // Returns false when the draft cannot be sent or a change is already running.
    Q_INVOKABLE bool send();
    Q_INVOKABLE bool withdraw(const QString& announcementId);
    // Copies the matching history entry into the editor and emits reused; the current draft is
    // replaced without asking.
    Q_INVOKABLE void reuse(const QString& announcementId);

signals:
    void draftChanged();
    void pickingChanged();
    void recipientsChanged();
    void historyChanged();
    void busyChanged();
    // Emitted by trySend only; nothing is sent until send is called.
    void confirmRequested();
    // Emitted after the draft has been reset to its defaults.
    void sent();
    void withdrawn();
    void reused();

protected:
    // Re-observes history and organizations and recounts immediately.
    void onUserChanged() override;

private:
    void draftTargetChanged();
    void countNow();
    QHash<QString, QString> organizationNames() const;
    bool run(const QString& action, const QString& method, const QString& path, const QVariant& body);

    AnnouncementDraft m_draft;
    bool m_titleVisited = false;
    bool m_bodyVisited = false;
    QString m_pickSearch;
    QString m_countedRequest; // the request text the count was last asked for
    // Its running state also marks any held count answer as not current.
    QTimer m_countDelay;
    QueryObserver m_history;
    QueryObserver m_organizations;
    QueryObserver m_count;
    MutationRunner* m_runner;
    // "send" or "withdraw", kept after the run ends, so sending and withdrawing also check busy.
    QString m_action;
    // Set only when a withdrawal starts; read through withdrawing.
    QString m_target;
    // Minute ticker that re-emits historyChanged.
    QTimer m_clock;
};

} // namespace lumora::console
