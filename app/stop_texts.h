#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/errors.h"
#include "values/text_value.h"

namespace tkrx {

// The texts of the program's own stops, for a run and for what --check says a run would do.

inline constexpr std::string_view inputHint =
    "Check for valid CompuServe saved stock file or settings in TKRX.INI file";
inline constexpr std::string_view historyHint =
    "Check for valid history file CHISTORY.TXT in the current directory";
// Outputs 1 to 3 and the price lines, output 4.
inline constexpr std::array<std::string_view, 4> outputHints{
    "Check for valid directory name in the line OUTPUT FILE1= in TKRX.INI file",
    "Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI file",
    "Check for valid directory name in the line OUTPUT FILE3= in TKRX.INI file",
    "Check for valid directory name in the line OUTPUT FILE4= in TKRX.INI file",
};

// "ERROR 2 FILE NOT FOUND QUOTES.TXT": the code, its text and the name as it is given.
TextValue stopMessage(DosError code, std::string_view name);

// Said after a stop's message and hint when TKRX.INI is missing (found false), with what it is
// for, or names no quote file: what is missing and where it was looked for.
std::string settingsNote(bool found, std::string_view purpose);
// Said when the current directory holds no history to read: "no CHISTORY.TXT in /home/me".
std::string noHistoryNote(std::string_view historyName);
// Said after a read of the history that skipped lines: "3 lines of CHISTORY.TXT skipped".
std::string skippedLinesNote(std::int64_t skipped, std::string_view historyName);
// What TKRX.INI is for, in that note: the quote file, or with -i the outputs.
inline constexpr std::string_view quoteFilePurpose = "its line INPUT FILE= names the quote file";
inline constexpr std::string_view outputsPurpose =
    "its lines OUTPUT FILE1= to OUTPUT FILE3= name the outputs";

}  // namespace tkrx
