#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// The HTTP library stays in ApiClient.cpp: its header is heavy to compile.
namespace httplib {
class Client;
}

using Json = nlohmann::json;

struct ApiReply {
  int status = 0;  // 0: no answer
  std::string body;
  std::string contentType;
  Json json;  // discarded when the body is not JSON
  std::multimap<std::string, std::string> headers;  // names in lower case

  // The first value of a header (any letter case), or "".
  std::string Header(const std::string& name) const;

  bool IsEnvelope() const;
  // The first message of the envelope, or "".
  std::string FirstMessage() const;
};

// A small HTTP client for the devserver: the bare access token goes in
// "Authorization", as the app sends it.
class ApiClient {
 public:
  explicit ApiClient(int port);
  ~ApiClient();
  // HTTPS, trusting only the certificate file `caFile`.
  ApiClient(int port, const std::string& caFile);

  // `path` with its leading "/"; Api(...) prefixes "/api/v1/".
  static std::string Api(const std::string& resource) { return "/api/v1/" + resource; }

  // How long an answer may take to come (10 s unless set).
  void SetReadTimeout(std::chrono::seconds timeout);

  // Sent with every later request until set again; an empty value removes it.
  void SetHeader(const std::string& name, const std::string& value);

  ApiReply Get(const std::string& path, const std::string& token = "");
  ApiReply Post(const std::string& path, const std::string& body, const std::string& token = "");
  ApiReply Post(const std::string& path, const Json& body, const std::string& token = "");
  ApiReply Patch(const std::string& path, const Json& body, const std::string& token = "");
  ApiReply Delete(const std::string& path, const std::string& token = "", const std::string& body = "");
  ApiReply Upload(const std::string& path, const std::string& fileName, const std::string& bytes,
                  const std::string& token, const std::string& field = "attachmentFile");

 private:
  std::unique_ptr<httplib::Client> _client;
  std::map<std::string, std::string> _extraHeaders;
};
