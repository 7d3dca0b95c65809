// The formula input form: drawing with glyphs and indices, and the key-by-key editing loop.
#include "ui/edit_form.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ui {

// Draws a line of byte cells the way a formula is written and edits it in place, key by key.
// InitEditForm fills the form record, ShowEditForm paints it whole, and RunEditForm afterwards
// repaints just the cells and the cursor it changes, so the form must already be on the screen.
// The drawing helpers share FieldBackColor and FieldTextColor, which both of these load first.
// Text is removed by drawing the same shapes again in the background colour, so an erase has to
// run before the cells change.
std::int16_t FieldBackColor = 0;
std::int16_t FieldTextColor = 0;
char FormEndKey = 0;
std::int16_t FormEndCol = 1;

namespace {

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// The sets hold code page 437 bytes, so the character is mapped back first; one without such a
// byte gives a negative number and counts as not in the set.
bool InCharSet(const CharSet& set, char32_t c) {
  const int byte = platform::UnicodeToCp437(c);
  return byte >= 0 && set.test(static_cast<std::size_t>(byte));
}

bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

char32_t CellChar(char c) { return platform::Cp437ToUnicode(static_cast<std::uint8_t>(c)); }

void OutChar(int x, int y, char32_t ch) {
  const char32_t one[1] = {ch};
  platform::OutTextXY(x, y, platform::EncodeUtf8(std::u32string_view(one, 1)));
}

// The first point is an offset from (x, y) and draws nothing; the others are strokes from wherever
// the last one ended. Pairs of (0, 0) are padding and are skipped. The caller sets the colour, so
// the same strokes can also erase.
void DrawGlyph(const TGlyph& g, int x, int y) {
  platform::MoveTo(x + g.DX[0], y + g.DY[0]);
  for (std::size_t k = 1; k < g.DX.size(); ++k) {
    if (g.DX[k] != 0 || g.DY[k] != 0) {
      platform::LineRel(g.DX[k], g.DY[k]);
    }
  }
}

// Form and Erase go through DrawFormChar and so hit the same pixels, in the text and the
// background colour; Plain puts out the characters as they are, without glyphs or lowering.
enum class Pen { Form, Erase, Plain };

// Positions in s count from 1. With from = 3 and col = 3, character 3 lands in column 3 and
// character 4 in column 4.
void DrawString(const TEditForm& form, std::u32string_view s, int from, int col, int row, Pen pen) {
  platform::SetColor(pen == Pen::Erase ? FieldBackColor : FieldTextColor);
  const int y = LineY(form, row);
  for (int i = std::max(from, 1); i <= static_cast<int>(s.size()); ++i) {
    const int x = ColumnX(form, col - from + i);
    const char32_t ch = s[static_cast<std::size_t>(i - 1)];
    if (pen == Pen::Plain) {
      OutChar(x, y, ch);
    } else {
      // The character before is looked up even when it lies before `from`, so a partial redraw
      // lowers an index letter just as a full one does.
      DrawFormChar(form, ch, i > 1 ? s[static_cast<std::size_t>(i - 2)] : 0, x, y);
    }
  }
}

// ---- editing state of the one run in progress
std::string& Cells(TEditForm& form) { return form.Lines[0]; }
// Columns count from 1, and the index is not checked: col must lie in 1..MaxCol, which the clamps
// in RunEditForm and the bounds in the editing steps ensure.
char& Cell(TEditForm& form, int col) { return form.Lines[0][static_cast<std::size_t>(col - 1)]; }

void DrawCursor(TEditForm& form, int col, int row, int color) {
  platform::SetColor(color);
  const int x = ColumnX(form, col);
  const int y = LineY(form, row);
  // Three underscores one pixel apart make a thicker bar.
  for (int d = 4; d <= 6; ++d) platform::OutTextXY(x, y + d, "_");
}
void ShowCursor(TEditForm& form, int col, int row) { DrawCursor(form, col, row, form.CursorColor); }
void HideCursor(TEditForm& form, int col, int row) { DrawCursor(form, col, row, FieldBackColor); }

// Draws in the current colour, so the caller sets it first: background to remove the old
// character, text colour to show the new one.
void DrawCell(TEditForm& form, int col, int row) {
  const char32_t prev = col > 1 ? CellChar(Cell(form, col - 1)) : 0;
  DrawFormChar(form, CellChar(Cell(form, col)), prev, ColumnX(form, col), LineY(form, row));
}

void InsertAt(TEditForm& form, int col, int row, char ch) {
  EraseFormText(form, CellText(Cells(form)), col, col, row);
  // Runs from the right so that each cell is copied before it is overwritten. The character in the
  // last cell drops out: with MaxCol 4, inserting x at column 2 turns "abcd" into "axbc".
  for (int i = form.MaxCol; i > col; --i) Cell(form, i) = Cell(form, i - 1);
  Cell(form, col) = ch;
  DrawFormText(form, CellText(Cells(form)), col, col, row);
}

void DeleteAt(TEditForm& form, int col, int row) {
  EraseFormText(form, CellText(Cells(form)), col, col, row);
  // Closes the gap from the left and blanks the last cell, so the line keeps its length: with
  // MaxCol 4, deleting column 2 turns "abcd" into "acd ".
  for (int i = col; i < form.MaxCol; ++i) Cell(form, i) = Cell(form, i + 1);
  Cell(form, form.MaxCol) = ' ';
  DrawFormText(form, CellText(Cells(form)), col, col, row);
}

void MoveRight(TEditForm& form, int& col, int row) {
  if (col < form.MaxCol) {
    HideCursor(form, col, row);
    ++col;
  }
  ShowCursor(form, col, row);
}

void TypeChar(TEditForm& form, char ch, int& col, int row) {
  if (ch == ',') ch = '.';   // stored as a point, shown as a comma
  if (form.InsertMode) {
    InsertAt(form, col, row, ch);
  } else {
    // Overwriting removes the old character while its cell still holds it; after the assignment
    // its shape and height could no longer be worked out.
    platform::SetColor(form.EditBackColor);
    DrawCell(form, col, row);
    Cell(form, col) = ch;
  }
  platform::SetColor(form.EditTextColor);
  Cell(form, col) = ch;
  DrawCell(form, col, row);
  MoveRight(form, col, row);
}

// Ctrl+Y: the whole line becomes blank and the cursor goes to its first cell (Esc still puts
// back the text the run began with).
constexpr char ClearLineKey = 25;

void MoveCursorTo(TEditForm& form, int& col, int row, int to) {
  HideCursor(form, col, row);
  // EndOfText returns MaxCol + 1 for a full line, 31 when MaxCol is 30; the clamp brings that back
  // to the last cell.
  col = std::clamp<int>(to, form.MinCol, form.MaxCol);
  ShowCursor(form, col, row);
}

// The cell after the text's last character (the last cell when the text fills the line).
int EndOfText(TEditForm& form) {
  // Starting one before MinCol makes a blank line return MinCol itself. Blanks inside the text are
  // passed over, since the last non-blank cell counts.
  int last = form.MinCol - 1;
  for (int i = form.MinCol; i <= form.MaxCol; ++i) {
    if (Cell(form, i) != ' ') last = i;
  }
  return last + 1;
}

void ClearLine(TEditForm& form, int& col, int row) {
  HideCursor(form, col, row);
  EraseFormText(form, CellText(Cells(form)), 1, 1, row);
  std::fill(Cells(form).begin(), Cells(form).end(), ' ');
  col = form.MinCol;
  ShowCursor(form, col, row);
}

void RefusedKeyBeep() {
  platform::Sound(440);
  platform::Delay(50);
  platform::Sound(880);
  platform::Delay(100);
  platform::NoSound();
}

}  // namespace

int ColumnX(const TEditForm& form, int col) { return col * form.CharWidth + form.OriginX; }

// Rows numbered above GapAfterLine get the extra 7 pixels. With LineHeight 16, OriginY 40 and
// GapAfterLine 0, row 1 lies at 63 and the title's row -1 at 24.
int LineY(const TEditForm& form, int row) {
  return row * form.LineHeight + form.OriginY + (row > form.GapAfterLine ? 7 : 0);
}

void DrawFormChar(const TEditForm& form, char32_t ch, char32_t prev, int x, int y) {
  // Just the one preceding character decides. With the formula sets, "yneu" lowers n, e and u,
  // each following a letter of IndexAfter; in "yru" the r is lowered but the u is not, because r
  // is not in IndexAfter.
  if (prev != 0 && InCharSet(form.IndexAfter, prev) && InCharSet(form.IndexChars, ch)) y += 3;
  // The first match wins, so a letter listed several times takes the glyph of its first slot. This
  // test also comes before the ones for "*" and ".".
  for (std::size_t i = 0; i < form.SpecialChars.size(); ++i) {
    if (CellChar(form.SpecialChars[i]) == ch) {
      DrawGlyph(form.Glyphs[i], x, y);
      return;
    }
  }
  if (ch == U'*') {
    platform::OutTextXY(x, y, "∙");
  } else if (ch == U'.') {
    platform::OutTextXY(x, y, ",");
  } else {
    OutChar(x, y, ch);
  }
}

void DrawFormText(const TEditForm& form, std::u32string_view s, int from, int col, int row) {
  DrawString(form, s, from, col, row, Pen::Form);
}
void EraseFormText(const TEditForm& form, std::u32string_view s, int from, int col, int row) {
  DrawString(form, s, from, col, row, Pen::Erase);
}
void DrawPlainText(const TEditForm& form, std::u32string_view s, int from, int col, int row) {
  DrawString(form, s, from, col, row, Pen::Plain);
}

// Gives one character per byte, so position i of the result is still column i of the line.
std::u32string CellText(std::string_view cells) {
  std::u32string out;
  out.reserve(cells.size());
  for (char c : cells) out.push_back(CellChar(c));
  return out;
}

// MaxCol is settled first, because the bounds of MinCol, the length of the text and the range of
// StartCol depend on it. A MaxCol of 40 becomes 30, and a text of 5 bytes is then padded with 25
// blanks.
void InitEditForm(TEditForm& form, const TEditFormSetup& setup) {
  form.X1 = I16(setup.X1);
  form.Y1 = I16(setup.Y1);
  form.X2 = I16(setup.X2);
  form.Y2 = I16(setup.Y2);
  form.Allowed = setup.Allowed;
  form.IndexAfter = setup.IndexAfter;
  form.IndexChars = setup.IndexChars;
  form.SpecialChars = setup.SpecialChars;
  form.Glyphs = setup.Glyphs;
  // The cells are edited in place: the line always holds exactly MaxCol of them.
  form.MaxCol = I16(std::clamp(setup.MaxCol, 1, MaxFormCols));
  form.MinCol = I16(std::clamp(setup.MinCol, 1, static_cast<int>(form.MaxCol)));
  std::string line(setup.Text.substr(0, std::min<std::size_t>(setup.Text.size(), form.MaxCol)));
  line.resize(static_cast<std::size_t>(form.MaxCol), ' ');
  form.Lines[0] = line;
  form.SavedLines[0] = line;
  form.Title = platform::TextLeft(setup.Title, 255);
  form.LeadText = platform::TextLeft(setup.LeadText, 15);
  form.PrefixText = platform::TextLeft(setup.PrefixText, 15);
  form.SuffixText = platform::TextLeft(setup.SuffixText, 15);
  form.LineCount = I16(setup.LineCount);
  form.ReservedWord = I16(setup.ReservedWord);
  form.OriginX = I16(setup.OriginX);
  form.OriginY = I16(setup.OriginY);
  form.CharWidth = I16(setup.CharWidth);
  form.LineHeight = I16(setup.LineHeight);
  form.GapAfterLine = I16(setup.GapAfterLine);
  form.MinRow = I16(setup.MinRow);
  form.MaxRow = I16(setup.MaxRow);
  form.StartCol = I16(std::clamp(setup.StartCol, static_cast<int>(form.MinCol), static_cast<int>(form.MaxCol)));
  form.StartRow = I16(setup.StartRow);
  form.ExitFnKeys = setup.ExitFnKeys;
  form.ExitKey1 = setup.ExitKey1;
  form.ExitKey2 = setup.ExitKey2;
  form.CancelKey = setup.CancelKey;
  form.ShowTextColor = I16(setup.ShowTextColor);
  form.ShowBackColor = I16(setup.ShowBackColor);
  form.CursorColor = I16(setup.CursorColor);
  form.EditBackColor = I16(setup.EditBackColor);
  form.ReservedColor = I16(setup.ReservedColor);
  form.EditTextColor = I16(setup.EditTextColor);
  form.InsertMode = setup.InsertMode;
}

void ShowEditForm(TEditForm& form) {
  FieldBackColor = form.ShowBackColor;
  FieldTextColor = form.ShowTextColor;
  platform::SetViewPort(form.X1, form.Y1, form.X2, form.Y2, true);
  platform::ClearViewPort();
  // ClearViewPort has already left the area in the background, so colour 0 needs no fill. The fill
  // comes before any text because it would otherwise run into the characters.
  if (FieldBackColor != 0) {
    platform::SetFillStyle(platform::SolidFill, FieldBackColor);
    platform::FloodFill(2, 2, 1);
  }
  DrawPlainText(form, platform::DecodeUtf8(form.Title), 1, -4, -1);
  const std::u32string lead = platform::DecodeUtf8(form.LeadText);
  const std::u32string prefix = platform::DecodeUtf8(form.PrefixText);
  const int lead_len = static_cast<int>(lead.size());
  const int prefix_len = static_cast<int>(prefix.size());
  // One line exists; LineCount only says whether it is drawn.
  for (int r = 1; r <= std::min<int>(form.LineCount, 1); ++r) {
    // Lead and prefix are set right up against the text, with the prefix ending in column 0. A
    // lead of 3 and a prefix of 7 characters start at columns -9 and -6.
    DrawPlainText(form, lead, 1, 1 - lead_len - prefix_len, r);
    platform::SetColor(FieldTextColor);
    // Starts at 1 so that the first character is never lowered. For "yneu = " the scan stops at 4,
    // and characters 1 to 3 drop by 3 pixels.
    std::size_t name_end = 1;
    while (name_end < prefix.size() && IsLetter(prefix[name_end])) ++name_end;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const int lower = i > 0 && i < name_end ? 3 : 0;
      // Passing 0 as the character before keeps DrawFormChar from adding its own index shift to
      // this one.
      DrawFormChar(form, prefix[i], 0, ColumnX(form, 1 - prefix_len + static_cast<int>(i)), LineY(form, r) + lower);
    }
    // All MaxCol cells are drawn, trailing blanks included, so the suffix begins at column MaxCol
    // + 1.
    const std::u32string line = CellText(form.Lines[0]) + platform::DecodeUtf8(form.SuffixText);
    DrawFormText(form, line, 1, 1, r);
  }
}

void RunEditForm(char& exitKey, TEditForm& form) {
  platform::SetViewPort(form.X1, form.Y1, form.X2, form.Y2, true);
  FieldBackColor = form.EditBackColor;
  FieldTextColor = form.EditTextColor;
  // Other code writes the line: make sure it holds exactly the cells edited below.
  form.MaxCol = I16(std::clamp<int>(form.MaxCol, 1, MaxFormCols));
  form.MinCol = I16(std::clamp<int>(form.MinCol, 1, form.MaxCol));
  form.Lines[0].resize(static_cast<std::size_t>(form.MaxCol), ' ');
  // Cancel goes back to the text as this run found it, not to the one given to InitEditForm.
  form.SavedLines[0] = form.Lines[0];

  int col = std::clamp<int>(form.StartCol, form.MinCol, form.MaxCol);
  int row = form.StartRow;
  bool done = false;
  platform::Say(platform::Said::Message, form.Title);
  const platform::TextWanted typing(form.Title);
  ShowCursor(form, col, row);
  do {
    const char k = platform::ReadKey();
    // Allowed characters are taken first and skip the tests below, so a key in this set cannot end
    // the form, even as an exit or cancel key.
    if (InSet(form.Allowed, k)) {
      TypeChar(form, k, col, row);
      continue;
    }
    if (k == platform::key::Backspace) {
      if (col > form.MinCol) {
        HideCursor(form, col, row);
        --col;
        DeleteAt(form, col, row);
        ShowCursor(form, col, row);
      }
    } else if (k == 0) {
      // A first code of 0 announces an extended key, whose second code must be read at once or it
      // would be taken for a typed character.
      const char c = platform::ReadKey();
      const auto code = static_cast<std::uint8_t>(c);
      // F6 to F10 pick slots 0 to 4 and are not checked against Allowed. Being tested before
      // ExitFnKeys, they cannot serve as exit keys.
      if (code >= platform::scan::F6 && code <= platform::scan::F10) {
        TypeChar(form, form.SpecialChars[code - platform::scan::F6], col, row);
      } else if (code == platform::scan::Up) {
        if (row != form.MinRow) {
          HideCursor(form, col, row);
          --row;
          ShowCursor(form, col, row);
        }
      } else if (code == platform::scan::Down) {
        if (row < form.MaxRow) {
          HideCursor(form, col, row);
          ++row;
          ShowCursor(form, col, row);
        }
      } else if (code == platform::scan::Left) {
        if (col != form.MinCol) {
          HideCursor(form, col, row);
          --col;
          ShowCursor(form, col, row);
        }
      } else if (code == platform::scan::Right) {
        MoveRight(form, col, row);
      } else if (code == platform::scan::Home) {
        MoveCursorTo(form, col, row, form.MinCol);
      } else if (code == platform::scan::End) {
        MoveCursorTo(form, col, row, EndOfText(form));
      } else if (code == platform::scan::Ins) {
        InsertAt(form, col, row, ' ');
      } else if (code == platform::scan::Del) {
        DeleteAt(form, col, row);
        // DeleteAt repaints the cells from here on and may have drawn over the cursor.
        ShowCursor(form, col, row);
      } else if (std::find(form.ExitFnKeys.begin(), form.ExitFnKeys.end(), c) !=
                 form.ExitFnKeys.end()) {
        done = true;
        HideCursor(form, col, row);
        exitKey = c;
      } else if (c == form.CancelKey) {
        done = true;
        HideCursor(form, col, row);
        // Only the cells go back; the screen keeps the edited text until the form is drawn again.
        form.Lines[0] = form.SavedLines[0];
        exitKey = c;
      }
    } else if (k == platform::key::Return) {
      done = true;
    } else if (k == ClearLineKey) {
      ClearLine(form, col, row);
    } else {
      RefusedKeyBeep();
    }
    if (k == form.ExitKey1 || k == form.ExitKey2) done = true;
    if (k == form.CancelKey) {
      done = true;
      form.Lines[0] = form.SavedLines[0];
    }
    FormEndKey = k;
  } while (!done);
  FormEndCol = static_cast<std::int16_t>(col);
  HideCursor(form, col, row);
  // Must follow HideCursor, which still needs the editing background to wipe the cursor.
  FieldBackColor = form.ShowBackColor;
}

// The ranges follow byte order: "(" to "9" brings in ) * + , - . and /, and "A" to "z" also the
// six characters between "Z" and "a", such as "^" and "_".
CharSet FormulaAllowed() { return CharsOf(" ") | CharRange('(', '9') | CharRange('A', 'z'); }
CharSet FormulaIndexAfter() { return CharsOf("aelny"); }
CharSet FormulaIndexChars() { return CharsOf("aelnrtu"); }

std::array<TGlyph, 5> FormulaGlyphs() {
  // A double-stroked delta, 13 pixels wide and 16 high.
  const TGlyph delta{{2, 6, 6, -11, 6, 6, -13, 0, 0, 0, 0, 0, 0, 0, 0},
                     {12, -16, 16, 0, -16, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  // A small nabla, 4 pixels wide and 7 high.
  const TGlyph nabla{{-2, 2, 2, -4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                     {0, 7, -7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  // The order matches SpecialChars slot by slot, and with it the keys F6 to F10.
  return {delta, delta, nabla, nabla, nabla};
}

// Resets the module's shared variables only; form records keep their contents.
void ResetEditFormModule() {
  FieldBackColor = 0;
  FieldTextColor = 0;
  FormEndKey = 0;
  FormEndCol = 1;
}

}  // namespace ui
