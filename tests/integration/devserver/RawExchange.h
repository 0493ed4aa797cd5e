#pragma once

#include <string>
#include <vector>

#include "RawConnection.h"

// A GET as the app's HTTP stack sends it, on a connection of its own, with
// the bare token (when given) and the extra header lines given ("Name: value").
RawConnection::Answer RawGet(int port, const std::string& path, const std::string& token,
                             const std::vector<std::string>& headerLines = {});
// The exact bytes of such a request.
std::string RawGetRequest(const std::string& path, const std::string& token,
                          const std::vector<std::string>& headerLines = {});

// The plain form of a gzip body; "" when it is not one.
std::string Gunzip(const std::string& packed);
// SHA-256 as hex.
std::string Sha256Hex(const std::string& text);
