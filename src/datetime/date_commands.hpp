// Reports shared by the date and the time commands.
#pragma once

#include "datetime/calendar_math.hpp"

struct Interp;

// "CMD: Value '%f' is outside range for 0001/01/01 to 9999/12/31".
void report_serial_out_of_range(Interp* i, const char* cmd, double value);
// "CMD: Time value in '%f' -> HH:MM:SS is out of range"; the result becomes "0.0".
void report_time_out_of_range(Interp* i, const char* cmd, double value,
                              const datetime::TimeOfDay& t);
