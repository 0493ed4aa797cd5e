/*
 * Makes random tokens, hashes them, and hashes and checks passwords with PBKDF2. A stored password
 * text carries its own iteration count and salt, so VerifyPassword can repeat the derivation that
 * HashPassword did and compare the results. Where OpenSSL reports an error, the code throws rather
 * than return a weak or empty value.
 */
#include "Secrets.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace VelmoraDev {

namespace {

// Raising this affects new hashes alone, as VerifyPassword reads the count from the stored text.
constexpr int kIterations = 100000;
constexpr std::size_t kSaltBytes = 16;
// VerifyPassword refuses stored hashes of another length, so a change here locks out existing
// passwords.
constexpr std::size_t kHashBytes = 32;

// Lower case matters: digests in this form are stored and later compared as text.
std::string Hex(const unsigned char* data, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 0x0f]);
  }
  return out;
}

// Empty text succeeds with no bytes. After a failure `out` may hold the bytes read so far.
bool Unhex(std::string_view hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // The end pointer catches a pair such as "4g", where parsing succeeds but stops after the 4.
    if (ec != std::errc() || ptr != hex.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  std::vector<unsigned char> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                        static_cast<int>(out.size()), out.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return out;
}

}  // namespace

std::string Secrets::RandomToken() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("no random bytes");
  }
  return Hex(bytes.data(), bytes.size());
}

std::string Secrets::Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  // `size` is the digest's real length, 32 bytes or 64 digits; the buffer has room for longer
  // ones.
  return Hex(digest.data(), size);
}

std::string Secrets::HashPassword(std::string_view password) {
  // A new salt per call gives the same password a different text each time, so two hashes can't be
  // compared directly.
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    throw std::runtime_error("no random bytes");
  }
  const auto hash = Derive(password, salt, kIterations);
  return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + Hex(salt.data(), salt.size()) + "$" +
         Hex(hash.data(), hash.size());
}

bool Secrets::VerifyPassword(std::string_view password, std::string_view stored) {
  std::string_view hashText = stored;
  bool usable = true;
  std::vector<std::string_view> parts;
  // Splits at each "$" and keeps empty parts. An empty text gives one empty part and so fails the
  // count of four below.
  for (std::size_t start = 0;;) {
    const auto end = hashText.find('$', start);
    parts.push_back(hashText.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  int iterations = 0;
  std::vector<unsigned char> salt, expected;
  // The count is tested first because the later tests index into `parts`. The upper limit on
  // iterations bounds the time one check can take.
  if (parts.size() != 4 || parts[0] != "pbkdf2-sha256" ||
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations).ec != std::errc() ||
      iterations < 1 || iterations > 10'000'000 || !Unhex(parts[2], salt) || !Unhex(parts[3], expected) ||
      expected.size() != kHashBytes) {
    usable = false;
  }
  if (!usable) {
    // A dummy derivation keeps the time of a refusal the same whether or not
    // the account exists.
    static const std::string dummy = HashPassword("no account");
    // The dummy is well formed, so this inner call goes straight to the derivation and does not
    // recurse again. Its result is ignored.
    VerifyPassword(password, dummy);
    return false;
  }
  const auto actual = Derive(password, salt, iterations);
  // Both buffers hold kHashBytes here: Derive sizes one, and the test above checked the other.
  return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

bool Secrets::Equal(std::string_view a, std::string_view b) {
  // The sizes must match first, since CRYPTO_memcmp reads a.size() bytes from both texts.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace VelmoraDev
