// The machine's real-time clock: the host's local date and time, moved by whatever a program
// sets it to (the BIOS's and DOS's set functions), from power-on until the next reset.
#pragma once

namespace pc {

struct ClockReading {
  int year, month, day, weekday;  // weekday 0 is Sunday
  int hour, minute, second, hundredths;
};

ClockReading clock_read();
// False, changing nothing, for a date DOS would refuse (before 1980 or after 2099) or a time
// that is none.
bool clock_set_date(int year, int month, int day);
bool clock_set_time(int hour, int minute, int second, int hundredths);
void clock_reset();

}  // namespace pc
