/*
 * Validates job create and edit bodies field by field into NewJobInput and JobEdit, throwing a
 * validation error at the first bad field. Each helper reads one field. readNewJob requires a
 * description and a labour amount. readJobEdit requires only the version and reads the other
 * fields only when they are sent.
 */
#include "service/jobs/job_input.h"

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/store/calendar.h"

#include <set>

namespace lumora::service::jobs {

namespace {

std::string descriptionFrom(const nlohmann::json& body)
{
    std::string text =
        limitedText(body, "description", kMaxDescriptionCharacters, "Nama pekerjaan");
    // An empty result is refused after limitedText's own length check, so a job always has a
    // description.
    if (text.empty())
        throw validationError("Nama pekerjaan wajib diisi.");
    return text;
}

Amount laborAmountFrom(const nlohmann::json& body)
{
    const auto it = body.find("grossLaborAmount");
    // Missing and null are refused alike; 0 is accepted.
    if (it == body.end() || it->is_null())
        throw validationError("Ongkos kerja wajib diisi.");
    const auto amount = wholeNumberIn(*it, 0, kMaxAmount);
    if (!amount) {
        // A positive whole number past kMaxAmount gets the too-large text. Fractions, negatives
        // and non-numbers get the general text; for example, 1.5 and -3 both fall through to the
        // general text.
        if (it->is_number_integer() && it->get<double>() > 0)
            throw validationError("Ongkos kerja terlalu besar.");
        throw validationError("Ongkos kerja harus angka rupiah tanpa sen, 0 atau lebih.");
    }
    return *amount;
}

std::optional<std::optional<std::string>> receiptNumberFrom(const nlohmann::json& body)
{
    // The outer optional is empty when the field is not sent; an empty inner value stands for
    // clearing it.
    return optionalTextField(body, "receiptNumber", kMaxReceiptNumberCharacters,
                             "Nomor nota maksimal 50 karakter.");
}

std::optional<std::optional<std::string>> receiptDateFrom(const nlohmann::json& body)
{
    // Capped at 10 characters, the length of YYYY-MM-DD, before the date check; a cleared value
    // skips the check.
    auto date = optionalTextField(body, "receiptDate", 10, "Tanggal nota tidak valid.");
    if (date && *date && !isIsoDate(**date))
        throw validationError("Tanggal nota harus berbentuk YYYY-MM-DD.");
    return date;
}

AssignmentInput assignmentFrom(const nlohmann::json& row)
{
    if (!row.is_object())
        throw validationError("Setiap baris pembagian harus memilih karyawan.");
    AssignmentInput in;
    in.employeeId = trimmed(textField(row, "employeeId"));
    if (in.employeeId.empty())
        throw validationError("Setiap baris pembagian harus memilih karyawan.");
    const auto percent = row.find("allocationPercent");
    const auto value =
        percent == row.end() ? std::nullopt : wholeNumberIn(*percent, 1, 100);
    if (!value)
        throw validationError("Alokasi tiap karyawan harus bilangan bulat 1 sampai 100.");
    in.allocationPercent = static_cast<int>(*value);
    const std::string rate = trimmed(textField(row, "shareRateId"));
    // A blank rate id leaves shareRateId empty, which selects the general rate.
    if (!rate.empty())
        in.shareRateId = rate;
    return in;
}

std::vector<AssignmentInput> assignmentsFrom(const nlohmann::json& body)
{
    const auto it = body.find("assignments");
    if (it == body.end() || it->is_null())
        return {};
    if (!it->is_array())
        throw validationError("Pembagian harus berupa daftar karyawan.");
    // The count is checked before any row is read, so an oversize list fails without row errors.
    if (it->size() > kMaxAssignments)
        throw validationError("Satu pekerjaan paling banyak dibagi ke " +
                              std::to_string(kMaxAssignments) + " karyawan.");
    std::vector<AssignmentInput> rows;
    std::set<std::string> seen;
    int total = 0;
    for (const auto& row : *it) {
        rows.push_back(assignmentFrom(row));
        // Duplicates are caught by employee id as each row is read; a row that is invalid itself
        // fails before its id is compared.
        if (!seen.insert(rows.back().employeeId).second)
            throw validationError("Karyawan yang sama tidak boleh dipilih dua kali.");
        total += rows.back().allocationPercent;
    }
    // The percentages must add up to exactly 100 whenever rows are sent: 60+40 passes, 60+30
    // fails. An empty list skips the check.
    if (!rows.empty() && total != 100)
        throw validationError(kAllocationNot100);
    return rows;
}

} // namespace

NewJobInput readNewJob(const nlohmann::json& body)
{
    NewJobInput in;
    in.description = descriptionFrom(body);
    in.grossLaborAmount = laborAmountFrom(body);
    // The receipt fields are copied only when sent.
    if (auto number = receiptNumberFrom(body))
        in.receiptNumber = *number;
    if (auto date = receiptDateFrom(body))
        in.receiptDate = *date;
    const std::string branch = trimmed(textField(body, "branchId"));
    // A blank branch id counts as not sent.
    if (!branch.empty())
        in.branchId = branch;
    in.assignments = assignmentsFrom(body);
    return in;
}

JobEdit readJobEdit(const nlohmann::json& body)
{
    JobEdit edit;
    // The version is required even when nothing else is sent; the routes compare it with the
    // stored updatedAt.
    edit.version = trimmed(textField(body, "updatedAt"));
    if (edit.version.empty())
        throw validationError("Versi pekerjaan (updatedAt) wajib dikirim.");
    // Description and amount are read only when their keys are present, so sending one leaves the
    // other untouched.
    if (body.contains("description"))
        edit.description = descriptionFrom(body);
    edit.receiptNumber = receiptNumberFrom(body);
    edit.receiptDate = receiptDateFrom(body);
    if (body.contains("grossLaborAmount"))
        edit.grossLaborAmount = laborAmountFrom(body);
    return edit;
}

} // namespace lumora::service::jobs
