// Terminal input bytes to KeyCodes. Knows the xterm (normal and application
// cursor modes), Linux console, rxvt and tmux sequences, Alt as an Esc prefix
// and UTF-8 (characters as TypedChar); learns the sequences of the
// terminal's own description (terminfo) besides. Sequences it does not know
// are swallowed whole; keys the KeyCode scheme has no code for (Ctrl-arrows,
// Shift-F1, F11 ...) give nothing; characters code page 437 lacks give
// kForeignChar.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// How long a lone Esc waits for a following byte before it counts as Esc.
constexpr int kEscWaitMs = 25;

class KeyDecoder {
 public:
  // `sequence` (from the terminal's description) gives `key`; -1 swallows
  // it. Tried before the built-in sequences. Only sequences that start with
  // Esc are taken: a single byte is a typed character or a control key.
  void Learn(std::string_view sequence, int key);
  // Bytes 80h-FFh are characters of a single-byte set, not UTF-8: byte b
  // gives keys[b - 80h] (a TypedChar, or kForeignChar).
  void UseSingleByteSet(const std::array<int, 128>& keys);
  // Drops the bytes and keys that wait; keeps what was learned.
  void Clear();

  // One byte from the terminal; may complete keys (see Take).
  void Feed(uint8_t byte);
  // No byte came within kEscWaitMs: a pending Esc becomes Esc, Esc plus one
  // letter that may start a sequence becomes Alt-letter, the rest is dropped.
  void Timeout();
  // A sequence is begun and waits for more bytes (or Timeout).
  bool Pending() const { return state_ != State::kGround || !held_.empty(); }
  // A decoded key waits to be taken.
  bool HasKey() const { return !keys_.empty(); }
  // The next decoded key, or -1.
  int Take();
  // The parameters of a primary device attributes reply (ESC [ ? ... c)
  // that came in, once; such a reply never gives a key.
  std::optional<std::string> TakeDeviceAttributes();
  // The same for a graphics attributes reply (ESC [ ? ... S, xterm's
  // XTSMGRAPHICS).
  std::optional<std::string> TakeGraphicsAttributes();

 private:
  enum class State { kGround, kEsc, kCsi, kLinuxF, kSs3, kUtf8 };
  struct Learned {
    std::string sequence;
    int key;
  };
  // Bytes that may be a learned sequence are held until they are one, or
  // cannot be; then they go the built-in way.
  void Hold(uint8_t byte);
  // Gives up the held bytes: the longest learned sequence they start with
  // as its key, else their first byte the built-in way; the rest is fed
  // again.
  void Release();
  void FeedBuiltIn(uint8_t byte);
  void Ground(uint8_t byte);
  void Escape(uint8_t byte);
  void Csi(uint8_t byte);
  void Ss3(uint8_t byte);
  void Utf8(uint8_t byte);
  void Emit(int key);
  void Reset() { state_ = State::kGround; params_.clear(); }

  State state_ = State::kGround;
  std::string params_;  // parameter and intermediate bytes of a CSI or SS3
  char32_t utf8_ = 0;      // the character so far
  char32_t utf8_min_ = 0;  // smallest character of this length (no overlong forms)
  int utf8_left_ = 0;
  std::deque<int> keys_;
  std::optional<std::string> attributes_, graphics_;
  std::vector<Learned> learned_;
  std::string held_;
  std::optional<std::array<int, 128>> single_byte_;
};

// All keys of `bytes` as if no more came after them (tests, fuzzing).
std::vector<int> DecodeKeys(std::string_view bytes);

}  // namespace morv
