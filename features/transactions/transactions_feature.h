#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::transactions {

// What till transactions add to the shell: the "Transaksi" navigation and
// quick-create entries, the route prefetches, the cache options and the
// transaction address.
void registerTransactions(shell::FeatureRegistry& registry);

} // namespace lumora::transactions
