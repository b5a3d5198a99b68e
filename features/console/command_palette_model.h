#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/console/palette_rules.h"

#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The command palette: what the typed text finds, which row is
// highlighted, and what running a row does. The user search waits until the
// text has rested for 180 ms; while its answer loads, the users of the last
// answer stay listed.
class CommandPaletteModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // While open the lists are observed; closing resets text and highlight.
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // [{section, label, hint, kind, target, icon, index, sectionStart}]
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(int highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)

public:
    explicit CommandPaletteModel(QObject* parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QString text() const { return m_text; }
    void setText(const QString& text);
    QVariantList entries() const { return m_entries; }
    int highlight() const { return m_highlight; }
    void setHighlight(int index);

    // Arrow keys: one row down (1) or up (-1), wrapping around.
    Q_INVOKABLE void move(int delta);
    // The highlighted row ({} when there is none).
    Q_INVOKABLE QVariantMap current() const;

signals:
    void openChanged();
    void textChanged();
    void entriesChanged();
    void highlightChanged();

protected:
    void onUserChanged() override;

private:
    void observeLists();
    void searchUsers();
    void rebuild();

    bool m_open = false;
    QString m_text;
    QString m_userText; // the debounced text the user search ran for
    QTimer m_debounce;
    QueryObserver m_organizations;
    QueryObserver m_users;
    QJsonArray m_shownUsers;
    QVariantList m_entries;
    int m_highlight = 0;
};

} // namespace lumora::console
