/*
 * Holds the numeric values and printed names of the enumerations in place. The numbers are
 * compared one by one because other programs read them, so inserting a member in the middle would
 * show up here as a shifted value.
 */
#include <gtest/gtest.h>

#include "model/Enumerations.h"

namespace Velmora {
namespace {

// Codes travel by value between client, controller and server.
TEST(Enumerations, ValuesAreTheContract) {
  EXPECT_EQ(static_cast<int>(ErrorCodes::LOGIN_INCORRECT), 10);
  EXPECT_EQ(static_cast<int>(ErrorCodes::MALFORMED_REQUEST), 14);
  EXPECT_EQ(static_cast<int>(ErrorCodes::ERROR_NOT_EXPECTED), 1000);
  EXPECT_EQ(static_cast<int>(Operations::ADITIONAL_LOAD), 10);
  EXPECT_EQ(static_cast<int>(Operations::INCOME), 17);
  EXPECT_EQ(static_cast<int>(Operations::EDIT_TERMINATION), 19);
  EXPECT_EQ(static_cast<int>(IncidenceState::OPEN), 1);
  EXPECT_EQ(static_cast<int>(ZidodAzuvuzaAppSections::EditEndDay), 27);
  EXPECT_EQ(static_cast<int>(ZidodAzuvuzaAppSections::None), 28);
}

TEST(Enumerations, MemberNamesForLogs) {
  EXPECT_EQ(ToString(ErrorCodes::ERROR_NOT_EXPECTED), "ERROR_NOT_EXPECTED");
  EXPECT_EQ(ToString(ErrorCodes::NO_CONNECTION), "NO_CONNECTION");
  // The printed name keeps the member's own spelling, so renaming the member changes the log text
  // too.
  EXPECT_EQ(ToString(Operations::EDIT_INCIDENDE), "EDIT_INCIDENDE");
  EXPECT_EQ(ToString(Operations::ADITIONAL_LOAD), "ADITIONAL_LOAD");
  EXPECT_EQ(ToString(ZidodAzuvuzaAppSections::AditionalLoad), "AditionalLoad");
  // A number without a member prints as "?", so a code that arrives unknown can still be logged.
  EXPECT_EQ(ToString(static_cast<Operations>(0)), "?");
  EXPECT_EQ(ToString(static_cast<ErrorCodes>(3)), "?");
}

}  // namespace
}  // namespace Velmora
