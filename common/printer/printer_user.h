// Who is told about the printer while it prints: morvek shows its messages
// in a message box over the screen, morvprint on standard error.
#pragma once
#include <string_view>

namespace morv {

// What a message is about: the printer (paper, off line: mended by hand);
// its device, which cannot be opened or written (the system's reason: a
// printer unplugged, switched off, in use); or the target, which cannot
// take the pages (a file, a queue, a PDF).
enum class Trouble { kPrinter, kDevice, kTarget };

class PrinterUser {
 public:
  virtual ~PrinterUser() = default;
  // A message (" NO PAPER DETECTED - Please Correct", " Cannot print to
  // labels.pdf: No space left on device " ...), shown until the user
  // answers: the key, 27 (Esc) to give up, any other to try again.
  virtual int Tell(std::string_view message, Trouble trouble) = 0;
  // The port is at work (before each send, and while it waits for a busy
  // printer): what the user sees is brought up to date now and then, never
  // at every send. False when the user has given up meanwhile (as Esc at a
  // message).
  virtual bool Busy() = 0;
  // A check found the printer ready.
  virtual void Ready() {}
  // The widest message this user can show; a longer target name or reason
  // is cut to fit.
  virtual std::size_t Widest() const { return std::string_view::npos; }
  // What the target says after a print command it took ("Avery L7160: the
  // next label goes to cell 6 of 21").
  virtual void Note(std::string_view) {}
};

// The user the printer port tells; without one, every message is given up.
void SetPrinterUser(PrinterUser* user);
PrinterUser& ThePrinterUser();

}  // namespace morv
