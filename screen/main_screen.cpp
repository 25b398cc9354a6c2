/*
 * Describes the status window as constant data: a header with its size and place, and a list of
 * items for paint, frame, labels and named fields. Screen::openScreen hands the form to drawForm,
 * and later calls reach the fields by name. Item places count from the window's own corner, so
 * window row 5 is display row 15. The order of the list matters, because later items build on the
 * colours and gaps left by earlier ones.
 */
#include "screen/main_screen.h"

#include "screen/program_version.h"

namespace tkrx {
namespace {

using namespace std::string_view_literals;

// An item with this flag gets the colour already under its first cell. InputFileField starts on
// the painted cell at row 5, column 30, and so is 0x1E over its whole width; the paint items must
// therefore come first.
constexpr bool take = true;
constexpr bool compressed = true;
constexpr bool plain = false;
constexpr std::uint8_t field = 0x1E;

// Indexes of the repeat groups in the item list.
constexpr std::size_t firstGroup = 3;
// Counted from 0 over all items, so an item added or removed ahead of a group shifts these
// numbers.
constexpr std::size_t secondGroup = 5;
constexpr std::size_t thirdGroup = 8;

// Frame lines, stored compressed; 0x00 cells let what is below show through.
constexpr auto topBorder = "\xC9\xFF\xCD\x4E\xBB"sv;
// A run is 0xFF, the character and the count: 0x4E is 78 cells, which with the two edges makes 80.
constexpr auto sideBorders = "\xBA\xFF\x00\x4E\xBA"sv;
constexpr auto divider = "\xC7\xFF\xC4\x4E\xB6"sv;
// 1 + 28 + 1 + 49 + 1 = 80 cells; the single 0x00 falls on column 30, which a later item fills in
// the painted colour.
constexpr auto dividerOpenAt30 = "\xC7\xFF\xC4\x1C\x00\xFF\xC4\x31\xB6"sv;
constexpr auto bottomBorder = "\xC8\xFF\xCD\x4E\xBC"sv;
constexpr auto titleLead = "Norvane's - TKRX "sv;
constexpr auto title = JoinedText<titleLead, versionLabel>::text;
// Split into pieces because a hex escape takes in every hex digit after it: "\x05" followed
// directly by "Change" would swallow the C.
constexpr auto heading =
    "Ticker   Volume\xFF\x20\x05"
    "High\xFF\x20\x07"
    "Low\xFF\x20\x06"
    "Last\xFF\x20\x05"
    "Change\xFF\x20\x04"
    "Update"sv;

// The groups repeat the side borders every 3 rows: rows 2, 5, 8 and 11, then 3 and 6, then 7 and
// 10. Row 12 has its own item.
constexpr FormItem items[] = {
    {PaintArea{1, 1}, 10, 3, field},
    {PaintArea{5, 1}, 5, 30, field},
    {ConstantText{topBorder, compressed}, 1, 1, 0, take},
    {RepeatGroup{4, 1, 3, 1}, 2, 1},
    {ConstantText{sideBorders, compressed}, 2, 1, 0, take, firstGroup},
    {RepeatGroup{2, 1, 3, 1}, 3, 1},
    {ConstantText{sideBorders, compressed}, 3, 1, 0, take, secondGroup},
    {ConstantText{divider, compressed}, 4, 1, 0, take},
    {RepeatGroup{2, 1, 3, 1}, 7, 1},
    {ConstantText{sideBorders, compressed}, 7, 1, 0, take, thirdGroup},
    {ConstantText{dividerOpenAt30, compressed}, 9, 1, 0, take},
    {ConstantText{sideBorders, compressed}, 12, 1, 0, take},
    {ConstantText{bottomBorder, compressed}, 13, 1, 0, take},
    {ConstantText{"\xC4"sv, plain}, 9, 30, 0, take},
    {ConstantText{title, plain}, 2, 8, 0, take},
    {ConstantText{"Compuserve Input File="sv, plain}, 5, 8, 0, take},
    {ConstantText{"F1 Help"sv, plain}, 5, 70, 0, take},
    {ConstantText{"Quicken Output File(1)="sv, plain}, 6, 7, 0, take},
    {ConstantText{"Spreadsheet Output File(2)="sv, plain}, 7, 3, 0, take},
    {ConstantText{"Remove Spaces"sv, plain}, 7, 66, 0, take},
    {ConstantText{"Metastock Output File (3)="sv, plain}, 8, 4, 0, take},
    {ConstantText{heading, compressed}, 10, 4, 0, take},
    {StringField{MessageLine, 76}, 11, 3, field},
    {StringField{InputFileField, 30}, 5, 30, 0, take},
    {StringField{HintLine, 76}, 12, 3, field},
    {StringField{RemoveSpacesField, 3}, 8, 71, field},
    {StringField{Output1Field, 30}, 6, 30, 0, take},
    {StringField{Output2Field, 30}, 7, 30, field},
    {StringField{Output3Field, 30}, 8, 30, field},
};

constexpr FormHeader header{
    .rows = 13,
    .columns = 80,
    .topRow = 11,
    .leftColumn = 1,
    .baseAttribute = 0x1F,
    .borderColour = std::nullopt,
    .helpTopic = "HELP1",
    .flags = 0,
};

}  // namespace

const ScreenForm MainScreen{header, items};

}  // namespace tkrx
