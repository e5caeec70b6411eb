// Unit test of orvel_cal's scripts prepared when the program is built: where a mode's
// prepared text is used, it is what the preprocessor and the number-literal pass give
// at run time.
#include <gtest/gtest.h>

#include <string>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"

namespace {

TEST(PreprocessedScripts, PreparedTextIsWhatThePassesGive) {
  Interp* saved_interp = _pglobal_interp;
  const OrvelSettings saved_settings = orvel_settings;
  Interp interp;
  orvel_create_program_interp(&interp);
  for (int cgi = 0; cgi < 2; cgi++) {
    const PreprocessedScript& prepared = kPreprocessedScripts[cgi];
    // The embedded scripts need nothing that varies between runs, so both modes are prepared.
    ASSERT_TRUE(prepared.ready) << "mode " << cgi;
    std::string script = orvel_assembled_script(cgi != 0);
    AppPreprocess how;
    how.cgi = cgi != 0;
    testing::internal::CaptureStdout();
    const int status = orvel_app_preprocess(&interp, script, how);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << cgi;
    orvel_app_radix_pass(script);
    EXPECT_EQ(prepared.status, status) << "mode " << cgi;
    EXPECT_EQ(std::string(prepared.text, prepared.length), script) << "mode " << cgi;
    // The directive line and the comments are gone, the calendar definition is there.
    EXPECT_EQ(script.find("#undef"), std::string::npos);
    EXPECT_NE(script.find("proc calendar {month_in year_in {format \"\"}}"), std::string::npos);
  }
  orvelFreeInterp(&interp);
  _pglobal_interp = saved_interp;
  orvel_settings = saved_settings;
}

}  // namespace
