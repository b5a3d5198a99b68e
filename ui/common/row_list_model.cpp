/*
 * A flat list model whose roles are a fixed list of names given at construction. Role Qt::UserRole
 * + i stands for the i-th name, and each row's values are looked up by that name. setRows
 * reconciles the current rows with a new list by key, emitting removals, moves, inserts and
 * per-role dataChanged so that views can keep their delegates. It falls back to a full reset when
 * the keys repeat. countChanged fires only when the number of rows differs afterwards.
 */
#include "ui/common/row_list_model.h"

#include <QSet>

namespace lumora {

RowListModel::RowListModel(const QByteArrayList& roles, QObject* parent)
    : QAbstractListModel(parent), m_roles(roles)
{
}

// An out-of-range index gives an empty map. Every value of the row is copied, including names that
// are not roles.
QVariantMap RowListModel::get(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    QVariantMap map;
    const Row& row = m_rows.at(index);
    for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    // Roles below Qt::UserRole or beyond the list of names give an invalid QVariant.
    const int r = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || r < 0
        || r >= m_roles.size())
        return {};
    return m_rows.at(index.row()).values.value(QString::fromUtf8(m_roles.at(r)));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

// An empty list counts as unique.
bool RowListModel::hasUniqueKeys(const QList<Row>& rows) const
{
    QSet<QString> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) {
        if (keys.contains(row.key))
            return false;
        keys.insert(row.key);
    }
    return true;
}

// Only role names are compared, so values outside the roles are replaced without a signal.
// dataChanged lists just the roles that differ.
void RowListModel::updateRow(int index, const Row& row)
{
    Row& current = m_rows[index];
    QList<int> changed;
    for (int i = 0; i < m_roles.size(); ++i) {
        const QString name = QString::fromUtf8(m_roles.at(i));
        if (current.values.value(name) != row.values.value(name))
            changed.append(Qt::UserRole + i);
    }
    current.values = row.values;
    if (!changed.isEmpty())
        emit dataChanged(this->index(index), this->index(index), changed);
}

void RowListModel::setRows(const QList<Row>& rows)
{
    const int before = count();
    if (!hasUniqueKeys(rows)) {
        // Rows cannot be matched without their keys telling them apart; show
        // the new list whole.
        beginResetModel();
        m_rows = rows;
        endResetModel();
        if (count() != before)
            emit countChanged();
        return;
    }

    QSet<QString> wanted;
    wanted.reserve(rows.size());
    for (const Row& row : rows)
        wanted.insert(row.key);

    // Rows that went, from the end so that indexes stay valid, in runs.
    for (int i = count() - 1; i >= 0;) {
        if (wanted.contains(m_rows.at(i).key)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).key))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Then walk the new order: the row at i is either already there, further
    // down (a move), or new (an insert).
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        // Already in place, so only its values may change.
        if (i < count() && m_rows.at(i).key == row.key) {
            updateRow(i, row);
            continue;
        }
        int from = -1;
        for (int j = i + 1; j < count(); ++j) {
            if (m_rows.at(j).key == row.key) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            // The source always lies below i, so the destination i meets beginMoveRows' rules, and
            // QList::move(from, i) then leaves the row at i.
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            updateRow(i, row);
        } else {
            // A key not found further down is new, so the whole row is inserted and no updateRow
            // is needed.
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
        }
    }

    if (count() != before)
        emit countChanged();
}

} // namespace lumora
