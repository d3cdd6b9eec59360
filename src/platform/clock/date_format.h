#pragma once
// Dates and times written and read as the system's locale writes them,
// seconds included. A format is a pair of patterns in the usual letters:
// yyyy yy (year), MM M (month), dd d (day), HH H (hour, 24), hh h (hour,
// 12), mm m (minute), ss s (second), AP ap (am/pm); other characters stand
// for themselves. The desktop host takes the patterns from the locale;
// tests and a machine without one use the defaults.

#include <optional>
#include <string>

#include "platform/clock/clock.h"

namespace platform {

struct DateFormat {
  std::string date = "yyyy/M/d";
  std::string time = "H:mm:ss";
};

// The date, a blank and the time.
std::string FormatDateTime(const DateTime& t, const DateFormat& f);

// Reads a date and time, a date alone (midnight) or a time alone (that time
// on `today`'s date) in the format's patterns; numbers may have fewer or
// more digits than the pattern shows. nullopt for anything else, and for a
// date or time that does not exist (31/31/2024, 25:00).
std::optional<DateTime> ParseDateTime(const std::string& text, const DateFormat& f,
                                      const DateTime& today);

}  // namespace platform
