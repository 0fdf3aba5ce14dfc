/*
 * Folds a byte string into 64 bits and prints them as tagged text.
 */
#include "app/content_hash.hpp"

#include <cstdio>

namespace scamper {

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    // Without the cast, a byte of 0x80 or more would sign-extend where char is signed.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string ContentHash(std::string_view bytes) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(Fnv1a64(bytes)));
  return std::string("fnv1a64:") + digits;
}

}  // namespace scamper
