/*
 * Drives the announcements page. Setters keep an AnnouncementDraft and emit draftChanged or
 * pickingChanged, and any change to the target restarts a single-shot delay whose timeout runs
 * countNow, which observes a count query keyed by the draft's preview request text. recipientState
 * compares that stored key with the current draft's key, so an answer for an older target never
 * reads as settled. Sending and withdrawing share one MutationRunner through run, which refuses
 * while busy and records m_action so the success handler knows whether to clear the draft or
 * report a withdrawal. History rows are rebuilt from the history query, with names from the
 * organizations query and a minute timer that recomputes them against the clock.
 */
#include "features/console/announcements_model.h"

#include "core/clock.h"
#include "core/mutation_runner.h"
#include "features/console/announcement_queries.h"
#include "features/console/console_queries.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace lumora::console {

namespace {

// Wait after the last target change before counting, so several picks made within 350 ms of each
// other produce one count request.
constexpr int kCountDelayMs = 350;

} // namespace

AnnouncementsModel::AnnouncementsModel(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // Single-shot, so each change restarts one wait instead of counting repeatedly; the object
    // name makes the timer findable through QObject::findChild.
    m_countDelay.setSingleShot(true);
    m_countDelay.setInterval(kCountDelayMs);
    m_countDelay.setObjectName(QStringLiteral("countDelay"));
    connect(&m_countDelay, &QTimer::timeout, this, &AnnouncementsModel::countNow);
    connect(&m_count, &QueryObserver::changed, this, &AnnouncementsModel::recipientsChanged);
    connect(&m_history, &QueryObserver::changed, this, &AnnouncementsModel::historyChanged);
    // Organizations feed both the picker and the organization names in history rows, so both
    // readers are told.
    connect(&m_organizations, &QueryObserver::changed, this, [this] {
        emit pickingChanged();
        emit historyChanged(); // the names of picked organizations
    });
    // recipientLine and canSend read the draft as well as the count answer, so every draft change
    // notifies them.
    connect(this, &AnnouncementsModel::draftChanged, this, &AnnouncementsModel::recipientsChanged);

    connect(m_runner, &MutationRunner::busyChanged, this, &AnnouncementsModel::busyChanged);
    // m_action, set in run, tells which request this was. For a send the response's "recipients"
    // field is reported (0 when absent), then the draft is cleared before sent is emitted.
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant& data, const QString& text) {
        if (m_action == u"send") {
            const int recipients = data.toMap().value(QStringLiteral("recipients")).toInt();
            changeSucceeded(QStringLiteral("Pengumuman terkirim ke ") + QString::number(recipients)
                            + QStringLiteral(" orang."));
            // Resetting goes through draftTargetChanged, so the default all-organizations target
            // is counted again after the delay.
            reset();
            emit sent();
        } else {
            changeSucceeded(text);
            emit withdrawn();
        }
    });
    connect(m_runner, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) { changeFailed(text); });

    // Re-emits historyChanged each minute so history() is recomputed with a fresh Clock reading;
    // it runs for the model's whole life.
    m_clock.setInterval(60'000);
    connect(&m_clock, &QTimer::timeout, this, &AnnouncementsModel::historyChanged);
    m_clock.start();
    // Only the history query drives the screen's loading and error state; organization or count
    // failures have their own properties.
    setLoadQuery(&m_history, QStringLiteral("Gagal memuat riwayat pengumuman."));
    setCore(ClientCore::instance());
}

// An empty QuerySpec stops observing when there is no core. The stored key is cleared so no
// earlier answer counts as current, and the count is asked for at once, skipping the delay.
void AnnouncementsModel::onUserChanged()
{
    observe(m_history, core() ? announcementsQuery() : QuerySpec());
    observe(m_organizations, core() ? organizationsQuery() : QuerySpec());
    m_countedRequest.clear();
    countNow();
}

// Clipped to 80 characters, so a 90-character paste keeps its first 80. Title and body leave the
// target alone, so no recount is started.
void AnnouncementsModel::setTitle(const QString& title)
{
    if (m_draft.title == title)
        return;
    m_draft.title = title.left(kAnnouncementTitleMax);
    emit draftChanged();
}

void AnnouncementsModel::setBody(const QString& body)
{
    if (m_draft.body == body)
        return;
    m_draft.body = body.left(kAnnouncementBodyMax);
    emit draftChanged();
}

// Any value other than "owners" becomes "all", so an unknown audience string means all members.
void AnnouncementsModel::setAudience(const QString& audience)
{
    const QString value = audience == u"owners" ? QStringLiteral("owners") : QStringLiteral("all");
    if (m_draft.audience == value)
        return;
    m_draft.audience = value;
    draftTargetChanged();
}

// Anything other than "pick" means all organizations; the picked ids stay in the draft when
// switching back.
void AnnouncementsModel::setMode(const QString& mode)
{
    const QString value = mode == u"pick" ? QStringLiteral("pick") : QStringLiteral("all");
    if (m_draft.mode == value)
        return;
    m_draft.mode = value;
    draftTargetChanged();
}

// Only titleError reads this flag; it is announced through draftChanged because that is the
// property's notify signal.
void AnnouncementsModel::setTitleVisited(bool visited)
{
    if (m_titleVisited == visited)
        return;
    m_titleVisited = visited;
    emit draftChanged();
}

void AnnouncementsModel::setBodyVisited(bool visited)
{
    if (m_bodyVisited == visited)
        return;
    m_bodyVisited = visited;
    emit draftChanged();
}

// draftChanged is the pickSearch property's notify signal; pickingChanged refilters the pickable
// list.
void AnnouncementsModel::setPickSearch(const QString& text)
{
    if (m_pickSearch == text)
        return;
    m_pickSearch = text;
    emit draftChanged();
    emit pickingChanged();
}

// Shared by audience, mode and pick changes. QTimer::start on a running timer restarts it, so
// countNow runs 350 ms after the last of several quick changes.
void AnnouncementsModel::draftTargetChanged()
{
    emit draftChanged();
    emit pickingChanged();
    // A target that cannot be counted asks for nothing; the line says why.
    if (previewRequestText(m_draft).isEmpty())
        m_countDelay.stop();
    else
        m_countDelay.start();
}

// Returns early for an invalid target or no core, leaving the previous key in place. The key is
// stored before observing so recipientState can match the answer to it.
void AnnouncementsModel::countNow()
{
    const QString request = previewRequestText(m_draft);
    if (request.isEmpty() || !core())
        return;
    m_countedRequest = request;
    // The request text is the query's key, so drafts with the same audience and the same sorted
    // picks share one answer.
    observe(m_count, announcementCountQuery(request, previewRequest(m_draft)));
    emit recipientsChanged();
}

QVariantMap AnnouncementsModel::titleCounter() const
{
    return characterCounter(m_draft.title, kAnnouncementTitleMax);
}

QVariantMap AnnouncementsModel::bodyCounter() const
{
    return characterCounter(m_draft.body, kAnnouncementBodyMax);
}

QString AnnouncementsModel::titleError() const
{
    return draftFieldError(m_draft.title, m_titleVisited);
}

QString AnnouncementsModel::bodyError() const
{
    return draftFieldError(m_draft.body, m_bodyVisited);
}

QString AnnouncementsModel::audienceHint() const
{
    return console::audienceHint(m_draft.audience);
}

// Only the draft's fields count; visited flags and the search text never make the page dirty.
bool AnnouncementsModel::dirty() const
{
    return !(m_draft == AnnouncementDraft());
}

QVariantList AnnouncementsModel::pickable() const
{
    return pickableOrganizations(m_organizations.json().toObject().value(QLatin1String("organizations")).toArray(),
                                 m_pickSearch, m_draft.selected);
}

// Empty until organizations load. A repeated id keeps the last name, since QHash::insert replaces.
QHash<QString, QString> AnnouncementsModel::organizationNames() const
{
    QHash<QString, QString> names;
    for (const QJsonValue& org : m_organizations.json().toObject().value(QLatin1String("organizations")).toArray())
        names.insert(org.toObject().value(QLatin1String("id")).toString(),
                     org.toObject().value(QLatin1String("name")).toString());
    return names;
}

QVariantList AnnouncementsModel::picked() const
{
    const QHash<QString, QString> names = organizationNames();
    QVariantList out;
    for (const QString& id : m_draft.selected) {
        // An id with no loaded name is shown as the id itself.
        const QString name = names.value(id, id);
        out << QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("removeName"), QStringLiteral("Hapus ") + name + QStringLiteral(" dari pilihan")}};
    }
    return out;
}

QString AnnouncementsModel::pickedText() const
{
    return pickedCountText(int(m_draft.selected.size()));
}

bool AnnouncementsModel::pickedFull() const
{
    return m_draft.selected.size() >= kAnnouncementMaxPicked;
}

// Loading lasts until the first data or a failure; once data exists a later failure shows neither
// loading nor failed.
bool AnnouncementsModel::organizationsLoading() const
{
    return !m_organizations.hasData() && !m_organizations.failed();
}

bool AnnouncementsModel::organizationsFailed() const
{
    return m_organizations.failed() && !m_organizations.hasData();
}

// An answer counts only when it was asked for the draft's present key and no delay is pending.
// Picking a third organization changes the key and starts the timer, so the state turns to
// counting while m_count still holds the two-organization answer.
RecipientState AnnouncementsModel::recipientState() const
{
    RecipientState state;
    const bool current = !m_countedRequest.isEmpty() && m_countedRequest == previewRequestText(m_draft)
                         && !m_countDelay.isActive();
    state.failed = current && m_count.failed() && !m_count.fetching();
    state.settled = current && m_count.hasData() && !m_count.fetching() && !m_count.isPlaceholder();
    // Counting is the fallback, which includes having asked for nothing yet.
    state.counting = !state.settled && !state.failed;
    // Figures come from whatever answer m_count holds; missing fields read as 0.
    const QJsonObject answer = m_count.json().toObject();
    state.members = answer.value(QLatin1String("members")).toInt();
    state.organizations = answer.value(QLatin1String("organizations")).toInt();
    return state;
}

QVariantMap AnnouncementsModel::recipientLine() const
{
    return console::recipientLine(m_draft, recipientState());
}

bool AnnouncementsModel::canSend() const
{
    return canSendDraft(m_draft, recipientState());
}

// Uses the same figures as recipientState, so the confirmation quotes the counted numbers.
QString AnnouncementsModel::confirmText() const
{
    const RecipientState state = recipientState();
    return sendConfirmText(state.members, state.organizations, m_draft.audience);
}

QString AnnouncementsModel::confirmBody() const
{
    return bodyPreview(m_draft.body);
}

QVariantMap AnnouncementsModel::figures() const
{
    return announcementFigures(m_history.json().toObject().value(QLatin1String("announcements")).toArray());
}

// One clock reading for every row, so all rows are computed against the same moment.
QVariantList AnnouncementsModel::history() const
{
    const QHash<QString, QString> names = organizationNames();
    const QDateTime now = Clock::current()->now();
    QVariantList out;
    for (const QJsonValue& entry : m_history.json().toObject().value(QLatin1String("announcements")).toArray())
        out << announcementRow(entry.toObject(), names, now);
    return out;
}

bool AnnouncementsModel::historyLoading() const
{
    return loading();
}

bool AnnouncementsModel::busy() const
{
    return m_runner->busy();
}

// A present id is removed wherever it occurs; a new id is added only below 50 picks, and at the
// limit nothing changes and no signal is sent.
void AnnouncementsModel::togglePick(const QString& organizationId)
{
    if (m_draft.selected.contains(organizationId))
        m_draft.selected.removeAll(organizationId);
    else if (m_draft.selected.size() < kAnnouncementMaxPicked)
        m_draft.selected << organizationId;
    else
        return;
    draftTargetChanged();
}

void AnnouncementsModel::clearPicks()
{
    if (m_draft.selected.isEmpty())
        return;
    m_draft.selected.clear();
    draftTargetChanged();
}

// Clears the visited flags and the search as well as the draft.
void AnnouncementsModel::reset()
{
    m_draft = AnnouncementDraft();
    m_titleVisited = false;
    m_bodyVisited = false;
    m_pickSearch.clear();
    draftTargetChanged();
}

void AnnouncementsModel::retryCount()
{
    m_count.refetch();
}

void AnnouncementsModel::retryOrganizations()
{
    m_organizations.refetch();
}

// Both fields are marked visited first, so their errors show even when sending is refused.
// confirmRequested is only a request; send() is called after confirmation.
void AnnouncementsModel::trySend()
{
    m_titleVisited = true;
    m_bodyVisited = true;
    emit draftChanged();
    if (canSend() && !busy())
        emit confirmRequested();
}

// canSend is checked again because the draft or count can change while the confirmation is open.
bool AnnouncementsModel::send()
{
    if (!canSend())
        return false;
    // Only the failure text is set; the success handler builds its own message from the recipient
    // count.
    m_runner->setFailureText(QStringLiteral("Gagal mengirim pengumuman."));
    return run(QStringLiteral("send"), QStringLiteral("POST"), announcementsPath(),
               sendRequest(m_draft).toVariantMap());
}

// m_target is set after run accepts, so the busyChanged emitted inside run comes before the id is
// known; the second emit lets withdrawing() report the id.
bool AnnouncementsModel::withdraw(const QString& announcementId)
{
    if (announcementId.isEmpty())
        return false;
    m_runner->setSuccessText(QStringLiteral("Pengumuman ditarik."));
    m_runner->setFailureText(QStringLiteral("Gagal menarik pengumuman."));
    if (!run(QStringLiteral("withdraw"), QStringLiteral("DELETE"), announcementsPath(announcementId), {}))
        return false;
    m_target = announcementId;
    emit busyChanged();
    return true;
}

// Only organizations with isActive true survive into the copy; with organizations not loaded, none
// do. An unknown id changes nothing. Visited flags are cleared so the copied text shows no errors
// until touched.
void AnnouncementsModel::reuse(const QString& announcementId)
{
    QSet<QString> active;
    for (const QJsonValue& org : m_organizations.json().toObject().value(QLatin1String("organizations")).toArray()) {
        if (org.toObject().value(QLatin1String("isActive")).toBool())
            active.insert(org.toObject().value(QLatin1String("id")).toString());
    }
    for (const QJsonValue& entry : m_history.json().toObject().value(QLatin1String("announcements")).toArray()) {
        if (entry.toObject().value(QLatin1String("id")).toString() != announcementId)
            continue;
        m_draft = reuseDraft(entry.toObject(), active);
        m_titleVisited = false;
        m_bodyVisited = false;
        draftTargetChanged();
        changeSucceeded(QStringLiteral("Disalin ke editor."));
        emit reused();
        return;
    }
}

// One change at a time: a busy runner refuses. The cache and invalidation keys are set for every
// run so affected queries refresh after success, and m_action is set before the request so the
// success handler can read it.
bool AnnouncementsModel::run(const QString& action, const QString& method, const QString& path, const QVariant& body)
{
    if (busy())
        return false;
    m_runner->setCache(cache());
    m_runner->setInvalidateKeys(keysAfterAnnouncementChange());
    m_action = action;
    if (!m_runner->run(method, path, body))
        return false;
    emit busyChanged();
    return true;
}

} // namespace lumora::console
