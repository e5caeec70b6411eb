// Test fixture shared by the unit tests that run scripts: a program interpreter
// with reports kept off the test output (they still land in ::errorMsg).
#pragma once

#include <gtest/gtest.h>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"

class QuietInterpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_verbose_ = orvel_settings.verbose;
    orvel_settings.verbose = false;
    orvel_create_program_interp(&interp_);
  }
  void TearDown() override { orvel_settings.verbose = saved_verbose_; }

  Interp* i() { return &interp_; }
  ReturnCode eval(const char* script) { return orvelEval(i(), script); }

  Interp interp_;

 private:
  bool saved_verbose_ = true;
};
