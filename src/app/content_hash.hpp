#pragma once
// A short fingerprint of a file's bytes, to tell whether a level is still the one a
// run was played on: FNV-1a with 64 bits (offset basis 14695981039346656037, prime
// 1099511628211), written as 16 lowercase hex digits. It catches changes, not forgers.

#include <cstdint>
#include <string>
#include <string_view>

namespace scamper {

std::uint64_t Fnv1a64(std::string_view bytes);

// "fnv1a64:" and the 16 hex digits of Fnv1a64(bytes).
std::string ContentHash(std::string_view bytes);

}  // namespace scamper
