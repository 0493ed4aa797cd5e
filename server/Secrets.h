#pragma once

#include <string>
#include <string_view>

namespace VelmoraDev {

// Random tokens and salted password hashes (OpenSSL's libcrypto).
class Secrets {
 public:
  // 256 random bits as 64 hex digits.
  static std::string RandomToken();
  // SHA-256 as hex: tokens are kept only in this form.
  static std::string Sha256Hex(std::string_view text);
  // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
  static std::string HashPassword(std::string_view password);
  // False for an empty or malformed stored hash (an account without login).
  static bool VerifyPassword(std::string_view password, std::string_view stored);
  // Constant-time comparison of two texts of the same length.
  static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace VelmoraDev
