#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantHash>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The rows of a list screen as a list model for QML. A screen model reads
// each answer into rows and hands them to setRows, which compares them with
// the rows shown, matched by key, and announces only the difference: values
// that changed (for those roles of that row), rows that came, went or moved.
// Delegates of unchanged rows stay as they are, with their hover, focus and
// open menus, when a refetch brings the same list again.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row
    {
        QString key;         // unique in the list: the record's id
        QVariantHash values; // by role name; a role left out reads as undefined
    };

    explicit RowListModel(const QByteArrayList& roles, QObject* parent = nullptr);

    void setRows(const QList<Row>& rows);

    int count() const { return int(m_rows.size()); }
    const Row& row(int index) const { return m_rows.at(index); }
    // The row's values as one map, e.g. for a dialog that keeps them after
    // the row itself went away.
    Q_INVOKABLE QVariantMap get(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void updateRow(int index, const Row& row);
    bool hasUniqueKeys(const QList<Row>& rows) const;

    QByteArrayList m_roles;
    QList<Row> m_rows;
};

} // namespace lumora
