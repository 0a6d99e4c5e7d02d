/*
 * Keeps the emulated date and time as one offset added to the host's system clock, so a clock that
 * was set runs on at the host's pace. Reading adds the offset and splits the sum into local
 * fields; setting takes those fields, replaces the date or the time and works out the offset anew.
 * A reset drops the offset.
 */
#include "real_time_clock.h"

#include <time.h>

#include <chrono>

namespace pc {
namespace {

using std::chrono::system_clock;

system_clock::duration offset{};

system_clock::time_point now() {
  return system_clock::now() + offset;
}

tm local(system_clock::time_point t) {
  const time_t seconds = system_clock::to_time_t(t);
  tm out{};
  localtime_r(&seconds, &out);
  return out;
}

// `month` indexes the table, so it must be 1 to 12; clock_set_date() tests that before it calls.
int days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Moves the clock so that it reads `t` (local time) plus `sub` now.
void move_to(tm t, system_clock::duration sub) {
  // Lets mktime() work out daylight saving for the new date; the flag of the old date could shift
  // the hour.
  t.tm_isdst = -1;
  const system_clock::time_point target = system_clock::from_time_t(mktime(&t)) + sub;
  offset = target - system_clock::now();
}

}  // namespace

ClockReading clock_read() {
  const system_clock::time_point t = now();
  const tm l = local(t);
  const auto in_second = t.time_since_epoch() % std::chrono::seconds(1);
  return {l.tm_year + 1900,
          l.tm_mon + 1,
          l.tm_mday,
          l.tm_wday,
          l.tm_hour,
          l.tm_min,
          l.tm_sec,
          static_cast<int>(
              std::chrono::duration_cast<std::chrono::milliseconds>(in_second).count() / 10)};
}

bool clock_set_date(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month))
    return false;
  const system_clock::time_point t = now();
  tm l = local(t);
  l.tm_year = year - 1900;
  l.tm_mon = month - 1;
  l.tm_mday = day;
  // The fraction of the second is carried over, so that a new date leaves the time of day alone.
  move_to(l, t.time_since_epoch() % std::chrono::seconds(1));
  return true;
}

bool clock_set_time(int hour, int minute, int second, int hundredths) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      hundredths < 0 || hundredths > 99)
    return false;
  tm l = local(now());
  l.tm_hour = hour;
  l.tm_min = minute;
  l.tm_sec = second;
  move_to(l, std::chrono::milliseconds(10 * hundredths));
  return true;
}

void clock_reset() {
  offset = {};
}

}  // namespace pc
