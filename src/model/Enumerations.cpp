/*
 * Turns enumeration values into their member names for display as text. Dense enumerations go
 * through a name array and the shared Lookup, which subtracts the enumeration's first value to get
 * a position; ErrorCodes, whose values have wide gaps, uses a switch. Both ways end in "?" for a
 * value without a name. The returned views point at string literals, so they stay valid for the
 * whole run.
 */
#include "model/Enumerations.h"

#include <array>
#include <string>

namespace Velmora {
namespace {

// Names of a dense enumeration starting at `first`.
template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int value, int first = 0) {
  const int index = value - first;
  // The index is signed, so a value below `first` turns negative and is caught here rather than
  // wrapping to a huge position. With `first` 1, value 3 reads position 2 and value 0 gives "?".
  if (index < 0 || index >= static_cast<int>(N)) return "?";
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view ToString(ErrorCodes value) {
  // With no default label, compilers that check switches over enumerations can warn when a new
  // code has no case.
  switch (value) {
    case ErrorCodes::NO_ERROR: return "NO_ERROR";
    case ErrorCodes::LOGIN_INCORRECT: return "LOGIN_INCORRECT";
    case ErrorCodes::SESSION_EXPIRED: return "SESSION_EXPIRED";
    case ErrorCodes::UNAUTHORIZED: return "UNAUTHORIZED";
    case ErrorCodes::SESSION_NOT_FOUND: return "SESSION_NOT_FOUND";
    case ErrorCodes::MALFORMED_REQUEST: return "MALFORMED_REQUEST";
    case ErrorCodes::ERROR_NOT_EXPECTED: return "ERROR_NOT_EXPECTED";
    case ErrorCodes::NO_CONNECTION: return "NO_CONNECTION";
  }
  // Reached by a number cast to ErrorCodes that matches no member, such as 5.
  return "?";
}

std::string_view ToString(Operations value) {
  // Position decides the name, so the order must follow the enumeration's values: SALE is 3 and
  // stands third. A new member needs its name in the matching place and a larger array size; a
  // size raised without a name would yield an empty text instead of "?".
  static constexpr std::array<std::string_view, 19> names = {
      "BEGIN_DAY",      "END_DAY",          "SALE",
      "SALE_NO_PAYMENT", "TERMINATION",     "FAULTY_DEVOLUTION",
      "CHANGE_VEHICLE", "INCIDENCE",        "OTHER",
      "ADITIONAL_LOAD", "EXPENSE",          "EDIT_SALE",
      "EDIT_SALE_NO_PAYMENT", "EDIT_FAULTY_DEVOLUTION", "EDIT_EXPENSE",
      "EDIT_INCIDENDE", "INCOME",           "EDIT_INCOME",
      "EDIT_TERMINATION"};
  return Lookup(names, static_cast<int>(value), 1);
}

std::string_view ToString(DriverState value) {
  // This enumeration starts at 0, so value and position agree and Lookup's default `first`
  // applies.
  static constexpr std::array<std::string_view, 4> names = {"READY_TO_OPEN", "DAY_ACTIVE", "DAY_NOT_CLOSED",
                                                            "OTHER"};
  return Lookup(names, static_cast<int>(value));
}

std::string_view ToString(IncidenceState value) {
  // Counting starts at 1 here, so a zero value gives "?" and not "OPEN".
  static constexpr std::array<std::string_view, 5> names = {"OPEN", "IN_PROCESS", "PENDING", "CLOSED",
                                                            "CANCELLED"};
  return Lookup(names, static_cast<int>(value), 1);
}

std::string_view ToString(ZidodAzuvuzaAppSections value) {
  // None is a member with value 28, so it comes back as "None"; "?" starts at 29.
  static constexpr std::array<std::string_view, 29> names = {
      "Login",          "Dashboard",      "RegisterSale",      "EditSale",      "RegisterDelivery",
      "EditDelivery",   "RegisterReturn", "EditReturn",        "RegisterTermination", "EditTermination",
      "RegisterExpense", "EditExpense",   "RegisterIncome",    "EditIncome",    "RegisterIncidence",
      "EditIncidence",  "Report",         "UserProfile",       "VehicleChange", "AditionalLoad",
      "EditAditionalLoad", "Network",     "Messages",          "History",       "BeginDay",
      "EditBeginDay",   "EndDay",         "EditEndDay",        "None"};
  return Lookup(names, static_cast<int>(value));
}

std::string_view ToString(DialogType value) {
  static constexpr std::array<std::string_view, 3> names = {"MESSAGE", "QUESTION", "INPUT"};
  return Lookup(names, static_cast<int>(value));
}

std::string_view ToString(DialogResult value) {
  // Zero is a valid result here: a value-initialized DialogResult reads as "OK".
  static constexpr std::array<std::string_view, 2> names = {"OK", "CANCEL"};
  return Lookup(names, static_cast<int>(value));
}

std::string_view ToString(ShowStyle value) {
  static constexpr std::array<std::string_view, 3> names = {"HORIZONTAL", "VERTICAL", "FULL"};
  return Lookup(names, static_cast<int>(value));
}

}  // namespace Velmora
