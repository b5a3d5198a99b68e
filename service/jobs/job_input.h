#pragma once

#include "service/store/money.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading what a client sends to record or change a job. Every refusal is a
// 400 VALIDATION with the text people see; nothing here reads the database.
namespace lumora::service::jobs {

inline constexpr std::size_t kMaxDescriptionCharacters = 200;
inline constexpr std::size_t kMaxReceiptNumberCharacters = 50;
inline constexpr std::size_t kMaxAssignments = 20;

inline constexpr const char* kAllocationNot100 = "Jumlah alokasi harus tepat 100.";

struct AssignmentInput
{
    std::string employeeId;
    int allocationPercent = 0;
    std::optional<std::string> shareRateId; // none: the scheme's general rate
};

struct NewJobInput
{
    std::string description;
    Amount grossLaborAmount = 0;
    std::optional<std::string> receiptNumber;
    std::optional<std::string> receiptDate;
    std::optional<std::string> branchId;
    // Empty when none were sent: the job is the recording employee's own.
    std::vector<AssignmentInput> assignments;
};

// The create body: a description, a labour charge of 0 or more whole rupiah,
// and, when sent, assignments of distinct employees with whole percentages
// of 1 to 100 adding up to exactly 100.
NewJobInput readNewJob(const nlohmann::json& body);

// A change of a job. Fields not sent stay as they are; receiptNumber and
// receiptDate are cleared by null or empty text.
struct JobEdit
{
    std::string version; // the updatedAt text of the job as the client last saw it
    std::optional<std::string> description;
    std::optional<std::optional<std::string>> receiptNumber;
    std::optional<std::optional<std::string>> receiptDate;
    std::optional<Amount> grossLaborAmount;
};

JobEdit readJobEdit(const nlohmann::json& body);

} // namespace lumora::service::jobs
