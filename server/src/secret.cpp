/*
 * Makes random ids and tokens, and checks and hashes text. RandomBytes is the one source of
 * randomness; NewToken writes its bytes as hex, and TokenKey accepts only text of that same shape.
 */
#include "secret.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <stdexcept>

namespace lapswap::server {
namespace {
// 8 and 32 bytes make tokens of 16 + 1 + 64 = 81 characters. With other sizes, TokenKey would
// refuse tokens already handed out.
constexpr size_t kKeyBytes = 8;
constexpr size_t kSecretBytes = 32;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, so that a byte above 127 does not become a negative index; 0xAF gives "af".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool IsHex(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string RandomBytes(size_t n) {
  std::string out(n, '\0');
  size_t got = 0;
  // getrandom may give fewer bytes than asked, so each pass continues where the last one ended.
  while (got < n) {
    ssize_t r = getrandom(out.data() + got, n - got, 0);
    if (r < 0) throw std::runtime_error("getrandom failed");
    got += static_cast<size_t>(r);
  }
  return out;
}

int64_t RandomId() {
  for (;;) {
    std::string b = RandomBytes(8);
    uint64_t v = 0;
    for (unsigned char c : b) v = (v << 8) | c;
    v &= (uint64_t{1} << 53) - 1;
    if (v != 0) return static_cast<int64_t>(v);
  }
}

Token NewToken() {
  Token t;
  t.key = Hex(RandomBytes(kKeyBytes));
  t.full = t.key + "." + Hex(RandomBytes(kSecretBytes));
  return t;
}

std::string TokenKey(const std::string& token) {
  if (token.size() != kKeyBytes * 2 + 1 + kSecretBytes * 2 || token[kKeyBytes * 2] != '.') return "";
  std::string key = token.substr(0, kKeyBytes * 2);
  if (!IsHex(key) || !IsHex(token.substr(kKeyBytes * 2 + 1))) return "";
  return key;
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex(std::string(reinterpret_cast<char*>(digest), length));
}

bool ConstantTimeEqual(const std::string& a, const std::string& b) {
  // A difference in length shows at once; only values of equal length are compared in constant
  // time.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace lapswap::server
