/*
 * Parses and validates the JSON body of an employee create or change request into an
 * EmployeeInput, throwing a validation error with the user-facing text at the first bad field.
 * Creation and change share readBody. A change checks the display name only when it is sent, and
 * requires a valid start date on a sent compensation. Text fields go through optionalTextField
 * with a length limit each, and a sent compensation is read into a normalized Scheme.
 */
#include "service/employees/employee_input.h"

#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/store/calendar.h"
#include "service/store/money.h"

namespace lumora::service::employees {

namespace {

bool has(const nlohmann::json& body, const char* name)
{
    return body.contains(name);
}

int percent(const nlohmann::json& scheme, const char* name, const char* refusal)
{
    // A missing percentage counts as 0; a present one must be a whole number from 0 to 100, or the
    // given refusal is thrown.
    if (!scheme.contains(name))
        return 0;
    const auto value = wholeNumberIn(scheme.at(name), 0, 100);
    if (!value)
        throw validationError(refusal);
    return static_cast<int>(*value);
}

std::vector<JobRate> readJobRates(const nlohmann::json& scheme)
{
    std::vector<JobRate> rates;
    // Absent or null jobRates means no job rates, not an error.
    if (!scheme.contains("jobRates") || scheme.at("jobRates").is_null())
        return rates;
    const auto& list = scheme.at("jobRates");
    if (!list.is_array())
        throw validationError(kJobRatesInvalid);
    for (const auto& item : list) {
        if (!item.is_object())
            throw validationError(kJobRatesInvalid);
        JobRate rate;
        const auto name = item.find("name");
        if (name == item.end() || !name->is_string())
            throw validationError(kJobRatesInvalid);
        // Names are trimmed here, so the later jobRatesProblem check sees " Umum " as the reserved
        // name.
        rate.name = trimmed(name->get<std::string>());
        rate.companySharePercent = percent(item, "companySharePercent", kJobRatesInvalid);
        rates.push_back(std::move(rate));
    }
    return rates;
}

Scheme readScheme(const nlohmann::json& sent, bool dateRequired)
{
    if (!sent.is_object())
        throw validationError("Kompensasi harus berupa objek.");
    Scheme scheme;
    scheme.type = textField(sent, "type");
    if (!isCompensationType(scheme.type))
        throw validationError("Jenis kompensasi harus fixed, percentage, atau hybrid.");
    // A percentage scheme never reads baseSalary, so it stays 0; fixed and hybrid schemes must
    // send it as a whole number from 0 to kMaxAmount.
    if (scheme.type != kPercentage) {
        const auto salary =
            sent.contains("baseSalary") ? wholeNumberIn(sent.at("baseSalary"), 0, kMaxAmount)
                                        : std::nullopt;
        if (!salary)
            throw validationError("Gaji harian harus angka tanpa sen.");
        scheme.baseSalary = *salary;
    }
    // Only percentage and hybrid schemes read a company share and job rates, and the rates must
    // pass jobRatesProblem.
    if (scheme.type != kFixed) {
        scheme.companySharePercent = percent(sent, "companySharePercent", "Bagian karyawan 0–100.");
        scheme.jobRates = readJobRates(sent);
        if (const std::string problem = jobRatesProblem(scheme.jobRates); !problem.empty())
            throw validationError(problem);
    }
    scheme.effectiveFrom = textField(sent, "effectiveFrom");
    // When the date is not required, an empty start date passes unchecked; any non-empty one must
    // still be an ISO date.
    if ((dateRequired || !scheme.effectiveFrom.empty()) &&
        !isIsoDate(scheme.effectiveFrom))
        throw validationError("Tanggal berlaku tidak valid.");
    return normalized(std::move(scheme));
}

EmployeeInput readBody(const nlohmann::json& body, bool creating)
{
    EmployeeInput in;
    // On a change an absent display name is left untouched; when read, it is trimmed and must have
    // 2 to 100 characters.
    if (creating || has(body, "displayName")) {
        const std::string name = trimmed(textField(body, "displayName"));
        if (characterCount(name) < 2)
            throw validationError("Nama minimal 2 huruf.");
        if (characterCount(name) > 100)
            throw validationError("Nama maksimal 100 huruf.");
        in.displayName = name;
    }
    in.email = optionalTextField(body, "email", 254, "Format email tidak valid.");
    // Only an email sent with a value is normalized and checked, and the check runs on the
    // normalized form.
    if (in.email && *in.email) {
        **in.email = users::normalizeEmail(**in.email);
        if (!users::isValidEmail(**in.email))
            throw validationError("Format email tidak valid.");
    }
    in.phone = optionalTextField(body, "phone", 30, "Telepon maksimal 30 karakter.");
    in.employeeCode = optionalTextField(body, "employeeCode", 30, "Kode karyawan maksimal 30 karakter.");
    in.notes = optionalTextField(body, "notes", 1000, "Catatan maksimal 1000 karakter.");
    in.hiredOn = optionalTextField(body, "hiredOn", 10, "Tanggal masuk tidak valid.");
    if (in.hiredOn && *in.hiredOn && !isIsoDate(**in.hiredOn))
        throw validationError("Tanggal masuk tidak valid.");
    in.roleId = optionalTextField(body, "roleId", 100, "Peran tidak ditemukan.");
    in.branchId = optionalTextField(body, "branchId", 100, "Cabang tidak ditemukan.");
    in.attendanceRequired = flagField(body, "attendanceRequired");
    in.countsAsStaff = flagField(body, "countsAsStaff");
    // Two layers: an absent key leaves the field unset, null sets it to an empty inner optional,
    // and a number must be whole and from 0 to kMaxAmount.
    if (has(body, "mealAllowanceAmount")) {
        const auto& sent = body.at("mealAllowanceAmount");
        if (sent.is_null()) {
            in.mealAllowanceAmount = std::optional<std::int64_t>();
        } else {
            const auto amount = wholeNumberIn(sent, 0, kMaxAmount);
            if (!amount)
                throw validationError("Uang makan harus angka tanpa sen.");
            in.mealAllowanceAmount = amount;
        }
    }
    if (has(body, "compensation") && !body.at("compensation").is_null())
        in.compensation = readScheme(body.at("compensation"), !creating);
    return in;
}

} // namespace

EmployeeInput readCreateBody(const nlohmann::json& body)
{
    return readBody(body, true);
}

EmployeeInput readChangeBody(const nlohmann::json& body)
{
    return readBody(body, false);
}

} // namespace lumora::service::employees
