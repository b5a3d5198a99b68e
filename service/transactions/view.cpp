/*
 * Turns store rows and summaries into the JSON sent to clients. Optional texts become JSON null,
 * timestamps become UTC text through isoUtc, and a summary exposes its count and three totals.
 */
#include "service/transactions/view.h"

#include "service/store/values.h"

namespace lumora::service::transactions {

namespace {

// Writes absent text as JSON null rather than omitting it, so every key is present in each
// transaction object.
nlohmann::json orNull(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json();
}

} // namespace

nlohmann::json transactionJson(const store::Transaction& t)
{
    return {
        {"id", t.id},
        {"number", t.number},
        {"status", t.status},
        {"paymentType", t.paymentType},
        {"amount", t.amount},
        {"note", orNull(t.note)},
        {"createdAt", isoUtc(t.createdAt)},
        {"localDate", t.localDate},
        {"employeeId", t.employeeId},
        {"employeeDisplayName", t.employeeDisplayName},
        {"branchId", orNull(t.branchId)},
        {"branchName", orNull(t.branchName)},
        {"voidReason", orNull(t.voidReason)},
        {"voidedAt", t.voidedAt ? nlohmann::json(isoUtc(*t.voidedAt)) : nlohmann::json()},
    };
}

nlohmann::json summaryJson(const Summary& s)
{
    return {{"count", s.count},
            {"cashTotal", s.cashTotal},
            {"nonCashTotal", s.nonCashTotal},
            {"depositTotal", s.depositTotal}};
}

} // namespace lumora::service::transactions
