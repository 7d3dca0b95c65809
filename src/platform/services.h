// The console, keyboard, mouse driver, speaker, clock, memory, printer and file services that
// the program calls, each as the DOS program expected it; the backend behind them is chosen at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- start and end
// Chooses the backend from ORVANTE_BACKEND (sdl default, headless) and starts it.
// Returns false with a message on stderr when the backend cannot start.
bool StartPlatform();
// Ends the program: runs the exit-handler chain, closes the backend, exits with code.
[[noreturn]] void ExitProgram(int code);
// Exit-handler chain: a handler saves GetExitProc() when it installs itself and, when it runs,
// first re-installs the saved one, so ExitProgram unwinds the whole chain.
using ExitProc = void (*)();
ExitProc GetExitProc();
void SetExitProc(ExitProc proc);

// ---- text console (before and after graphics; stdout)
void ClrScr();
void GotoXY(int column, int row);
void WriteLine(std::string_view text);   // text plus line end
// Writes a text on the given text row (1..25) over the graphics screen, keeping what it covers
// so RestoreTextRow can put it back; used for the formula stack-overflow message.
void ShowTextRow(int row, std::string_view text);
void RestoreTextRow();

// ---- keyboard: bytes in code page 437; an extended key is 0 then its scan code
bool KeyPressed();
char ReadKey();            // waits for a key
// Empties the type-ahead buffer at once: one poll, then every waiting key dropped unread.
void DiscardTypeAhead();

// ---- end of a picture: presents the frame and waits for the next display slot
void EndOfPicture();
// Lets the backend show the frame if it changed (at most once a display refresh).
void PresentIfDue();

// ---- the mouse driver (software interrupt 33h): AX function, BX, CX, DX in and out
struct MouseRegs { std::uint16_t ax, bx, cx, dx; };
bool MouseDriverPresent();       // false when started without a driver (ORVANTE_MOUSE=none)
void SetMouseDriverPresent(bool present);   // tests
void MouseInterrupt(MouseRegs& regs);   // services 0, 1, 2, 3, 4, 7, 8
// The pointer shown and hidden through the driver (functions 1 and 2), guarded by one flag so
// that a second show or hide does not count twice in the driver's counter. The mouse layer
// (ui/mouse.h, as MouseShown) and the drawing share this guard.
extern std::uint8_t PointerShown;   // 1 while the guard has the pointer shown
void ShowPointer();
void HidePointer();

// ---- speaker
void Sound(int hz);
void NoSound();
void Delay(int ms);

// ---- clock and random numbers
std::uint64_t Milliseconds();    // since start (virtual in the headless backend)
void Randomize();                // seeds Random from the clock
int Random(int range);           // 0 .. range-1

// ---- memory: the largest free block the popups compare against
std::uint32_t LargestFreeBlock();
void SetLargestFreeBlock(std::uint32_t bytes);   // headless/tests

// ---- printer (LPT1): a line-oriented text device that can be "not ready"
// Opening never waits and a broken pipe never raises SIGPIPE; a write the device does not take
// within two seconds fails.
bool PrinterWrite(std::string_view text);    // false when the device is not ready or failed
// How a listing ended: the device took it or the spooler accepted the job; the spooler refused
// it (LastSpoolerFailure tells why); or the spooler has not answered within waitMs (call again
// to wait more, or PrinterCancel to give the job up).
enum class PrinterEnd : std::uint8_t { Printed, Failed, Waiting };
PrinterEnd PrinterFinish(int waitMs);
struct SpoolerFailure {
  std::string words;   // the first line of its error output, possibly empty
  int status = 0;      // its exit code, or 128 + the signal that ended it
};
const SpoolerFailure& LastSpoolerFailure();
void PrinterCancel();                        // stops the spooler of an unfinished job
extern int SpoolerWaitMs;   // how long the end of a listing waits for the spooler: 5000 (tests shorten it)
void PrinterFlush();        // PrinterFinish(SpoolerWaitMs), then PrinterCancel if still waiting
// Writes to a pipe whose reader left fail with EPIPE instead of ending the program.
void IgnoreBrokenPipes();

// ---- directory search with DOS wildcards (case-insensitive), in directory order
// The pattern may carry a folder ("data/*.cfg"); folders are found only when attr has 0x10.
// FindFirst returns 0, DosErrorNoMoreFiles when nothing matches, DosErrorPathNotFound when the
// folder cannot be read; FindNext returns 0 or DosErrorNoMoreFiles.
constexpr int DosErrorNoMoreFiles = 18;
constexpr int DosErrorPathNotFound = 3;
// name/attr (0x10 folder, 0x20 file)/size of the entry found; the rest is the search's own.
struct SearchRec {
  std::string name;
  std::uint8_t attr = 0;
  std::uint32_t size = 0;
  std::size_t pos = 0;
  std::vector<std::string> list;
  std::vector<std::uint8_t> attrs;
  std::vector<std::uint32_t> sizes;
};
int FindFirst(const std::string& pattern, int attr, SearchRec& rec);   // 0 or a DOS error
int FindNext(SearchRec& rec);
bool WildcardMatch(std::string_view pattern, std::string_view name);

// ---- byte and text files with an I/O result per operation (0 = ok)
struct File;   // opaque
File* FileCreate(const std::string& name, int& ioResult);
File* FileOpenRead(const std::string& name, int& ioResult);
int FileWrite(File* f, const void* data, std::size_t n);   // I/O result
int FileRead(File* f, void* data, std::size_t n);          // I/O result; short read is an error
int FileClose(File* f);
// Writes a file safely: the bytes go to a temporary file in the same folder, which replaces the
// target only when every write succeeded. A link is followed: the file it names is replaced
// (beside it), the link stays. Refused with IoAccessDenied: a dangling link, a target that is not
// a regular file, and a file the user may not write (write-protected, or another user's).
File* FileCreateAtomic(const std::string& name, int& ioResult);
// The same for a new file that never replaces anything: IoFileExists when the name is taken
// (by anything, a dangling link too), at the start or at the commit.
File* FileCreateAtomicNew(const std::string& name, int& ioResult);
int FileCommit(File* f);   // closes and renames over the target; on error the target is untouched
void FileAbort(File* f);   // closes and removes the temporary file
// DOS I/O result codes used above.
constexpr int IoFileNotFound = 2, IoPathNotFound = 3, IoTooManyFiles = 4, IoAccessDenied = 5,
              IoFileExists = 80, IoReadError = 100, IoWriteError = 101, IoFileNotOpen = 103;
// Tests: every write fails once this many more bytes have been written (-1: never).
void FailWritesAfterForTests(long long bytes);

// ---- the program's texts for a screen reader: the page mirrors what the program writes as text
// in a live region; the window and the scripts have no reader, and there the calls do nothing
enum class Said : std::uint8_t {
  Status,      // the status line
  ModeTitle,   // the mode title box
  Message,     // a message box or a dialog's prompt
  Help,        // the help box of F1, its lines one by one
  MenuTitle,   // the menu bar's title under the pointer, or a pull-down's caption
  MenuEntry,   // the pull-down's entry under the pointer
  MenuHelp,    // the help line of that title or entry
  Info,        // the values of the info strip, when asked for
};
void Say(Said kind, std::string_view text);
// While one lives the program reads a line of text (a file name, the formula): the page offers a
// text field there, so a device without keys brings up its own keyboard.
class TextWanted {
 public:
  explicit TextWanted(std::string_view prompt);
  ~TextWanted();
  TextWanted(const TextWanted&) = delete;
  TextWanted& operator=(const TextWanted&) = delete;
};

}  // namespace platform
