// The file list in a pull-down and the file-name dialog with its blinking caret.
#include "ui/file_dialog.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/text.h"
#include "ui/mouse.h"

namespace ui {

namespace {

constexpr int AnyEntry = 0x3F;   // read-only, hidden, system, volume, directory, archive

// A character as a name is sorted by: the capital of a Latin letter, an accented letter of
// Latin-1 as its plain one (Ö with O, é with E, ß with S); others as they are.
char32_t SortLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
  // Latin-1 capitals 0xC0 .. 0xDE, with their plain letters ('*' for the multiplication sign).
  static constexpr char Plain[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS";
  if (c >= 0xC0 && c <= 0xDF && c != 0xD7) return static_cast<char32_t>(Plain[c - 0xC0]);
  return c;
}

std::u32string SortKey(const std::string& name) {
  std::u32string key = platform::DecodeUtf8(name);
  for (char32_t& c : key) c = SortLetter(c);
  return key;
}

// Names as a person looks for them: by name, capitals, small and accented letters alike;
// names that differ only there keep a fixed order.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::u32string x = SortKey(a);
  const std::u32string y = SortKey(b);
  return x != y ? x < y : a < b;
}

void FillRows(TPullDown& list, const TFileList& files) {
  for (int row = 2; row <= 9; ++row) {
    const int n = files.Top + row - 2;
    list.Items[row] = n <= MaxListNames ? platform::TextLeft(files.Names[n], ListRowChars) : "";
  }
}

}  // namespace

void DrawFileList(TPullDown& list) {
  HideMouse();
  platform::SetViewPort(list.X1, list.Y1 + 19, list.X2, list.Y2 - 16, true);
  platform::ClearViewPort();
  platform::SetFillStyle(platform::SolidFill, list.FillColor);
  platform::Bar(1, 1, list.X2 - list.X1 - 1, list.Y2 - list.Y1 - 36);
  platform::SetColor(list.ItemTextColor);
  for (int i = 2; i <= 9; ++i) platform::OutTextXY(35, 16 * i - 25, list.Items[i]);
  ShowMouse();
}

void ScrollListUp(TPullDown& list, TFileList& files) {
  files.Top = std::max(1, files.Top - 1);
  FillRows(list, files);
  DrawFileList(list);
  files.Current = 2;
  TogglePullItem(list, 2);
  SetMousePos(list.X1 + 50, list.Y1 + 20);
}

void ScrollListDown(TPullDown& list, TFileList& files) {
  ++files.Top;
  if (files.Top + 7 > files.Count) --files.Top;
  files.Top = std::max(1, files.Top);
  FillRows(list, files);
  DrawFileList(list);
  files.Current = 9;
  TogglePullItem(list, 9);
  SetMousePos(list.X1 + 50, list.Y2 - 20);
}

void SelectFile(std::string& name, TPullDown& list) {
  TFileList files;
  platform::SearchRec rec;
  // Every matching name, sorted by name; the first 50 are kept.
  std::vector<std::string> found;
  for (int err = platform::FindFirst(name, AnyEntry, rec); err == 0; err = platform::FindNext(rec)) {
    found.push_back(rec.name);
  }
  std::sort(found.begin(), found.end(), NameBefore);
  for (const std::string& n : found) {
    if (files.Count == MaxListNames) break;
    files.Names[++files.Count] = n;
  }
  FillRows(list, files);

  OpenPullDown(list);
  if (list.NoMemory) {
    platform::Delay(2000);
    RestoreUnder(list);   // takes the warning away again
    name.clear();
    return;
  }
  DrawFileList(list);
  do {
    PollMouse();
  } while (MouseState.Buttons != 0);
  SetMousePos(list.X1 + 25, list.Y1 + 24);
  ShowMouse();

  files.Current = 1;
  int previous = 1;
  list.Selected = 0;
  RunExit = TRunExit::Running;
  MenuKey = ' ';
  TogglePullItem(list, 1);
  // Resting on a scroll row scrolls and puts the pointer on the next name, under the user's
  // hand: a click there, before the pointer has moved again, was meant for the scroll row and
  // must not load that name.
  bool scrollPlaced = false;
  int placedX = 0;
  int placedY = 0;
  do {
    PollMouse();
    if (scrollPlaced && (MouseState.X != placedX || MouseState.Y != placedY)) scrollPlaced = false;
    PullItemAt(list, files.Current);
    if (platform::KeyPressed()) MenuKey = platform::ReadKey();
    if (MenuKey == platform::key::Extended) PullKeys(list, files.Current);
    if (MenuKey == platform::key::Esc) {
      list.Selected = 0;
      RunExit = TRunExit::Done;
    }
    if (files.Current == 1 || files.Current == 10) {
      // The redraw wipes rows 2..9 with their highlight and the scroll lights its new row, so
      // the old row must not be toggled again (that would light it a second time). Rows 1 and
      // 10 lie partly outside the redrawn area: their highlight is taken off first.
      if (previous == 1 || previous == 10) TogglePullItem(list, previous);
      const int before = previous;
      if (files.Current == 1) {
        ScrollListUp(list, files);
      } else {
        ScrollListDown(list, files);
      }
      previous = files.Current;
      if (files.Current != before) ShowHelp(list, list.Help[files.Current]);
      GetMousePos(placedX, placedY);
      scrollPlaced = true;
    }
    if (files.Current != previous) {
      TogglePullItem(list, previous);
      TogglePullItem(list, files.Current);
      ShowHelp(list, list.Help[files.Current]);
    }
    if ((MouseState.Buttons == 1 && !scrollPlaced) || MenuKey == platform::key::Return) {
      list.Selected = static_cast<std::int16_t>(files.Current + files.Top - 2);
      list.Marks[1] = static_cast<std::uint8_t>(files.Current);
      RunExit = TRunExit::Done;
    }
    previous = files.Current;
  } while (RunExit == TRunExit::Running);

  HideMouse();
  WaitButtonsReleased();
  RestoreUnder(list);
  const int chosen = list.Selected;
  name = chosen >= 1 && chosen <= MaxListNames ? files.Names[chosen] : std::string();
}

void BlinkCaret(int x1, int x2, int y, int delay) {
  const int color = platform::GetColor();
  platform::SetColor(platform::GetMaxColor());
  platform::SetWriteMode(platform::XORPut);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  int phase = 0;
  const long polls = static_cast<long>(delay + 1) * (delay + 1);
  for (;;) {
    HideMouse();
    platform::Line(x1, y, x2, y);
    ShowMouse();
    phase = (phase + 1) % 2;
    for (long i = 0; i < polls; ++i) {
      if (platform::KeyPressed() || MouseButtonDown()) {
        if (phase == 1) {
          HideMouse();
          platform::Line(x1, y, x2, y);
          ShowMouse();
        }
        platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
        platform::SetColor(color);
        platform::SetWriteMode(platform::CopyPut);
        return;
      }
    }
  }
}

namespace {

void OutByte(int x, int y, char c) {
  const char32_t one[1] = {platform::Cp437ToUnicode(static_cast<std::uint8_t>(c))};
  platform::OutTextXY(x, y, platform::EncodeUtf8(std::u32string_view(one, 1)));
}

}  // namespace

std::string EditLine(int fx, int fy, int textColor, int eraseColor, int maxLength, int escX1,
                     int escX2, int okX1, int okX2, const CharSet& allowed,
                     std::string_view defaultText) {
  constexpr char controls[] = {platform::key::Extended, platform::key::Backspace, platform::key::Return,
                                platform::key::Esc};
  const CharSet keys = allowed | CharsOf(std::string_view(controls, sizeof controls));
  maxLength = std::clamp(maxLength, 1, MaxInputLength);
  const int cw = platform::TextWidth("0");
  const int ch = platform::TextHeight("0");
  // Cells 1..maxLength (index 0 unused); the default never runs past the field.
  std::string cells(static_cast<std::size_t>(maxLength + 1), ' ');
  const std::string_view initial = defaultText.substr(0, std::min<std::size_t>(defaultText.size(), maxLength));
  std::copy(initial.begin(), initial.end(), cells.begin() + 1);
  platform::SetColor(textColor);
  for (std::size_t i = 0; i < initial.size(); ++i) OutByte(fx + static_cast<int>(i) * cw, fy, initial[i]);
  int pos = static_cast<int>(initial.size()) + 1;

  char key = 0;
  for (;;) {
    const int c = pos < maxLength + 1 ? pos : pos - 1;   // a full field keeps its last cell
    const int cx = fx + (c - 1) * cw;
    if (cells[static_cast<std::size_t>(c)] == ' ') {
      platform::SetColor(eraseColor);
      platform::OutTextXY(cx, fy, "█");
    }
    bool input = false;
    do {
      key = 0;
      input = false;
      BlinkCaret(cx - 1, cx + cw - 1, fy + ch - 1, 30);
      if (MouseButtonDown()) {
        const int mx = MouseState.X;
        const int my = MouseState.Y;
        const bool onRow = my > fy - 2 && my < fy + 12;
        if (onRow && mx > escX1 && mx < escX2) return CancelMarker;
        key = onRow && mx > okX1 && mx < okX2 ? platform::key::Return : '\xC5';
        input = true;
      }
      if (platform::KeyPressed()) {
        key = platform::ReadKey();   // a key overrides the click
        input = true;
      }
    } while (!input || !InSet(keys, key));

    if (key == platform::key::Esc || key == platform::key::Return) break;
    if (key == platform::key::Extended) {
      key = platform::ReadKey();   // the extended key's second code is dropped
    } else if (key == platform::key::Backspace) {
      pos = std::max(1, pos - 1);
      cells[static_cast<std::size_t>(pos)] = ' ';
    } else {
      platform::SetColor(textColor);
      OutByte(cx, fy, key);
      if (pos <= maxLength) {
        cells[static_cast<std::size_t>(pos)] = key;
        ++pos;
      } else {
        platform::SetColor(eraseColor);
        platform::OutTextXY(cx, fy, "█");
        cells[static_cast<std::size_t>(maxLength)] = key;
      }
      platform::SetColor(textColor);
      OutByte(cx, fy, key);
    }
    if (key == platform::key::Esc || key == platform::key::Return) break;
  }
  const int length = pos - 1;
  if (key == platform::key::Esc || length == 0) return CancelMarker;
  return cells.substr(1, static_cast<std::size_t>(length));
}

std::string InputDialog(int x, int y, int inkColor, int paperColor, std::string_view prompt,
                        int maxLength, const CharSet& allowed, std::string_view defaultText) {
  HideMouse();
  platform::TextSettingsType text{};
  platform::LineSettingsType line{};
  platform::FillSettingsType fill{};
  platform::GetTextSettings(text);
  platform::GetLineSettings(line);
  platform::GetFillSettings(fill);
  const int color = platform::GetColor();
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);

  const std::string promptText = platform::TextLeft(prompt, MaxInputLength);
  maxLength = std::clamp(maxLength, 1, MaxInputLength);
  const int h = platform::TextHeight("0") + 1;
  const int pw = platform::TextWidth(promptText);
  const int fw = platform::TextWidth("0") * maxLength;
  const int w = std::max(pw, fw) + 16 + 2 * DialogMarginX;
  const int boxHeight = 4 * h + 2 * DialogMarginY;
  const int x2 = x + w;
  const int y2 = y + boxHeight;
  const int px = (w - pw + 1) / 2 + x;
  const int py = h / 2 + y + DialogMarginY;
  const int fx = (w - fw + 1) / 2 + x;
  const int fy = 2 * h + py;

  // No memory check before the save (there never was one); without the block the area is
  // simply not restored.
  const unsigned size = platform::ImageSize(x, y, x2, y2);
  std::unique_ptr<std::uint8_t[]> saved(new (std::nothrow) std::uint8_t[size]);
  if (saved) platform::GetImage(x, y, x2, y2, saved.get());

  platform::SetFillStyle(platform::SolidFill, paperColor);
  platform::Bar(x, y, x2, y2);
  platform::SetColor(inkColor);
  platform::Rectangle(x + 2, y + 2, x2 - 2, y2 - 2);
  platform::Rectangle(x + 3, y + 3, x2 - 3, y2 - 3);
  platform::OutTextXY(px, py, promptText);

  platform::SetFillStyle(platform::SolidFill, inkColor);
  platform::Bar(x + 20, fy - 3, x + 53, fy + h);
  platform::Bar(x2 - 53, fy - 3, x2 - 20, fy + h);
  platform::SetColor(paperColor);
  platform::OutTextXY(x + 25, fy, "ESC");
  platform::OutTextXY(x2 - 44, fy, "OK");
  SetMousePos(x2 - 25, fy + 4);

  platform::SetFillStyle(platform::SolidFill, inkColor);
  platform::Bar(fx - 2, fy - 3, fx + fw, fy + h);
  platform::SetColor(paperColor);
  platform::Rectangle(fx - 3, fy - 3, fx + fw + 1, fy + h);
  ShowMouse();

  platform::Say(platform::Said::Message, promptText);
  const platform::TextWanted typing(promptText);
  const std::string result = EditLine(fx, fy, paperColor, inkColor, maxLength, x + 20, x + 53,
                                      x2 - 53, x2 - 20, allowed, defaultText);

  HideMouse();
  if (saved) platform::PutImage(x, y, saved.get(), platform::CopyPut);
  saved.reset();
  platform::SetFillStyle(fill.pattern, fill.color);
  platform::SetTextStyle(text.font, text.direction, text.charsize);
  platform::SetLineStyle(line.linestyle, line.upattern, line.thickness);
  platform::SetColor(color);
  ShowMouse();
  return result;
}

}  // namespace ui
