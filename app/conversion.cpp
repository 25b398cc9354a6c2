#include "app/conversion.h"

#include <algorithm>

#include "app/output_lines.h"
#include "app/quote_row.h"
#include "files/error_table.h"
#include "platform/dosfs_errors.h"
#include "screen/main_screen.h"
#include "screen/screen.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

constexpr std::string_view inputHint =
    "Check for valid CompuServe saved stock file or settings in TKRX.INI file";
constexpr std::string_view noStocksText = "No stocks found";
constexpr std::string_view keyInstructions = " - Press F1 for help - Any other key to exit";

// The codes of opening the quote file that stop the run at once.
constexpr std::array<DosError, 5> inputStopCodes{fileNotFound, pathNotFound, tooManyOpenFiles,
                                                 accessDenied, invalidData};

using LineBuilder = TextValue (*)(const QuoteRow&, const Settings&);

// The line of output 1, 2 and 3 in their order.
const std::array<LineBuilder, 3> outputLines{
    [](const QuoteRow& row, const Settings&) { return quickenLine(row); },
    [](const QuoteRow& row, const Settings&) { return spreadsheetLine(row); },
    [](const QuoteRow& row, const Settings& settings) {
      return metaStockLine(row, settings.period);
    },
};

void appendLine(TextFile& file, const TextValue& line) {
  storeValue(file.record(), line);
  file.append();
}

}  // namespace

Conversion::Conversion(Screen& screen, FileTable& files, const Clock& clock,
                       MessageSink* messageEcho)
    : screen_(screen),
      clock_(clock),
      messageEcho_(messageEcho),
      files_(files),
      settingsName_(8, "TKRX.INI"),
      historyName_(12, "CHISTORY.TXT"),
      settingsFile_(files_, settingsName_, 80),
      quoteFile_(files_, settings_.inputName, 76),
      outputs_{{
          {settings_.output1Name, TextFile(files_, settings_.output1Name, 80),
           "Check for valid directory name in the line OUTPUT FILE1= in TKRX.INI file"},
          {settings_.output2Name, TextFile(files_, settings_.output2Name, 80),
           "Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI file"},
          {settings_.output3Name, TextFile(files_, settings_.output3Name, 80),
           "Check for valid directory name in the line OUTPUT FILE3= in TKRX.INI file"},
      }},
      historyFile_(files_, historyName_, 80) {}

void Conversion::runMain() {
  screen_.setHelpFile("TKRX.HLP");
  stocksFound_ = false;
  stopped_ = false;
  quotesConverted_ = 0;
  screen_.openScreen(MainScreen);
  readSettings(settings_, settingsFile_, screen_);
  showNames();

  quoteFile_.rewind();
  // Taken before the poll: help, reachable from the stop prompt, opens files too.
  const int code = files_.errorCode();
  screen_.checkBreak();
  if (std::find(inputStopCodes.begin(), inputStopCodes.end(), code) != inputStopCodes.end()) {
    stopWithMessage(settings_.inputName, inputHint);
    return;
  }
  screen_.checkBreak();
  for (Output& output : outputs_) {
    if (outputEnabled(output.name)) {
      output.file.empty();
    }
  }

  quoteFile_.readNext();
  while (!quoteFile_.atEnd()) {
    screen_.checkBreak();
    quoteFile_.readNext();
    for (const QuoteLayout* layout : {&layoutA, &layoutB}) {
      if (!isQuoteLine(quoteFile_.record(), *layout)) {
        continue;
      }
      if (!processLine(*layout)) {
        return;
      }
      ++quotesConverted_;
    }
  }
  screen_.checkBreak();
  if (!stocksFound_) {
    screen_.showField(MessageLine, concatText(TextValue(noStocksText), TextValue(keyInstructions)));
    waitForAnswer(TextValue(noStocksText), TextValue());
  }
}

Conversion::Ending Conversion::ending() const {
  if (stopped_) {
    return Ending::stopped;
  }
  return stocksFound_ ? Ending::converted : Ending::noQuotes;
}

std::vector<std::string> Conversion::outputFileNames() const {
  std::vector<std::string> names;
  for (const Output& output : outputs_) {
    if (outputEnabled(output.name)) {
      names.push_back(trimTrailing(output.name).str());
    }
  }
  if (switchOn(settings_.history)) {
    names.push_back(trimTrailing(historyName_).str());
  }
  return names;
}

bool Conversion::processLine(const QuoteLayout& layout) {
  stocksFound_ = true;
  const bool historyOn = switchOn(settings_.history);
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    screen_.checkBreak();
    Output& output = outputs_[n];
    // The history is opened between outputs 2 and 3.
    if (n == 2 && historyOn) {
      historyFile_.open();
      if (files_.errorCode() == fileNotFound) {
        historyFile_.create();
      }
    }
    if (!outputEnabled(output.name)) {
      continue;
    }
    output.file.create();
    if (files_.errorCode() == pathNotFound) {
      stopWithMessage(output.name, output.hint);
      return false;
    }
  }

  const FixedText& line = quoteFile_.record();
  screen_.showField(MessageLine, textOf(line));
  const QuoteRow row = takeQuoteRow(line, layout, switchOn(settings_.removeSpaces), clock_);
  // No poll between the appends: a quote goes into every output or into none.
  screen_.checkBreak();
  for (std::size_t n = 0; n < outputs_.size(); ++n) {
    if (outputEnabled(outputs_[n].name)) {
      appendLine(outputs_[n].file, outputLines[n](row, settings_));
    }
  }
  if (historyOn) {
    appendLine(historyFile_, spreadsheetLine(row));
  }
  return true;
}

void Conversion::showNames() {
  screen_.showField(InputFileField, textOf(settings_.inputName));
  screen_.showField(Output1Field, textOf(settings_.output1Name));
  screen_.showField(Output2Field, textOf(settings_.output2Name));
  screen_.showField(Output3Field, textOf(settings_.output3Name));
}

void Conversion::stopWithMessage(const FixedText& name, std::string_view hint) {
  stopped_ = true;
  const TextValue blank(" ");
  const TextValue message = concatText(TextValue("ERROR "), files_.errorCode(), blank,
                                       errorText(files_.errorCode()), blank, name);
  screen_.showField(MessageLine, message);
  showNames();
  screen_.showField(HintLine, TextValue(hint));
  waitForAnswer(trimTrailing(message), TextValue(hint));
}

void Conversion::waitForAnswer(const TextValue& message, const TextValue& hint) {
  if (messageEcho_ != nullptr) {
    messageEcho_->writeLine(message.view());
    if (!hint.empty()) {
      messageEcho_->writeLine(hint.view());
    }
  }
  screen_.waitKey();
}

}  // namespace tkrx
