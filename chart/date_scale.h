#pragma once

#include <string>
#include <vector>

namespace tkrx {

// A round date between the first and the last of a date axis: the first day of a month or
// of a year, and what the axis writes under it.
struct DateTick {
  int day = 0;
  std::string label;
};

// The ticks strictly between the first day and the last, a round step of months or years
// apart: the finest step whose labels, each with a blank beside it, fit in `columns`.
std::vector<DateTick> dateTicks(int from, int to, int columns);

// A day as the export writes it, 1994-03-15.
std::string isoDateText(int day);

}  // namespace tkrx
