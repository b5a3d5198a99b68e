#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora::shell {

// The toast area's messages: every change ends in one (success or the
// failure text), long work shows a loading one that is then replaced. The
// root draws them bottom centre; screens, mutations and C++ call in here.
class Toasts : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Kind { Success, Error, Warning, Loading };
    Q_ENUM(Kind)

    enum Role { IdRole = Qt::UserRole + 1, KindRole, TextRole, ActionLabelRole, DurationRole };

    static constexpr int DefaultDurationMs = 4000;
    static constexpr int ErrorDurationMs = 6000;
    // Older messages give way beyond this many.
    static constexpr int MaxShown = 4;

    explicit Toasts(QObject* parent = nullptr);

    static Toasts* instance();
    static Toasts* create(QQmlEngine*, QJSEngine*);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_items.size()); }

    // Each returns the toast's id. durationMs 0: the kind's default; a
    // loading toast stays until it is updated or dismissed.
    Q_INVOKABLE int success(const QString& text, int durationMs = 0);
    Q_INVOKABLE int error(const QString& text, int durationMs = 0);
    Q_INVOKABLE int warning(const QString& text, int durationMs = 0);
    Q_INVOKABLE int loading(const QString& text);
    // options: {kind: "success"|"error"|"warning"|"loading", text,
    // actionLabel, action: function, duration}.
    Q_INVOKABLE int show(const QVariantMap& options, const QJSValue& action = {});
    int show(Kind kind, const QString& text, int durationMs = 0, const QString& actionLabel = {},
             std::function<void()> action = {});
    // Turns a toast (typically a loading one) into another kind and text.
    Q_INVOKABLE void update(int id, const QString& kind, const QString& text, int durationMs = 0);
    Q_INVOKABLE void dismiss(int id);
    Q_INVOKABLE void clear();
    // Runs the toast's action and dismisses it.
    Q_INVOKABLE void trigger(int id);

    // Shows the outcome of a Mutation: its succeeded(data, text) as a
    // success toast, its failed(text, error) as an error toast.
    Q_INVOKABLE void follow(QObject* mutation);

    static Kind kindFromName(const QString& name, Kind fallback = Kind::Success);
    static QString kindName(Kind kind);
    static int defaultDuration(Kind kind);

signals:
    void countChanged();

private slots:
    void onMutationSucceeded(const QVariant& data, const QString& text);
    void onMutationFailed(const QString& text, const QVariantMap& error);

private:
    struct Item
    {
        int id;
        Kind kind;
        QString text;
        QString actionLabel;
        int durationMs;
        std::function<void()> action;
        QTimer* timer = nullptr;
    };

    int indexOf(int id) const;
    void arm(Item& item);

    QList<Item> m_items;
    int m_nextId = 1;
};

} // namespace lumora::shell
