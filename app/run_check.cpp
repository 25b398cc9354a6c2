/*
 * Works out what a conversion run would do with its settings and returns that as report lines,
 * notes and a first stop. checkRun hands the work to a Checker made for one call, which reads the
 * settings first and gives up there if they already end the run. Otherwise it goes through the
 * forms, quote file, outputs, ticker map and history in that order. The steps share one Settings,
 * one result and the file table, whose errorCode() tells how the latest file operation went. Their
 * order matters because the first stop found is the one that is kept.
 */
#include "app/run_check.h"

#include <array>
#include <cstddef>
#include <utility>

#include "app/history_source.h"
#include "app/output_forms.h"
#include "app/quote_layout.h"
#include "app/settings.h"
#include "app/stop_texts.h"
#include "app/ticker_map_file.h"
#include "files/error_table.h"
#include "files/file_name.h"
#include "files/text_file.h"
#include "platform/dos/file_kinds.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// Outputs 1 to 3 and the price lines, as the check names them.
struct OutputShown {
  // A pointer to a member lets a constant table pick the field out of whichever Settings the check
  // has filled.
  FixedText Settings::*name;
  std::string_view title;
};

// The position counts as well as the content: the same index picks the hint in outputHints, and
// the last entry is the one tested with output4Enabled, so the price lines must stay last.
constexpr std::array<OutputShown, 4> outputsShown{{
    {&Settings::output1Name, "output 1 (Quicken)"},
    {&Settings::output2Name, "output 2 (spreadsheet)"},
    {&Settings::output3Name, "output 3 (MetaStock)"},
    {&Settings::output4Name, "output 4 (price lines)"},
}};

// The keys whose values shape the lines, shown as TKRX.INI sets them.
constexpr std::array<FixedText Settings::*, 6> formFields{
    &Settings::period,      &Settings::removeSpaces, &Settings::dateFormat,
    &Settings::decimalMark, &Settings::priceFormat,  &Settings::currency,
};

const FixedText historyName(12, historyFileName);

// A field that holds only blanks comes out as an empty string, which the checks below take to mean
// that nothing is set.
std::string valueOf(const FixedText& field) {
  return trimTrailing(field).str();
}

// Where a name leads, or nothing when the name is not allowed.
std::optional<HostPath> pathOfName(FileTable& files, const FixedText& name) {
  const std::optional<std::string> prepared = preparedFileName(name.view());
  if (!prepared) {
    return std::nullopt;
  }
  return files.dos().pathOf(*prepared);
}

std::string errorWords(DosError code) {
  return "ERROR " + std::to_string(code) + " " + errorText(code).str();
}

// Tells what a run would do, and keeps the first stop it would come to.
class Checker {
 public:
  Checker(FileTable& files, Screen& screen) : files_(files), screen_(screen) {}

  // Good for one call, since the result is moved out at the end. Only checkSettings can cut the
  // check short; a stop found by a later step still lets the steps after it run, so their lines
  // are reported too.
  RunCheck check(const std::optional<std::string>& inputName) {
    if (checkSettings(inputName)) {
      checkForms();
      checkQuoteFile();
      checkOutputs();
      checkTickerMap();
      checkHistory();
    }
    return std::move(result_);
  }

 private:
  // Later stops are dropped without a word, so the call order in check() decides which one is
  // reported. With a refused form and an output named twice, both show in the lines, but the stop
  // is the form's.
  void stopAt(DosError code, std::string_view name, std::string_view hint, std::string note = {}) {
    if (!result_.stop) {
      result_.stop = CheckStop{trimTrailing(stopMessage(code, name)).str(), std::string(hint),
                               std::move(note)};
    }
  }
  void say(std::string line) { result_.lines.push_back(std::move(line)); }

  // What the file's name leads to, as " at PATH", or nothing for a name not allowed.
  std::string placeOf(const std::optional<HostPath>& path) const {
    return path ? " at " + path->fullPath : "";
  }

  // Returns false when the other checks are to be skipped. A missing settings file alone does not
  // do that: with no inputName the check goes on, and checkQuoteFile raises the stop for the blank
  // name.
  bool checkSettings(const std::optional<std::string>& inputName) {
    const FixedText settingsName(static_cast<int>(settingsFileName.size()), settingsFileName);
    TextFile settingsFile(files_, settingsName, 80);
    const SettingsReading reading = readSettings(settings_, settingsFile, screen_);
    // Copied before any of the returns below, so the notes reach the caller even when the settings
    // end the check.
    result_.notes = reading.notes;
    bool found = true;
    if (!settingsFile.isOpen()) {
      // Rewinding again makes errorCode() tell why the file is not open. Only fileNotFound counts
      // as missing, and only accessDenied stops here.
      settingsFile.rewind();
      found = files_.errorCode() != fileNotFound;
      if (files_.errorCode() == accessDenied) {
        say(std::string(settingsFileName) + ": " + errorWords(accessDenied));
        stopAt(accessDenied, settingsName.view(), inputHint);
        return false;
      }
    }
    const std::optional<HostPath> path = pathOfName(files_, settingsName);
    // For a missing file the folder is shown, which is the full path up to its last slash:
    // /data/TKRX.INI gives "none in /data".
    say(std::string(settingsFileName) + ": " +
        (found ? "read" + placeOf(path)
               : "none in " + path->fullPath.substr(0, path->fullPath.rfind('/'))));
    settingsFound_ = found;
    if (inputName) {
      // A quote file name from the caller does not make up for missing settings, as the outputs
      // are named there too.
      if (!found) {
        stopAt(fileNotFound, settingsName.view(), inputHint, settingsNote(false, outputsPurpose));
        return false;
      }
      // Has to come after readSettings, which would otherwise put the value of INPUT FILE= over
      // the given name.
      storeValue(settings_.inputName, upperText(trimTrailing(TextValue(*inputName))));
    }
    for (const OverlongName& overlong : reading.overlong) {
      // The overlong name has just been replaced by the given one, so it can no longer stop the
      // run.
      if (overlong.field == &Settings::inputName && inputName) {
        continue;
      }
      say(std::string(keyOf(overlong.field)) + ": longer than " +
          std::to_string((settings_.*overlong.field).width()) + " characters");
      stopAt(invalidData, overlong.line, overlong.hint);
      return false;
    }
    return true;
  }

  // Fields left blank are passed over, so settings with only the two defaults give "forms:
  // PERIOD=D, REMOVE SPACES=NO". The keys come with their = from keyOf.
  void checkForms() {
    std::string line = "forms:";
    for (std::size_t n = 0; n < formFields.size(); ++n) {
      const std::string value = valueOf(settings_.*formFields[n]);
      if (!value.empty()) {
        line += (line.back() == ':' ? " " : ", ") + std::string(keyOf(formFields[n])) + value;
      }
    }
    say(line);
    // Only whether the forms are refused matters here; the values read are thrown away, and
    // checkTickerMap reads them again for itself.
    OutputForms forms;
    if (const std::optional<BadSetting> bad = readOutputForms(settings_, forms)) {
      stopAt(invalidData, bad->line, bad->hint);
    }
  }

  void checkQuoteFile() {
    const FixedText& name = settings_.inputName;
    const std::string title = "quote file: ";
    if (valueOf(name).empty()) {
      say(title + "none named");
      stopAt(fileNotFound, name.view(), inputHint, settingsNote(settingsFound_, quoteFilePurpose));
      return;
    }
    const std::optional<HostPath> path = pathOfName(files_, name);
    // Returns before any count is made, so noQuotes stays false for a pipe: nothing is known of
    // its lines.
    if (path && pathFactsOf(*path).kind == PathKind::namedPipe) {
      say(title + valueOf(name) + placeOf(path) + ", a named pipe: read as its writer sends");
      return;
    }
    TextFile quoteFile(files_, name, quoteRecordLength);
    quoteFile.rewind();
    const DosError code = files_.errorCode();
    // endOfFile is no stop: such a file goes on to the count, and with no quote line found it sets
    // noQuotes instead.
    if (code != noError && code != endOfFile) {
      say(title + valueOf(name) + placeOf(path) + ": " + errorWords(code));
      stopAt(code, name.view(), inputHint);
      return;
    }
    const int quotes = quoteLinesIn(quoteFile);
    say(title + valueOf(name) + placeOf(path) + ", " + std::to_string(quotes) +
        (quotes == 1 ? " quote line" : " quote lines"));
    result_.noQuotes = quotes == 0;
  }

  // As the run counts them: the title line dropped, each layout a line passes counted.
  int quoteLinesIn(TextFile& quoteFile) {
    int quotes = 0;
    // Takes the title line before the loop, so it is never tested against a layout.
    quoteFile.readNext();
    while (!quoteFile.atEnd()) {
      quoteFile.readNext();
      // A read that failed leaves no line to count; the loop condition then decides whether to go
      // on.
      if (files_.errorCode() != noError) {
        continue;
      }
      // No break after a match: a line that passes both layouts adds 2, so three lines of which
      // one passes both and the others one each make 4.
      for (const QuoteLayout* layout : {&layoutA, &layoutB}) {
        quotes += isQuoteLine(quoteFile.record(), *layout) ? 1 : 0;
      }
    }
    return quotes;
  }

  bool historyOn() const { return historyModeOf(settings_.history) != HistoryMode::off; }

  void checkOutputs() {
    // The files spoken for so far. The history and its journal go in first when history is on, so
    // an output that leads to either is reported as named twice.
    std::vector<NameTarget> taken;
    if (historyOn()) {
      const FixedText journalName(12, journalNameOf(historyName.view()));
      for (const FixedText* name : {&historyName, &journalName}) {
        TextFile file(files_, *name, 80);
        if (std::optional<NameTarget> target = file.nameTarget()) {
          taken.push_back(std::move(*target));
        }
      }
    }
    for (std::size_t n = 0; n < outputsShown.size(); ++n) {
      const FixedText& name = settings_.*outputsShown[n].name;
      // A settings file without lines leaves every name blank: no output is named.
      const bool on =
          !valueOf(name).empty() &&
          (n == outputsShown.size() - 1 ? output4Enabled(settings_) : outputEnabled(name));
      const std::string title = std::string(outputsShown[n].title) + ": ";
      if (!on) {
        say(title + "off");
        continue;
      }
      TextFile file(files_, name, 80);
      const std::optional<NameTarget> target = file.nameTarget();
      const bool twice =
          target && std::any_of(taken.begin(), taken.end(), [&](const NameTarget& other) {
            return leadsToSameFile(*target, other);
          });
      // Added only after the comparison above, or the output would match itself. If outputs 1 and
      // 3 lead to one file, output 1 gets its normal line and output 3 the fileAlreadyOpen stop.
      if (target) {
        taken.push_back(*target);
      }
      const std::optional<HostPath> path = pathOfName(files_, name);
      std::string line = title + valueOf(name) + placeOf(path);
      if (twice) {
        say(line + ": " + errorWords(fileAlreadyOpen) + ", named twice");
        stopAt(fileAlreadyOpen, name.view(), outputHints[n]);
        continue;
      }
      const std::optional<DosError> failure = writeFailure(file, path);
      if (failure) {
        say(line + ": " + errorWords(*failure));
        stopAt(*failure, name.view(), outputHints[n]);
        continue;
      }
      say(line + ", " + fate(path));
    }
  }

  // Said only where TKRX.INI names a map. A run reads it for output 4 only: with output 4 off
  // a fault in it is said, and is no stop.
  void checkTickerMap() {
    const FixedText& name = settings_.tickerMap;
    if (!tickerMapNamed(name)) {
      return;
    }
    const bool read = output4Enabled(settings_);
    const std::optional<HostPath> path = pathOfName(files_, name);
    std::string line = "ticker map: " + valueOf(name) + placeOf(path);
    if (path && pathFactsOf(*path).kind == PathKind::namedPipe) {
      say(line + ", a named pipe: read as its writer sends");
      return;
    }
    OutputForms forms;
    // The map is read with the price and currency forms, so these must be accepted first.
    // checkForms has already raised the stop for a refused form, so none is raised here.
    if (readOutputForms(settings_, forms)) {
      say(line + ", not read: the forms stop the run first");
      return;
    }
    if (const std::optional<MapStop> stop =
            readTickerMap(files_, name, forms.price, forms.currency, forms.tickers, screen_)) {
      say(line + ": " + trimTrailing(stopMessage(stop->code, stop->name)).str());
      if (read) {
        stopAt(stop->code, stop->name, stop->hint);
      }
      return;
    }
    const std::size_t count = forms.tickers.size();
    say(line + ", " + std::to_string(count) + (count == 1 ? " ticker" : " tickers") + " mapped" +
        (read ? "" : " (output 4 is off: for --export=ledger and beancount only)"));
  }

  // What a run does to the file before it writes its lines.
  static std::string fate(const std::optional<HostPath>& path) {
    // The path can be used unchecked because checkOutputs comes here only after writeFailure found
    // nothing, and that function reports invalidData when there is no path.
    const PathKind kind = pathFactsOf(*path).kind;
    if (kind == PathKind::namedPipe) {
      return "a named pipe: written when its reader opens it";
    }
    return kind == PathKind::missing ? "new: made at the first quote"
                                     : "exists: emptied at the start";
  }

  // The code a run would stop with when it empties or makes the file, if it would: the file is
  // opened only when it exists and is no named pipe, which changes nothing.
  std::optional<DosError> writeFailure(TextFile& file, const std::optional<HostPath>& path) {
    if (!path) {
      return invalidData;
    }
    const PathFacts facts = pathFactsOf(*path);
    // Settled from the path alone, without opening: a missing directory gives pathNotFound, and a
    // directory that cannot be written gives accessDenied.
    if (facts.kind == PathKind::missing) {
      if (path->directoryMissing) {
        return pathNotFound;
      }
      return facts.directoryWritable ? std::nullopt : std::optional<DosError>(accessDenied);
    }
    if (facts.kind == PathKind::namedPipe) {
      return std::nullopt;
    }
    file.open();
    if (files_.errorCode() != noError) {
      return files_.errorCode();
    }
    // Opening without an error is not enough, since a file that can only be read would still fail
    // when the run writes to it.
    return file.isWritable() ? std::nullopt : std::optional<DosError>(accessDenied);
  }

  // The history is tested with the same writeFailure as the outputs, but its line speaks of
  // appending, as its old contents are kept. The journal is only named with its place and is not
  // tested.
  void checkHistory() {
    const std::string title = "history: ";
    if (!historyOn()) {
      say(title + "off");
      return;
    }
    const std::string mode = historyModeOf(settings_.history) == HistoryMode::newQuotes
                                 ? "the quotes whose lines it does not hold yet"
                                 : "every quote";
    const FixedText journalName(12, journalNameOf(historyName.view()));
    TextFile history(files_, historyName, 80);
    const std::optional<HostPath> path = pathOfName(files_, historyName);
    const std::optional<std::string> prepared = preparedFileName(historyName.view());
    const std::optional<HostPath> journal =
        prepared ? std::optional(files_.dos().journalPathOf(*prepared, journalNameOf(*prepared)))
                 : std::nullopt;
    std::string line = title + std::string(keyOf(&Settings::history)) + valueOf(settings_.history) +
                       ": " + mode + " appended to " + valueOf(historyName) + placeOf(path);
    if (const std::optional<DosError> failure = writeFailure(history, path)) {
      say(line + ": " + errorWords(*failure));
      stopAt(*failure, historyName.view(), historyHint);
      return;
    }
    // writeFailure has returned nothing by now, so the path is known to be there.
    const bool exists = pathFactsOf(*path).kind != PathKind::missing;
    say(line + (exists ? ", exists" : ", new: made at the first quote") + "; journal " +
        valueOf(journalName) + placeOf(journal));
  }

  FileTable& files_;
  Screen& screen_;
  Settings settings_;
  // Set by checkSettings and used by checkQuoteFile, whose note differs between a missing settings
  // file and one that names no quote file.
  bool settingsFound_ = true;
  RunCheck result_;
};

}  // namespace

// The settings read for the check go away with the temporary Checker; only the result leaves it.
RunCheck checkRun(FileTable& files, Screen& screen, const std::optional<std::string>& inputName) {
  return Checker(files, screen).check(inputName);
}

}  // namespace tkrx
