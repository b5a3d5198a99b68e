#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora {
class QueryObserver;
}

// The refresh pill every console page carries: when its data last arrived.
namespace lumora::console {

// The wall-clock time the observed entry last loaded; none before it has.
std::optional<QDateTime> loadedAt(const QueryObserver& observer);

// "Diperbarui 5 menit lalu", or "Muat ulang" before the first load.
QString refreshPillText(const std::optional<QDateTime>& at, const QDateTime& now);
// What a screen reader hears: "Muat ulang. " + the text.
QString refreshPillName(const QString& text);

} // namespace lumora::console
