// The graphics input form for a formula: a title and one line of fixed cells between a prefix
// and a suffix, shown the way a formula is written ("*" as a raised dot, "." as a comma,
// special letters as stroked glyphs, letters after certain letters lowered as an index).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/charset.h"

namespace ui {

// A stroked glyph: point 1 is an offset from the character's position, points 2..15 relative
// moves, each drawn as a line (index k-1 holds point k).
struct TGlyph {
  std::array<std::int16_t, 15> DX{};
  std::array<std::int16_t, 15> DY{};
};

constexpr int MaxFormCols = 30;

struct TEditForm {
  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;   // the form's viewport
  CharSet Allowed;                                 // typed into the line
  CharSet IndexAfter;                              // an index follows one of these...
  CharSet IndexChars;                              // ...when it is one of these
  std::array<char, 5> SpecialChars{};              // drawn as Glyphs; inserted by F6..F10
  std::array<TGlyph, 5> Glyphs{};
  std::array<std::string, 1> Lines;                // the text: MaxCol cells (bytes)
  std::array<std::string, 1> SavedLines;           // put back on cancel
  std::string Title;                               // at most 255 characters
  std::string LeadText, PrefixText, SuffixText;    // at most 15 characters each
  std::int16_t LineCount = 1;
  std::int16_t ReservedWord = 0;
  std::int16_t OriginX = 0, OriginY = 0;           // column 0, line 0 within the viewport
  std::int16_t CharWidth = 0;
  std::int16_t LineHeight = 0;
  std::int16_t GapAfterLine = 0;                   // lines above this are 7 pixels lower
  std::int16_t MaxCol = MaxFormCols;
  std::int16_t MinCol = 1;
  std::int16_t MinRow = 1, MaxRow = 1;
  std::int16_t StartCol = 1, StartRow = 1;
  std::array<char, 4> ExitFnKeys{};                // second codes of extended keys that end
  char ExitKey1 = 13, ExitKey2 = 13;
  char CancelKey = 27;
  std::int16_t ShowTextColor = 0, ShowBackColor = 0;
  std::int16_t CursorColor = 0;
  std::int16_t EditBackColor = 0;
  std::int16_t ReservedColor = 0;
  std::int16_t EditTextColor = 0;
  bool InsertMode = true;
};

// Colours the drawing operations use; ShowEditForm and RunEditForm load them from the form.
extern std::int16_t FieldBackColor;
extern std::int16_t FieldTextColor;
// The key that ended the last RunEditForm: the plain key, or 0 for an extended one.
extern char FormEndKey;
// The cursor's column when the last RunEditForm ended (a caller that runs the form again,
// after a help or a message, starts it there).
extern std::int16_t FormEndCol;

// Everything a form is built from, named at the call with designated initialisers.
struct TEditFormSetup {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;   // the form's viewport
  CharSet Allowed;
  CharSet IndexAfter;
  CharSet IndexChars;
  std::array<char, 5> SpecialChars{};
  std::array<TGlyph, 5> Glyphs{};
  std::string_view Text;
  std::string_view Title;
  std::string_view LeadText, PrefixText, SuffixText;
  int LineCount = 1;
  int ReservedWord = 0;
  int OriginX = 0, OriginY = 0;
  int CharWidth = 0;
  int LineHeight = 0;
  int GapAfterLine = 0;
  int MinCol = 1, MaxCol = MaxFormCols;
  int MinRow = 1, MaxRow = 1;
  int StartCol = 1, StartRow = 1;
  std::array<char, 4> ExitFnKeys{};
  char ExitKey1 = 13, ExitKey2 = 13;
  char CancelKey = 27;
  int ShowTextColor = 0, ShowBackColor = 0;
  int CursorColor = 0;
  int EditBackColor = 0;
  int ReservedColor = 0;
  int EditTextColor = 0;
  bool InsertMode = true;
};

// Copies everything; the text (cut or padded with blanks to MaxCol cells) goes into Lines[0]
// and SavedLines[0].
void InitEditForm(TEditForm& form, const TEditFormSetup& setup);
// Draws the whole form. The prefix names the value being computed: the letters that follow its
// first character are drawn lowered as an index ("yneu = " as y with the index neu).
void ShowEditForm(TEditForm& form);
// Edits Lines[0] until an exit or cancel key. exitKey receives the second code of an extended
// key that ended editing; a plain exit key leaves it unchanged.
void RunEditForm(char& exitKey, TEditForm& form);

// Pixel position of a column and a line within the form's viewport.
int ColumnX(const TEditForm& form, int col);
int LineY(const TEditForm& form, int row);
// One character at (x, y), given the character before it (0: none).
void DrawFormChar(const TEditForm& form, char32_t ch, char32_t prev, int x, int y);
// Characters from..end of s (1-based) with character `from` at column col of line row.
void DrawFormText(const TEditForm& form, std::u32string_view s, int from, int col, int row);
void EraseFormText(const TEditForm& form, std::u32string_view s, int from, int col, int row);
void DrawPlainText(const TEditForm& form, std::u32string_view s, int from, int col, int row);
// The characters of a line of cells (code page 437 bytes).
std::u32string CellText(std::string_view cells);

// The formula form's fixed values: its character sets, special characters and glyph table.
CharSet FormulaAllowed();      // blank, "(" .. "9", "A" .. "z"
CharSet FormulaIndexAfter();   // a e l n y
CharSet FormulaIndexChars();   // a e l n r t u
inline constexpr std::array<char, 5> FormulaSpecialChars = {'d', 'D', 'd', 'd', 'd'};
std::array<TGlyph, 5> FormulaGlyphs();
inline constexpr std::array<char, 4> FormulaExitFnKeys = {0x3B, 0x3C, 0x3D, 0x3F};   // F1 F2 F3 F5

void ResetEditFormModule();   // initial values (tests)

}  // namespace ui
