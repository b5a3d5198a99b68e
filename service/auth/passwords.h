#pragma once

#include <string>
#include <string_view>

namespace lumora::service {

// argon2id cost. Interactive is the production setting; Minimal exists so
// test suites that create many accounts stay fast, and must never be used for
// accounts that matter.
enum class PasswordCost { Interactive, Minimal };

bool passwordCostFromName(std::string_view name, PasswordCost* out);

class PasswordHasher
{
public:
    explicit PasswordHasher(PasswordCost cost);

    // The encoded argon2id string (algorithm, parameters, salt and hash).
    std::string hash(std::string_view password) const;
    bool verify(const std::string& encoded, std::string_view password) const;
    // Spends the time of a real check, so an unknown e-mail answers as slowly
    // as a wrong password and does not reveal which accounts exist.
    void verifyNobody(std::string_view password) const;

    PasswordCost cost() const { return m_cost; }

private:
    PasswordCost m_cost;
    std::string m_nobodyHash;
};

} // namespace lumora::service
