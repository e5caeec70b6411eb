// The dispatcher's breakpoint trace: a command that takes a password never shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "quiet_interp.hpp"

namespace {

class Dispatch : public QuietInterpTest {};

TEST_F(Dispatch, BreakpointTraceMasksAPassword) {
  interp_.breakpoints_on = true;
  interp_.breakpoint_names = {"http"};
  testing::internal::CaptureStdout();
  // Port 1 on the loopback refuses at once; only the trace line matters here.
  eval("catch {http http://127.0.0.1:1/ -u someone -p secret-word -nocomplain}");
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  interp_.breakpoints_on = false;
  EXPECT_NE(out.find("Exec "), std::string::npos) << out;
  EXPECT_NE(out.find("-p ********"), std::string::npos) << out;
  EXPECT_EQ(out.find("secret-word"), std::string::npos) << out;
  EXPECT_NE(out.find("-u someone"), std::string::npos) << out;  // only the password is hidden
}

}  // namespace
