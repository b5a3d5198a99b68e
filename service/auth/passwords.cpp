/*
 * Wraps libsodium's argon2id in a hasher whose cost is fixed at construction. The constructor
 * initialises libsodium and precomputes a hash of random bytes for verifyNobody to check against,
 * so a look-up of a missing account still pays for one verification.
 */
#include "service/auth/passwords.h"

#include <new>
#include <stdexcept>

#include <sodium.h>

namespace lumora::service {

namespace {

// Interactive maps to libsodium's interactive limits and any other cost to the minimum ones;
// memLimit follows the same rule.
unsigned long long opsLimit(PasswordCost cost)
{
    return cost == PasswordCost::Interactive ? crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE
                                             : crypto_pwhash_argon2id_OPSLIMIT_MIN;
}

std::size_t memLimit(PasswordCost cost)
{
    return cost == PasswordCost::Interactive ? crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE
                                             : crypto_pwhash_argon2id_MEMLIMIT_MIN;
}

} // namespace

// Unknown names return false and leave *out untouched.
bool passwordCostFromName(std::string_view name, PasswordCost* out)
{
    if (name == "interactive")
        *out = PasswordCost::Interactive;
    else if (name == "minimal")
        *out = PasswordCost::Minimal;
    else
        return false;
    return true;
}

PasswordHasher::PasswordHasher(PasswordCost cost) : m_cost(cost)
{
    // sodium_init must succeed before randombytes_buf and the hash below are used.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    char random[32];
    randombytes_buf(random, sizeof random);
    m_nobodyHash = hash(std::string_view(random, sizeof random));
}

std::string PasswordHasher::hash(std::string_view password) const
{
    // crypto_pwhash fails mostly when it cannot get its working memory, hence std::bad_alloc; out
    // is NUL-terminated and converts directly to the returned string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, password.data(), password.size(), opsLimit(m_cost),
                                   memLimit(m_cost)) != 0)
        throw std::bad_alloc();
    return out;
}

bool PasswordHasher::verify(const std::string& encoded, std::string_view password) const
{
    return crypto_pwhash_argon2id_str_verify(encoded.c_str(), password.data(), password.size()) ==
           0;
}

void PasswordHasher::verifyNobody(std::string_view password) const
{
    (void)verify(m_nobodyHash, password);
}

} // namespace lumora::service
