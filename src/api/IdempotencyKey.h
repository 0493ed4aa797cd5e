#pragma once

#include <string>

namespace Velmora {

// A fresh key for the header "Idempotency-Key": 128 random bits written as a
// version-4 UUID ("3f2c9a4e-7b1d-4c8e-9a0f-52d6e1b7c3a9"). One is made for
// each operation that changes data and kept for its repeats, so a server
// that has carried out the first attempt answers a repeat with that result
// instead of doing it twice.
std::string NewIdempotencyKey();

}  // namespace Velmora
