/*
 * Runs the command palette: typed text rebuilds the entry list at once from the loaded
 * organizations and the last user results, while a debounce timer delays the user search itself.
 * Lists are observed only while the palette is open and the current user is a platform owner.
 * rebuild keeps the highlight within the entries, and move wraps it around both ends.
 */
#include "features/console/command_palette_model.h"

#include "features/console/console_queries.h"

#include <QJsonObject>

namespace lumora::console {

CommandPaletteModel::CommandPaletteModel(QObject* parent) : ScreenModel(parent)
{
    m_debounce.setParent(this);
    m_debounce.setObjectName(QStringLiteral("userSearchDelay"));
    m_debounce.setSingleShot(true);
    // Typing restarts this wait, so the user search runs only after a pause.
    m_debounce.setInterval(kPaletteUserDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &CommandPaletteModel::searchUsers);
    connect(&m_organizations, &QueryObserver::changed, this, &CommandPaletteModel::rebuild);
    connect(&m_users, &QueryObserver::changed, this, [this] {
        // Earlier results stay shown while a new search loads; they are replaced only when data
        // arrives.
        if (m_users.hasData())
            m_shownUsers = m_users.json().toObject().value(QLatin1String("users")).toArray();
        rebuild();
    });
    setCore(ClientCore::instance());
    rebuild();
}

void CommandPaletteModel::onUserChanged()
{
    observeLists();
}

void CommandPaletteModel::observeLists()
{
    // Closed, without a core, or for a non-owner, both queries are dropped with empty specs.
    const bool on = m_open && core() && user().isPlatformOwner();
    observe(m_organizations, on ? organizationsQuery() : QuerySpec());
    const bool users = on && paletteSearchesUsers(m_userText);
    observe(m_users, users ? userSearchQuery(m_userText) : QuerySpec());
    // Without a user search the previous results are cleared so rebuild shows none.
    if (!users)
        m_shownUsers = {};
    rebuild();
}

void CommandPaletteModel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    // Closing forgets the text, the searched text and the highlight, so the palette reopens empty.
    if (!open) {
        m_text.clear();
        m_userText.clear();
        m_debounce.stop();
        m_highlight = 0;
        emit textChanged();
        emit highlightChanged();
    }
    observeLists();
    emit openChanged();
}

void CommandPaletteModel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    // The user search waits; the entry list below is rebuilt immediately for the new text.
    m_debounce.start();
    if (m_highlight != 0) {
        m_highlight = 0;
        emit highlightChanged();
    }
    rebuild();
}

void CommandPaletteModel::searchUsers()
{
    // Trimmed, so typing a trailing space does not search again.
    const QString wanted = m_text.trimmed();
    if (wanted == m_userText)
        return;
    m_userText = wanted;
    observeLists();
}

void CommandPaletteModel::rebuild()
{
    // Users listed belong to the debounced text; for a shorter text they go.
    const QJsonArray users = paletteSearchesUsers(m_text) && paletteSearchesUsers(m_userText) ? m_shownUsers
                                                                                               : QJsonArray();
    const QJsonArray organizations =
        m_organizations.json().toObject().value(QLatin1String("organizations")).toArray();
    QVariantList entries;
    QString section;
    int index = 0;
    for (const PaletteEntry& e : paletteEntries(m_text, organizations, users)) {
        entries.append(QVariantMap{
            {QStringLiteral("section"), e.section},
            {QStringLiteral("label"), e.label},
            {QStringLiteral("hint"), e.hint},
            {QStringLiteral("kind"), paletteKindKey(e.kind)},
            {QStringLiteral("target"), e.target},
            {QStringLiteral("icon"), e.icon},
            {QStringLiteral("index"), index++},
            {QStringLiteral("sectionStart"), e.section != section},
        });
        section = e.section;
    }
    // Signals only when the list really changed, so repeated rebuilds do not reset QML views.
    if (entries != m_entries) {
        m_entries = entries;
        emit entriesChanged();
    }
    // Keeps the highlight inside the list, e.g. 7 when only 3 entries remain becomes 2; an empty
    // list gives 0.
    const int bounded = m_entries.isEmpty() ? 0 : qBound(0, m_highlight, int(m_entries.size()) - 1);
    if (bounded != m_highlight) {
        m_highlight = bounded;
        emit highlightChanged();
    }
}

void CommandPaletteModel::setHighlight(int index)
{
    // Out-of-range indexes are ignored rather than clamped.
    if (index < 0 || index >= m_entries.size() || index == m_highlight)
        return;
    m_highlight = index;
    emit highlightChanged();
}

void CommandPaletteModel::move(int delta)
{
    const int count = int(m_entries.size());
    if (count == 0)
        return;
    // Wraps both ways: with 5 entries and highlight 0, a delta of -1 gives ((-1 % 5) + 5) % 5 = 4,
    // the last entry.
    setHighlight(((m_highlight + delta) % count + count) % count);
}

// Empty map when there is no entry to act on.
QVariantMap CommandPaletteModel::current() const
{
    if (m_highlight < 0 || m_highlight >= m_entries.size())
        return {};
    return m_entries.at(m_highlight).toMap();
}

} // namespace lumora::console
