#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonArray>
#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The account list: the address's search picks what the service sends, the
// address's filters and order pick what is shown of it. While a new search
// loads the previous answer stays, dimmed.
class UsersModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap search READ search WRITE setSearch NOTIFY filterChanged)
    // The address state as it should read (unknown values dropped).
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY filterChanged)
    Q_PROPERTY(QString login READ login NOTIFY filterChanged)
    Q_PROPERTY(QString sort READ sort NOTIFY filterChanged)
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY filterChanged)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(QVariantList loginOptions READ loginOptions CONSTANT)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)

    // userRow maps of the shown accounts.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(int total READ total NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY rowsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY rowsChanged)
    Q_PROPERTY(QString footer READ footer NOTIFY rowsChanged)
    Q_PROPERTY(QString capWarning READ capWarning NOTIFY rowsChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY rowsChanged)
    // Nothing to show yet, not even an earlier answer.
    Q_PROPERTY(bool waiting READ waiting NOTIFY rowsChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY rowsChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    explicit UsersModel(QObject* parent = nullptr);

    QVariantMap search() const { return m_search; }
    void setSearch(const QVariantMap& search);
    QVariantMap filter() const;
    QString query() const;
    QString kind() const;
    QString login() const;
    QString sort() const;
    bool narrowed() const;
    QVariantList kindOptions() const;
    QVariantList loginOptions() const;
    QVariantList sortOptions() const;

    QVariantList rows() const;
    int count() const { return int(shown().size()); }
    int total() const { return int(loaded().size()); }
    QVariantList cards() const;
    QString subtitle() const;
    QString footer() const;
    QString capWarning() const;
    bool dimmed() const;
    bool waiting() const;
    bool refreshing() const { return m_list.fetching(); }
    bool exporting() const { return m_exporting; }

    // The address state with one field set (an empty value removes it).
    Q_INVOKABLE QVariantMap searchWith(const QString& field, const QVariant& value) const;
    // The address state after a quick-filter card ("all", "member", …).
    Q_INVOKABLE QVariantMap searchWithCard(const QString& key) const;
    // Without kind, login and recent; withQuery also drops the search.
    Q_INVOKABLE QVariantMap searchCleared(bool withQuery) const;
    // The typed text as the address takes it; undefined for one character
    // (the list stays as it is).
    Q_INVOKABLE QVariant appliedSearch(const QString& typed) const;
    Q_INVOKABLE bool needsLongerSearch(const QString& typed) const;
    // The row of a loaded account (the quick view follows it after changes).
    Q_INVOKABLE QVariantMap rowFor(const QString& userId) const;
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void exportCsv();

    QJsonArray loaded() const;
    QJsonArray shown() const;

signals:
    void filterChanged();
    void rowsChanged();
    void exportingChanged();

protected:
    void onUserChanged() override;

private:
    void restart();

    QVariantMap m_search;
    QueryObserver m_list;
    QJsonArray m_previous; // the last answer, shown while another search loads
    bool m_exporting = false;
    QTimer m_clock;
};

} // namespace lumora::console
