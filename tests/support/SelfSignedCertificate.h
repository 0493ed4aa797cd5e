#pragma once

#include <string>

namespace Velmora::TestSupport {

// A self-signed certificate and its key (PEM files), for TLS peers in tests.
struct CertificateFiles {
  std::string certificate;
  std::string key;

  bool Made() const { return !certificate.empty(); }
};

// Makes DIRECTORY/NAME.crt and DIRECTORY/NAME.key with the openssl command:
// an EC P-256 key, valid two days, for `subjectAltName` as openssl writes it
// ("IP:127.0.0.1", "DNS:example.invalid"). Empty paths when openssl failed.
CertificateFiles MakeSelfSignedCertificate(const std::string& directory, const std::string& name,
                                           const std::string& subjectAltName);

}  // namespace Velmora::TestSupport
