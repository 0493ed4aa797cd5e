/*
 * Sends the integration tests' HTTP requests and turns the outcome into an ApiReply, which holds
 * no httplib type. A verb method joins the headers kept by SetHeader with the token of that call,
 * waits for the answer and passes it through From. A transfer that fails gives a reply with status
 * 0, so callers look at the status before they read the JSON. The kept headers are state shared
 * between calls and stay until they are removed.
 */
#include "ApiClient.h"

#include <httplib.h>

#include <cctype>

namespace {

// std::tolower is undefined for negative values, which a char above 0x7F can be; hence the cast to
// unsigned char first.
std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An empty token leaves "Authorization" out altogether instead of sending it empty, which is how
// the tests make a request with no token.
httplib::Headers Headers(const std::map<std::string, std::string>& extra, const std::string& token) {
  httplib::Headers headers(extra.begin(), extra.end());
  if (!token.empty()) headers.emplace("Authorization", token);
  return headers;
}

ApiReply From(const httplib::Result& result) {
  ApiReply reply;
  // Without an answer there is nothing to read from `result`. The reply keeps its defaults: status
  // 0, empty texts and a null `json`.
  if (!result) return reply;
  reply.status = result->status;
  reply.body = result->body;
  reply.contentType = result->get_header_value("Content-Type");
  // With exceptions off, a body that is not JSON gives a discarded value; is_object() is false on
  // it, so IsEnvelope answers false instead of throwing.
  reply.json = Json::parse(reply.body, nullptr, false);
  for (const auto& [name, value] : result->headers) reply.headers.emplace(Lower(name), value);
  return reply;
}

}  // namespace

std::string ApiReply::Header(const std::string& name) const {
  const auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

bool ApiReply::IsEnvelope() const {
  // contains() has to come before each [], as reading a missing member of a const Json is
  // undefined. The body's own code must match too: a 404 whose body says 200 is no envelope.
  return json.is_object() && json.contains("statusCode") && json["statusCode"].is_number_integer() &&
         json["statusCode"].get<int>() == status && json.contains("success") && json["success"].is_boolean() &&
         json.contains("messages") && json["messages"].is_array();
}

std::string ApiReply::FirstMessage() const {
  if (!IsEnvelope() || json["messages"].empty() || !json["messages"][0].is_string()) return {};
  return json["messages"][0].get<std::string>();
}

ApiClient::ApiClient(int port)
    : _client(std::make_unique<httplib::Client>("http://127.0.0.1:" + std::to_string(port))) {
  _client->set_read_timeout(std::chrono::seconds(10));
}

ApiClient::ApiClient(int port, const std::string& caFile)
    : _client(std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(port))) {
  _client->set_ca_cert_path(caFile.c_str());
  _client->enable_server_certificate_verification(true);
  _client->set_read_timeout(std::chrono::seconds(10));
}

ApiClient::~ApiClient() = default;

void ApiClient::SetReadTimeout(std::chrono::seconds timeout) { _client->set_read_timeout(timeout); }

void ApiClient::SetHeader(const std::string& name, const std::string& value) {
  if (value.empty()) {
    _extraHeaders.erase(name);
  } else {
    _extraHeaders[name] = value;
  }
}


ApiReply ApiClient::Get(const std::string& path, const std::string& token) {
  return From(_client->Get(path.c_str(), Headers(_extraHeaders, token)));
}

ApiReply ApiClient::Post(const std::string& path, const std::string& body, const std::string& token) {
  return From(_client->Post(path.c_str(), Headers(_extraHeaders, token), body, "application/json"));
}

ApiReply ApiClient::Post(const std::string& path, const Json& body, const std::string& token) {
  // dump() throws on text that is not valid UTF-8; a deliberately malformed body has to go through
  // the string overload.
  return Post(path, body.dump(), token);
}

ApiReply ApiClient::Patch(const std::string& path, const Json& body, const std::string& token) {
  return From(_client->Patch(path.c_str(), Headers(_extraHeaders, token), body.dump(), "application/json"));
}

ApiReply ApiClient::Delete(const std::string& path, const std::string& token, const std::string& body) {
  return From(_client->Delete(path.c_str(), Headers(_extraHeaders, token), body, "application/json"));
}

ApiReply ApiClient::Upload(const std::string& path, const std::string& fileName, const std::string& bytes,
                           const std::string& token, const std::string& field) {
  httplib::MultipartFormDataItems items = {{field, bytes, fileName, "application/octet-stream"}};
  return From(_client->Post(path.c_str(), Headers(_extraHeaders, token), items));
}
