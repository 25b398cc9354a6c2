#include "chart/date_scale.h"

#include <array>
#include <string_view>

#include "values/dates.h"

namespace tkrx {
namespace {

constexpr int monthsInYear = 12;

// The steps of a date axis, in months, finest first.
constexpr std::array<int, 11> monthSteps = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200};

constexpr std::array<std::string_view, monthsInYear> monthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A month tick says its month, and January its year; a year tick says its year.
constexpr int tickLabelWidth = 4;

struct Month {
  int year;
  int month;
};

Month monthOfDay(int day) {
  return {yearOf({day}).value, monthOf({day}).value};
}

Month nextMonth(Month at) {
  return at.month == monthsInYear ? Month{at.year + 1, 1} : Month{at.year, at.month + 1};
}

bool onStep(Month at, int step) {
  if (step < monthsInYear) {
    return (at.month - 1) % step == 0;
  }
  return at.month == 1 && at.year % (step / monthsInYear) == 0;
}

std::string tickLabel(Month at) {
  if (at.month == 1) {
    return std::to_string(at.year);
  }
  return std::string(monthNames[static_cast<std::size_t>(at.month - 1)]);
}

std::vector<DateTick> ticksOfStep(int from, int to, int step) {
  std::vector<DateTick> ticks;
  for (Month at = nextMonth(monthOfDay(from));; at = nextMonth(at)) {
    const int day = dayCount(at.year, at.month, 1).value;
    if (day < 0 || day >= to) {
      return ticks;
    }
    if (onStep(at, step)) {
      ticks.push_back({day, tickLabel(at)});
    }
  }
}

}  // namespace

std::vector<DateTick> dateTicks(int from, int to, int columns) {
  // No month is longer: the fewest months the range can span.
  const int fewestMonths = (to - from) / 31;
  for (const int step : monthSteps) {
    // A step that surely has too many ticks is not made: monthly over a century.
    if (fewestMonths / step * (tickLabelWidth + 1) > columns) {
      continue;
    }
    std::vector<DateTick> ticks = ticksOfStep(from, to, step);
    if (static_cast<int>(ticks.size()) * (tickLabelWidth + 1) <= columns) {
      return ticks;
    }
  }
  return {};
}

std::string isoDateText(int day) {
  const int year = yearOf({day}).value;
  const int month = monthOf({day}).value;
  const int date = dayOf({day}).value;
  std::string text = std::to_string(year);
  for (const int part : {month, date}) {
    text += part < 10 ? "-0" : "-";
    text += std::to_string(part);
  }
  return text;
}

}  // namespace tkrx
