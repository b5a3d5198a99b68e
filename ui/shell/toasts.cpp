/*
 * A list model of transient notifications for QML, shared as one process-wide instance. Each show
 * appends an item with a fresh id, first evicting the oldest items while the list is full. It then
 * arms a single-shot timer that dismisses the item unless its duration is zero. update, dismiss,
 * trigger and clear address items by id and keep the model signals and countChanged in step.
 */
#include "ui/shell/toasts.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace lumora::shell {

namespace {
// The first Toasts constructed sets this; later instances never replace it.
Toasts* g_toasts = nullptr;
}

Toasts::Toasts(QObject* parent) : QAbstractListModel(parent)
{
    if (!g_toasts)
        g_toasts = this;
}

Toasts* Toasts::instance()
{
    // The lazily created instance gets the application object as its parent and registers itself
    // through the constructor.
    if (!g_toasts)
        new Toasts(QCoreApplication::instance());
    return g_toasts;
}

Toasts* Toasts::create(QQmlEngine*, QJSEngine*)
{
    Toasts* toasts = instance();
    // CppOwnership keeps the QML engine from deleting the shared model.
    QJSEngine::setObjectOwnership(toasts, QJSEngine::CppOwnership);
    return toasts;
}

int Toasts::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant Toasts::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item& item = m_items.at(index.row());
    switch (role) {
    case IdRole: return item.id;
    case KindRole: return kindName(item.kind);
    case TextRole: return item.text;
    case ActionLabelRole: return item.actionLabel;
    case DurationRole: return item.durationMs;
    default: return {};
    }
}

QHash<int, QByteArray> Toasts::roleNames() const
{
    return {{IdRole, "toastId"},
            {KindRole, "kind"},
            {TextRole, "text"},
            {ActionLabelRole, "actionLabel"},
            {DurationRole, "duration"}};
}

Toasts::Kind Toasts::kindFromName(const QString& name, Kind fallback)
{
    if (name == u"success")
        return Kind::Success;
    if (name == u"error")
        return Kind::Error;
    if (name == u"warning")
        return Kind::Warning;
    if (name == u"loading")
        return Kind::Loading;
    return fallback;
}

QString Toasts::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Success: return QStringLiteral("success");
    case Kind::Error: return QStringLiteral("error");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Loading: return QStringLiteral("loading");
    }
    return {};
}

int Toasts::defaultDuration(Kind kind)
{
    switch (kind) {
    // Loading toasts get 0, so arm starts no timer and they stay until updated or dismissed.
    case Kind::Loading: return 0;
    case Kind::Error: return ErrorDurationMs;
    default: return DefaultDurationMs;
    }
}

int Toasts::success(const QString& text, int durationMs)
{
    return show(Kind::Success, text, durationMs);
}

int Toasts::error(const QString& text, int durationMs)
{
    return show(Kind::Error, text, durationMs);
}

int Toasts::warning(const QString& text, int durationMs)
{
    return show(Kind::Warning, text, durationMs);
}

int Toasts::loading(const QString& text)
{
    return show(Kind::Loading, text);
}

int Toasts::show(const QVariantMap& options, const QJSValue& action)
{
    QJSValue callback = action;
    // A callable passed directly wins over options.action. Without either, run stays empty and the
    // toast keeps no action label.
    if (!callback.isCallable())
        callback = options.value(QStringLiteral("action")).value<QJSValue>();
    std::function<void()> run;
    if (callback.isCallable())
        run = [callback]() mutable { callback.call(); };
    // A missing duration reads as 0 and so takes the kind's default.
    return show(kindFromName(options.value(QStringLiteral("kind")).toString()),
                options.value(QStringLiteral("text")).toString(),
                options.value(QStringLiteral("duration")).toInt(),
                options.value(QStringLiteral("actionLabel")).toString(), std::move(run));
}

int Toasts::show(Kind kind, const QString& text, int durationMs, const QString& actionLabel,
                 std::function<void()> action)
{
    // Blank or whitespace-only text shows nothing and returns 0.
    if (text.trimmed().isEmpty())
        return 0;
    // Eviction goes oldest first through dismiss, so row removal and timer cleanup finish before
    // the insert.
    while (m_items.size() >= MaxShown)
        dismiss(m_items.first().id);
    // A non-positive duration takes the kind's default; for example, an error gets
    // ErrorDurationMs.
    Item item{m_nextId++, kind, text, action ? actionLabel : QString(),
              durationMs > 0 ? durationMs : defaultDuration(kind), std::move(action)};
    beginInsertRows({}, int(m_items.size()), int(m_items.size()));
    m_items.append(std::move(item));
    // This arms the stored element rather than the moved-from local, so the timer belongs to the
    // item the list holds.
    arm(m_items.last());
    endInsertRows();
    emit countChanged();
    return m_items.last().id;
}

void Toasts::arm(Item& item)
{
    // Re-arming stops a running timer first, so update restarts the countdown, and a zero duration
    // leaves it stopped.
    if (item.timer) {
        item.timer->stop();
    }
    if (item.durationMs <= 0)
        return;
    if (!item.timer) {
        item.timer = new QTimer(this);
        item.timer->setSingleShot(true);
        const int id = item.id;
        // The lambda captures the id, not the row, because rows shift as other toasts leave.
        connect(item.timer, &QTimer::timeout, this, [this, id] { dismiss(id); });
    }
    item.timer->start(item.durationMs);
}

void Toasts::update(int id, const QString& kind, const QString& text, int durationMs)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    Item& item = m_items[row];
    // An unknown kind keeps the current one and empty text keeps the old text, but the duration is
    // always reset.
    item.kind = kindFromName(kind, item.kind);
    if (!text.isEmpty())
        item.text = text;
    item.durationMs = durationMs > 0 ? durationMs : defaultDuration(item.kind);
    arm(item);
    emit dataChanged(index(row), index(row));
}

void Toasts::dismiss(int id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    // deleteLater is used because dismiss can run from this very timer's timeout.
    Item item = m_items.takeAt(row);
    endRemoveRows();
    if (item.timer)
        item.timer->deleteLater();
    emit countChanged();
}

void Toasts::clear()
{
    if (m_items.isEmpty())
        return;
    beginResetModel();
    for (Item& item : m_items) {
        if (item.timer)
            item.timer->deleteLater();
    }
    m_items.clear();
    endResetModel();
    emit countChanged();
}

void Toasts::trigger(int id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    // The action is copied before dismiss removes the item and runs afterwards, so the list is
    // already updated when it runs.
    auto action = m_items.at(row).action;
    dismiss(id);
    if (action)
        action();
}

void Toasts::follow(QObject* mutation)
{
    if (!mutation)
        return;
    // By signature, so any Mutation-like object (C++ runner or QML element)
    // can be followed.
    connect(mutation, SIGNAL(succeeded(QVariant,QString)), this,
            SLOT(onMutationSucceeded(QVariant,QString)), Qt::UniqueConnection);
    // With Qt::UniqueConnection, following the same object twice adds no duplicate toasts.
    connect(mutation, SIGNAL(failed(QString,QVariantMap)), this,
            SLOT(onMutationFailed(QString,QVariantMap)), Qt::UniqueConnection);
}

void Toasts::onMutationSucceeded(const QVariant&, const QString& text)
{
    // The result payload is ignored, and an empty text shows no toast because show rejects blanks.
    success(text);
}

void Toasts::onMutationFailed(const QString& text, const QVariantMap&)
{
    error(text);
}

int Toasts::indexOf(int id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return int(i);
    }
    return -1;
}

} // namespace lumora::shell
