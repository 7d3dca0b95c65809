// The file-name dialog and the message box that the file operations share.
#pragma once

#include <string>
#include <string_view>

namespace io {

constexpr std::string_view PromptGerman = "Bitte Dateinamen angeben";
constexpr std::string_view PromptOther = "Please insert file name";
constexpr std::string_view PromptFrench = "Donnez le nom du fichier";

// The prompt of the file-name dialog (configuration save, value file) in the message
// language; German for a Language outside 0..2.
std::string_view FileNamePrompt();

// Sets the viewport to the whole screen without clipping and asks for a name of at most 8
// characters from '0'..'9' and 'A'..'z', default "Test". Returns the name, or "" when the
// user cancelled (Esc, the ESC button or an empty field).
std::string AskFileName(std::string_view prompt);

// Shows a message of the file operations at (100, 100) in text colour 0 on the highest colour
// until a key or a click; returns the key, or a blank for a click. Through FileMessageProc.
char ShowFileMessage(std::string_view message);
// The message box of ShowFileMessage, what FileMessageProc holds unless a program without a
// screen (orvante-batch, whose user is not there to press a key) puts its own report there.
// The module's init leaves it as it is.
using FileMessageFn = char (*)(std::string_view message);
extern FileMessageFn FileMessageProc;
char FileMessageBox(std::string_view message);

}  // namespace io
