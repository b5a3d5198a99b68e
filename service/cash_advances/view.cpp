/*
 * Turns stored advances, their ledger entries and status summaries into the JSON objects sent to
 * clients. Optional texts become JSON null rather than being left out, and timestamps go out as
 * UTC text through isoUtc. The ledger-carrying overload starts from the plain advance object and
 * only adds a "ledger" array, so both answers share every other field.
 */
#include "service/cash_advances/view.h"

#include "service/store/values.h"

namespace lumora::service::cash_advances {

namespace {

nlohmann::json optionalText(const std::optional<std::string>& text)
{
    // An empty optional becomes an explicit null, so the key is always present.
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

nlohmann::json ledgerEntryJson(const store::LedgerEntry& entry)
{
    return {{"id", entry.id},
            {"type", entry.type},
            {"amount", entry.amount},
            {"note", optionalText(entry.note)},
            {"createdAt", isoUtc(entry.createdAt)}};
}

} // namespace

nlohmann::json advanceJson(const store::Advance& advance)
{
    return {{"id", advance.id},
            {"employeeId", advance.employeeId},
            {"employeeDisplayName", advance.employeeDisplayName},
            {"branchName", optionalText(advance.branchName)},
            {"localDate", advance.localDate},
            {"status", advance.status},
            {"requestedAmount", advance.requestedAmount},
            {"remainingAmount", advance.remainingAmount},
            {"reason", advance.reason},
            {"rejectionReason", optionalText(advance.rejectionReason)},
            {"cancellationReason", optionalText(advance.cancellationReason)},
            {"createdAt", isoUtc(advance.createdAt)}};
}

nlohmann::json advanceJson(const store::Advance& advance,
                           const std::vector<store::LedgerEntry>& ledger)
{
    nlohmann::json out = advanceJson(advance);
    auto entries = nlohmann::json::array();
    for (const auto& entry : ledger)
        entries.push_back(ledgerEntryJson(entry));
    // An empty ledger still yields "ledger": [] rather than a missing key.
    out["ledger"] = std::move(entries);
    return out;
}

nlohmann::json summaryJson(const store::Summary& summary)
{
    nlohmann::json counts = nlohmann::json::object();
    std::int64_t total = 0;
    // Copies each status count and sums them; the total is taken here, before "pending" is added,
    // so the combined key is not counted twice. Example: requested 2, approved 3, rejected 1 give
    // total 6 and pending 5.
    for (const auto& [status, count] : summary.counts) {
        counts[status] = count;
        total += count;
    }
    // The "Diajukan" filter and tile: everything still waiting to be paid out.
    counts["pending"] = summary.counts.at("requested") + summary.counts.at("approved");
    counts["total"] = total;
    return counts;
}

} // namespace lumora::service::cash_advances
