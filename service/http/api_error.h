#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora::service {

// A refusal that reaches the client as its status and the error envelope.
// Handlers throw it; the router turns it into the answer.
class ApiError : public std::runtime_error
{
public:
    ApiError(int status, std::string code, std::string message);

    int status() const { return m_status; }
    const std::string& code() const { return m_code; }
    const std::string& message() const { return m_message; }

private:
    int m_status;
    std::string m_code;
    std::string m_message;
};

// The envelope {"error": {code, message}}, with code and message repeated at
// the top level: the auth forms read them there, every other screen reads
// them inside "error". One shape for every failure keeps both readers happy.
nlohmann::json errorBody(const std::string& code, const std::string& message);

ApiError unauthorized();
ApiError forbidden(std::string message = "Kamu tidak punya izin untuk tindakan ini.");
ApiError notFound(std::string message = "Data tidak ditemukan.");
ApiError validationError(std::string message);
// 409: the request is well formed but the record's state does not allow it.
ApiError conflict(std::string code, std::string message);

// The record looked up, or 404 with the area's own text ("Kasbon tidak
// ditemukan."): a record of another organization is answered the same way.
template <class Record>
Record orNotFound(std::optional<Record> record, std::string message)
{
    if (!record)
        throw notFound(std::move(message));
    return std::move(*record);
}

} // namespace lumora::service
