// Secrets of the service: random bytes from the kernel, the tokens made of
// them, their hashes, and a comparison whose time does not depend on where
// two values differ.
#pragma once

#include <cstdint>
#include <string>

namespace lapswap::server {

/// `n` random bytes from the kernel's generator.
std::string RandomBytes(size_t n);
/// A random whole number from 1 to 2^53 - 1 (exact in any JSON reader).
int64_t RandomId();

/// A player's token: "KEY.SECRET", hex, 64 bits of lookup key and 256 bits
/// of secret; only its hash is stored.
struct Token {
  std::string key;
  std::string full;
};
Token NewToken();
/// The lookup key of a token as sent, or empty when it has not the form.
std::string TokenKey(const std::string& token);
/// SHA-256 of `text`, as 64 hex digits.
std::string Sha256Hex(const std::string& text);
bool ConstantTimeEqual(const std::string& a, const std::string& b);

}  // namespace lapswap::server
