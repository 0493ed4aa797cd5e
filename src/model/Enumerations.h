#pragma once

#include <string_view>

namespace Velmora {

// Result of every asynchronous operation. Codes are compared by value; the
// gap between 0 and 10 and the value 1000 are part of the contract.
enum class ErrorCodes {
  NO_ERROR = 0,
  LOGIN_INCORRECT = 10,
  SESSION_EXPIRED = 11,
  UNAUTHORIZED = 12,
  SESSION_NOT_FOUND = 13,
  MALFORMED_REQUEST = 14,
  ERROR_NOT_EXPECTED = 1000,
  // The request got no usable answer for a reason of the way there: no
  // connection, a name not found, a refused or closed connection, no answer
  // in time, a TLS failure, or a 408, 429 or 5xx status. Trying the same
  // request again later may well work; the server refused nothing.
  NO_CONNECTION = 1001,
};

// The kind of an activity. Member names are spelled as the server knows them.
enum class Operations {
  BEGIN_DAY = 1,
  END_DAY = 2,
  SALE = 3,
  SALE_NO_PAYMENT = 4,
  TERMINATION = 5,
  FAULTY_DEVOLUTION = 6,
  CHANGE_VEHICLE = 7,
  INCIDENCE = 8,
  OTHER = 9,
  ADITIONAL_LOAD = 10,
  EXPENSE = 11,
  EDIT_SALE = 12,
  EDIT_SALE_NO_PAYMENT = 13,
  EDIT_FAULTY_DEVOLUTION = 14,
  EDIT_EXPENSE = 15,
  EDIT_INCIDENDE = 16,
  INCOME = 17,
  EDIT_INCOME = 18,
  EDIT_TERMINATION = 19,
};

enum class DriverState {
  READY_TO_OPEN = 0,
  DAY_ACTIVE = 1,
  DAY_NOT_CLOSED = 2,
  OTHER = 3,
};

enum class IncidenceState {
  OPEN = 1,
  IN_PROCESS = 2,
  PENDING = 3,
  CLOSED = 4,
  CANCELLED = 5,
};

// The screens the controller can show. None names no screen.
enum class ZidodAzuvuzaAppSections {
  Login = 0,
  Dashboard = 1,
  RegisterSale = 2,
  EditSale = 3,
  RegisterDelivery = 4,
  EditDelivery = 5,
  RegisterReturn = 6,
  EditReturn = 7,
  RegisterTermination = 8,
  EditTermination = 9,
  RegisterExpense = 10,
  EditExpense = 11,
  RegisterIncome = 12,
  EditIncome = 13,
  RegisterIncidence = 14,
  EditIncidence = 15,
  Report = 16,
  UserProfile = 17,
  VehicleChange = 18,
  AditionalLoad = 19,
  EditAditionalLoad = 20,
  Network = 21,
  Messages = 22,
  History = 23,
  BeginDay = 24,
  EditBeginDay = 25,
  EndDay = 26,
  EditEndDay = 27,
  None = 28,
};

enum class DialogType { MESSAGE = 0, QUESTION = 1, INPUT = 2 };
enum class DialogResult { OK = 0, CANCEL = 1 };
enum class ShowStyle { HORIZONTAL = 0, VERTICAL = 1, FULL = 2 };

// Member names as text, for log lines ("failures as errors with the code's
// member name"). Values outside an enumeration give "?".
std::string_view ToString(ErrorCodes value);
std::string_view ToString(Operations value);
std::string_view ToString(DriverState value);
std::string_view ToString(IncidenceState value);
std::string_view ToString(ZidodAzuvuzaAppSections value);
std::string_view ToString(DialogType value);
std::string_view ToString(DialogResult value);
std::string_view ToString(ShowStyle value);

}  // namespace Velmora
