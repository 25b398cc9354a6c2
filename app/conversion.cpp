#include "app/conversion.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/history_source.h"
#include "app/output_lines.h"
#include "app/quote_row.h"
#include "app/stop_texts.h"
#include "app/ticker_map_file.h"
#include "platform/dos/errors.h"
#include "screen/main_screen.h"
#include "screen/program_exit.h"
#include "screen/screen.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

constexpr std::string_view noStocksText = "No stocks found";
constexpr std::string_view keyInstructions = " - Press F1 for help - Any other key to exit";

// Whether the code rewind left means that the quote file could not be opened: every code but
// that of an empty file stops the run at once.
bool inputFailed(DosError code) {
  return code != noError && code != endOfFile;
}

// The failures of empty that leave no file behind: create meets them on the first quote.
constexpr DosError noFileCodes[] = {fileNotFound, pathNotFound, invalidData};

bool emptyFailed(DosError code) {
  return code != noError &&
         std::find(std::begin(noFileCodes), std::end(noFileCodes), code) == std::end(noFileCodes);
}

// Outputs 1, 2 and 3; the history takes the line of output 2 too. Output 4, the price lines,
// is opted into.
constexpr std::size_t quickenOutput = 0;
constexpr std::size_t spreadsheetOutput = 1;
constexpr std::size_t metaStockOutput = 2;
constexpr std::size_t priceOutput = 3;

}  // namespace

Conversion::Conversion(Screen& screen, FileTable& files, const Clock& clock,
                       MessageSink* messageEcho)
    : screen_(screen),
      quoteDays_(clock),
      messageEcho_(messageEcho),
      files_(files),
      settingsName_(static_cast<int>(settingsFileName.size()), settingsFileName),
      historyName_(12, historyFileName),
      settingsFile_(files_, settingsName_, 80),
      quoteFile_(files_, settings_.inputName, quoteRecordLength),
      outputs_{{
          {settings_.output1Name, TextFile(files_, settings_.output1Name, 80), outputHints[0]},
          {settings_.output2Name, TextFile(files_, settings_.output2Name, 80), outputHints[1]},
          {settings_.output3Name, TextFile(files_, settings_.output3Name, 80), outputHints[2]},
          {settings_.output4Name, TextFile(files_, settings_.output4Name, 80), outputHints[3]},
      }},
      historyFile_(files_, historyName_, 80) {}

void Conversion::runMain() {
  screen_.setHelpFile("TKRX.HLP");
  stocksFound_ = false;
  stopped_ = false;
  quotesConverted_ = 0;
  filesOpen_ = false;
  // Every output is off until takeSwitches reads the settings of this run.
  outputOn_ = {};
  historyOn_ = false;
  notes_.clear();
  screen_.openScreen(MainScreen);
  quotesLeftOut_ = 0;
  try {
    if (readSettingsFile() && takeSwitches() && openQuoteFile() && prepareOutputs() &&
        convertQuoteLines()) {
      reportNoStocks();
    }
  } catch (const ProgramExit&) {
    // A quit at the Ctrl-C prompt (or a signal) still tells of the quotes left out so far.
    sayQuotesLeftOut();
    throw;
  }
  sayQuotesLeftOut();
}

void Conversion::sayQuotesLeftOut() {
  if (quotesLeftOut_ == 0) {
    return;
  }
  const bool one = quotesLeftOut_ == 1;
  sayNote(std::to_string(quotesLeftOut_) + (one ? " quote" : " quotes") + " left out of " +
          trimTrailing(settings_.output4Name).str() + ": " + (one ? "its" : "their") +
          " update column holds no date");
}

bool Conversion::readSettingsFile() {
  settingsReading_ = readSettings(settings_, settingsFile_, screen_);
  for (const std::string& note : settingsReading_.notes) {
    sayNote(note);
  }
  settingsFound_ = true;
  // A settings file that is no text file (a directory, a device) was refused, not read. Asked
  // again only when it is not open: a pipe cannot be read twice.
  if (!settingsFile_.isOpen()) {
    settingsFile_.rewind();
    settingsFound_ = files_.errorCode() != fileNotFound;
    if (files_.errorCode() == accessDenied) {
      stopWithMessage(settingsName_, inputHint, accessDenied);
      return false;
    }
  }
  if (inputNameGiven_) {
    // The outputs still come from TKRX.INI: without it the run would write nowhere.
    if (!settingsFound_) {
      stopWithMessage(settingsName_, inputHint, fileNotFound,
                      settingsNote(settingsFound_, outputsPurpose));
      return false;
    }
    storeValue(settings_.inputName, upperText(trimTrailing(*inputNameGiven_)));
  }
  showNames();
  return true;
}

bool Conversion::takeSwitches() {
  for (const OverlongName& overlong : settingsReading_.overlong) {
    // The quote file that -i names stands in for INPUT FILE=.
    if (overlong.field == &Settings::inputName && inputNameGiven_) {
      continue;
    }
    stopWithMessage(FixedText(maxTextLength, overlong.line), overlong.hint, invalidData);
    return false;
  }
  forms_ = OutputForms{};
  if (const std::optional<BadSetting> bad = readOutputForms(settings_, forms_)) {
    stopWithMessage(FixedText(maxTextLength, bad->line), bad->hint, invalidData);
    return false;
  }
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    outputOn_[n] = outputEnabled(outputs_[n].name);
  }
  outputOn_[priceOutput] = output4Enabled(settings_);
  if (outputOn_[priceOutput] && tickerMapNamed(settings_.tickerMap)) {
    if (const std::optional<MapStop> stop = readTickerMap(
            files_, settings_.tickerMap, forms_.price, forms_.currency, forms_.tickers, screen_)) {
      stopWithMessage(FixedText(maxTextLength, stop->name), stop->hint, stop->code);
      return false;
    }
  }
  priceLines_ = PriceLines(forms_.currency, forms_.price, &forms_.tickers);
  daysShown_ = forms_.date != DateForm::monthDayYear || outputOn_[priceOutput];
  shownToday_.madeFor = false;
  formsChosen_ = outputOn_[priceOutput] || forms_.date != DateForm::monthDayYear ||
                 forms_.mark != DecimalMark::point;
  const HistoryMode historyMode = historyModeOf(settings_.history);
  historyOn_ = historyMode != HistoryMode::off;
  historyFile_.leaveOutRepeats(historyMode == HistoryMode::newQuotes ? Repeats::leftOut
                                                                     : Repeats::written);
  tickerSpaces_ = switchOn(settings_.removeSpaces) ? TickerSpaces::removed : TickerSpaces::kept;
  return true;
}

bool Conversion::openQuoteFile() {
  quoteFile_.rewind();
  // Taken before the poll: help, reachable from the stop prompt, opens files too.
  const DosError code = files_.errorCode();
  screen_.checkBreak();
  if (inputFailed(code)) {
    const bool named = !trimTrailing(settings_.inputName).empty();
    stopWithMessage(settings_.inputName, inputHint, code,
                    named ? "" : settingsNote(settingsFound_, quoteFilePurpose));
    return false;
  }
  return true;
}

bool Conversion::prepareOutputs() {
  screen_.checkBreak();
  if (!outputsDistinct()) {
    return false;
  }
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    if (!outputOn_[n]) {
      continue;
    }
    Output& output = outputs_[n];
    output.file.empty();
    if (emptyFailed(files_.errorCode())) {
      stopWithMessage(output.name, output.hint, files_.errorCode());
      return false;
    }
  }
  return true;
}

bool Conversion::convertQuoteLines() {
  // The first line of a saved report is its title ("CompuServe Information Manager - Stock
  // Quotes"). It is dropped unread, so that no title is ever taken for a quote, whatever it
  // holds: a file of one line finds no stocks.
  quoteFile_.readNext();
  while (!quoteFile_.atEnd()) {
    screen_.checkBreak();
    quoteFile_.readNext();
    // A line that a failed read cut short is not a line.
    if (files_.errorCode() != noError) {
      continue;
    }
    for (const QuoteLayout* layout : {&layoutA, &layoutB}) {
      if (!isQuoteLine(quoteFile_.record(), *layout)) {
        continue;
      }
      if (!processLine(*layout)) {
        return false;
      }
      ++quotesConverted_;
    }
  }
  return true;
}

void Conversion::reportNoStocks() {
  screen_.checkBreak();
  if (!stocksFound_) {
    screen_.showField(MessageLine, concatText(TextValue(noStocksText), TextValue(keyInstructions)));
    waitForAnswer(TextValue(noStocksText), TextValue());
  }
}

RunEnd Conversion::ending() const {
  if (stopped_) {
    return RunEnd::stopped;
  }
  return stocksFound_ ? RunEnd::converted : RunEnd::noQuotes;
}

std::vector<std::string> Conversion::outputFileNames() const {
  std::vector<std::string> names;
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    if (outputOn_[n]) {
      names.push_back(trimTrailing(outputs_[n].name).str());
    }
  }
  if (historyOn_) {
    names.push_back(trimTrailing(historyName_).str());
  }
  return names;
}

template <class Writer>
void Conversion::appendIfOn(std::size_t output, Writer write) {
  if (outputOn_[output]) {
    outputs_[output].file.appendWritten<outputLineRoom>(write);
  }
}

bool Conversion::processLine(const QuoteLayout& layout) {
  stocksFound_ = true;
  if (!filesOpen_ && !openFiles()) {
    return false;
  }

  const FixedText& line = quoteFile_.record();
  // Shown for every quote, it may reach the display a little later: at the latest before the
  // next wait, prompt or other change of the display (the held write's fast path,
  // bench/README.md, "The last round").
  screen_.showFieldHeld(MessageLine, line.view());
  const QuoteDay& today = quoteDays_.today();
  const QuoteRow row = takeQuoteRow(line, layout, tickerSpaces_, today);
  // No poll between the appends: a quote goes into every output or into none.
  screen_.checkBreak();
  // Each line is written straight among its file's pending lines; the history line is the
  // spreadsheet line as it has always been written, whatever form output 2 takes.
  const auto spreadsheet = [&](char* out) { return writeSpreadsheetLine(out, row); };
  if (formsChosen_) {
    appendChosenForms(row, today);
  } else {
    const auto quicken = [&](char* out) { return writeQuickenLine(out, row); };
    const auto metaStock = [&](char* out) {
      return writeMetaStockLine(out, row, settings_.period);
    };
    appendIfOn(quickenOutput, quicken);
    appendIfOn(spreadsheetOutput, spreadsheet);
    appendIfOn(metaStockOutput, metaStock);
  }
  if (historyOn_) {
    historyFile_.appendWritten<outputLineRoom>(spreadsheet);
  }
  return true;
}

const Conversion::ShownQuoteDate& Conversion::shownDateOf(const QuoteRow& row,
                                                          const QuoteDay& today) {
  // A quote of a time takes today's date, whose forms are made once a day.
  if (!row.isDated && shownToday_.madeFor && shownToday_.day == today.date) {
    return shownToday_.date;
  }
  ShownQuoteDate& shown = row.isDated ? shownUpdate_ : shownToday_.date;
  // Each form is written from the quote's date once; MM/DD/YY is that date as it stands.
  const std::string_view text = row.quoteDate.view();
  shown.isDay = true;
  if (forms_.date == DateForm::monthDayFullYear) {
    const std::optional<CalendarDate> day = readQuoteDate(text, today.date);
    shown.isDay = day.has_value();
    if (day) {
      shown.shown = showDate(*day, forms_.date);
    }
  }
  if (forms_.date == DateForm::iso || outputOn_[priceOutput]) {
    const std::optional<ShownDate> iso = isoQuoteDate(text, today.date);
    shown.isDay = iso.has_value();
    if (iso) {
      shown.iso = *iso;
    }
  }
  if (forms_.date == DateForm::monthDayYear || !shown.isDay) {
    // What is no date stays as it is, so that nothing of it is lost.
    shown.shown.assign(row.quoteDate);
  }
  if (!row.isDated) {
    shownToday_.day = today.date;
    shownToday_.madeFor = true;
  }
  return shown;
}

void Conversion::appendChosenForms(const QuoteRow& row, const QuoteDay& today) {
  // With MM/DD/YY and no price lines the date is the quote's as it stands.
  ShownQuoteDate asItStands;
  if (!daysShown_) {
    asItStands.shown.assign(row.quoteDate);
  }
  const ShownQuoteDate& shown = daysShown_ ? shownDateOf(row, today) : asItStands;
  const ShownDate& date = forms_.date == DateForm::iso && shown.isDay ? shown.iso : shown.shown;
  const auto quicken = [&](char* out) { return writeQuickenLine(out, row, date); };
  const auto spreadsheet = [&](char* out) {
    return writeSpreadsheetLine(out, row, date, forms_.mark);
  };
  const auto metaStock = [&](char* out) {
    return writeMetaStockLine(out, row, settings_.period, date);
  };
  appendIfOn(quickenOutput, quicken);
  appendIfOn(spreadsheetOutput, spreadsheet);
  appendIfOn(metaStockOutput, metaStock);
  if (!outputOn_[priceOutput]) {
    return;
  }
  // A price line needs a day of the calendar: any other text breaks the whole file for its
  // clients.
  if (!shown.isDay) {
    ++quotesLeftOut_;
    return;
  }
  appendIfOn(priceOutput,
             [&](char* out) { return writePriceLine(out, row, shown.iso, priceLines_); });
}

bool Conversion::openFiles() {
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    // Once the files are open their turns change nothing, and the poll before the appends is
    // the one that counts.
    if (opensFileAt(n)) {
      screen_.checkBreak();
    }
    Output& output = outputs_[n];
    // The history is opened between outputs 2 and 3.
    if (n == metaStockOutput && historyOn_ && !openHistory()) {
      return false;
    }
    if (!outputOn_[n]) {
      continue;
    }
    output.file.create();
    const DosError code = files_.errorCode();
    // Emptied at the start, or created for an earlier line, the file is open already.
    if (code != noError && !(code == fileAlreadyOpen && output.file.isOpen())) {
      stopWithMessage(output.name, output.hint, code);
      return false;
    }
  }
  // No file of the run is closed before its end, nor opened for writing in another way: from
  // now on the turns above would only find them open again, and leave no code that is read.
  filesOpen_ = true;
  return true;
}

bool Conversion::opensFileAt(std::size_t n) const {
  const bool historyOpens = n == metaStockOutput && historyOn_ && !historyFile_.isOpen();
  return historyOpens || (outputOn_[n] && !outputs_[n].file.isOpen());
}

bool Conversion::openHistory() {
  historyFile_.openOrMake();
  DosError code = files_.errorCode();
  if (code == noError && !historyFile_.isWritable()) {
    code = accessDenied;
  }
  if (code != noError) {
    stopWithMessage(historyName_, historyHint, code);
    return false;
  }
  return true;
}

bool Conversion::outputsDistinct() {
  // Each name looked up once: the lookups, not the comparisons, are what cost.
  std::vector<NameTarget> history;
  if (historyOn_) {
    for (std::optional<NameTarget> target :
         {historyFile_.nameTarget(), historyFile_.journalTarget()}) {
      if (target) {
        history.push_back(std::move(*target));
      }
    }
  }
  std::array<std::optional<NameTarget>, std::tuple_size_v<decltype(outputs_)>> targets;
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    Output& output = outputs_[n];
    if (!outputOn_[n]) {
      continue;
    }
    targets[n] = output.file.nameTarget();
    const auto leadsToTarget = [&](const NameTarget& other) {
      return leadsToSameFile(*targets[n], other);
    };
    const bool named = targets[n] && (std::any_of(history.begin(), history.end(), leadsToTarget) ||
                                      std::any_of(targets.begin(),
                                                  targets.begin() + static_cast<std::ptrdiff_t>(n),
                                                  [&](const std::optional<NameTarget>& earlier) {
                                                    return earlier && leadsToTarget(*earlier);
                                                  }));
    if (named) {
      stopWithMessage(output.name, output.hint, fileAlreadyOpen);
      return false;
    }
  }
  return true;
}

}  // namespace tkrx
