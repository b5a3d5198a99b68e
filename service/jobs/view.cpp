/*
 * Builds the JSON sent for a job. jobJson writes the job's fields and an array holding one
 * assignmentJson object per assignment in stored order. Each optional text goes through orNull as
 * its value or JSON null. Amounts are written as integers, and createdAt and updatedAt are passed
 * through isoUtc.
 */
#include "service/jobs/view.h"

#include "service/store/values.h"

namespace lumora::service::jobs {

namespace {

nlohmann::json orNull(const std::optional<std::string>& text)
{
    // An absent value becomes JSON null, which is distinct from an empty string.
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

nlohmann::json assignmentJson(const store::Assignment& a)
{
    return {{"id", a.id},
            {"employeeId", a.employeeId},
            {"employeeDisplayName", a.employeeDisplayName},
            {"allocationPercent", a.allocationPercent},
            {"allocatedAmount", a.allocatedAmount},
            {"employeeShareAmount", a.employeeShareAmount},
            {"compensationType", a.terms.compensationType},
            {"companySharePercent", a.terms.companySharePercent},
            {"shareRateId", orNull(a.terms.shareRateId)},
            {"shareRateName", orNull(a.terms.shareRateName)}};
}

} // namespace

nlohmann::json jobJson(const store::Job& job)
{
    auto assignments = nlohmann::json::array();
    for (const auto& a : job.assignments)
        assignments.push_back(assignmentJson(a));
    return {{"id", job.id},
            {"description", job.description},
            {"grossLaborAmount", job.grossLaborAmount},
            {"receiptNumber", orNull(job.receiptNumber)},
            {"receiptDate", orNull(job.receiptDate)},
            {"receiptHasPhoto", job.hasReceipt},
            {"localDate", job.localDate},
            {"status", job.status},
            {"branchId", orNull(job.branchId)},
            {"branchName", job.branchName.value_or("")},
            {"assignments", std::move(assignments)},
            {"employeeShareAmount", job.employeeShareAmount},
            {"companyShareAmount", job.companyShareAmount},
            {"cancellationReason", orNull(job.cancellationReason)},
            {"rejectionReason", orNull(job.rejectionReason)},
            {"createdAt", isoUtc(job.createdAt)},
            {"updatedAt", isoUtc(job.updatedAt)}};
}

} // namespace lumora::service::jobs
