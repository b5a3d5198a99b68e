/*
 * Keeps a running copy of the toast model's texts. Rows are recorded when inserted and again when
 * their data changes. take consumes the log up to the first match, so a test can assert toasts in
 * order.
 */
#include "tests/ui/toast_log.h"

#include "ui/shell/toasts.h"

namespace lumora::uitest {

using shell::Toasts;

ToastLog::ToastLog(QObject* parent) : QObject(parent)
{
    Toasts* toasts = Toasts::instance();
    connect(toasts, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { record(first, last); });
    connect(toasts, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                record(topLeft.row(), bottomRight.row());
            });
}

void ToastLog::record(int first, int last)
{
    const Toasts* toasts = Toasts::instance();
    for (int row = first; row <= last; ++row) {
        const QString text = toasts->data(toasts->index(row), Toasts::TextRole).toString();
        if (!text.isEmpty())
            m_texts.append(text);
    }
}

bool ToastLog::take(const QString& text)
{
    const qsizetype at = m_texts.indexOf(text);
    if (at < 0)
        return false;
    // Example: with the log [A, B, A], take(A) leaves [B, A], and a second take(A) leaves it
    // empty.
    m_texts.remove(0, at + 1);
    return true;
}

} // namespace lumora::uitest
