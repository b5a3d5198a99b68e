#pragma once

#include <QString>

// How an organization's plan, operator tag and subscription read; a value
// the client does not know reads as the default.
namespace lumora::console {

QString planLabel(const QString& plan);                 // "Free", "Starter", "Business"
QString segmentLabel(const QString& segment);           // "Pelanggan", "Tester", "Internal"
QString subscriptionLabel(const QString& subscription); // "Uji coba", "Aktif", …

} // namespace lumora::console
