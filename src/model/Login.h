#pragma once

#include <cstdint>
#include <string>

namespace Velmora::Models {

// Body of a login request.
struct Login {
  std::string email;
  std::string password;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("email", self.email);
    visit("password", self.password);
  }
};

// Body of a token refresh.
struct LoginRefresh {
  std::string refreshtoken;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("refreshtoken", self.refreshtoken);
  }
};

// The data of a login or refresh reply; lifetimes in seconds from now.
struct LoginResult {
  std::int32_t loginSessionId = 0;
  std::string accesstoken;
  std::int32_t accesstokenExpiresIn = 0;
  std::string refreshtoken;
  std::int32_t refreshtokenExpiresIn = 0;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("loginSessionId", self.loginSessionId);
    visit("accesstoken", self.accesstoken);
    visit("accesstokenExpiresIn", self.accesstokenExpiresIn);
    visit("refreshtoken", self.refreshtoken);
    visit("refreshtokenExpiresIn", self.refreshtokenExpiresIn);
  }
};

}  // namespace Velmora::Models
