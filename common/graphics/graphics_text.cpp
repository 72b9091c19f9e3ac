#include "common/graphics/graphics_text.h"

#include <algorithm>
#include <cmath>

#include "common/graphics/fonts.h"

namespace morv {
namespace {

constexpr int kBitmapCell = 8;
// Hershey units from the top of the capitals to the foot of the descenders.
constexpr int kStrokeTop = -12;
constexpr int kStrokeHeight = 28;

int Factor(TextStyle style) { return std::max(1, style.size); }

const StrokeFont& FontOf(FontKind kind) {
  return kind == FontKind::kSmall ? kSmallStrokeFont : kSansSerifStrokeFont;
}

// Pixels per Hershey unit: the small font's capitals stand 9 pixels high,
// the sans-serif font's 15 at their natural size.
double Scale(TextStyle style) { return (style.font == FontKind::kSmall ? 0.43 : 0.72) * Factor(style); }

// Code page 437 letters with marks are drawn as their plain letters; the
// stroked fonts hold only 32 to 126.
char PlainLetter(uint8_t ch) {
  if (ch >= kStrokeFirst && ch <= kStrokeLast) return static_cast<char>(ch);
  static constexpr char kMarked[] = "CueaaaaceeeiiiAAEaAooouuyOU";  // 128 to 154
  static constexpr char kMarked2[] = "aiounN";                      // 160 to 165
  if (ch >= 128 && ch <= 154) return kMarked[ch - 128];
  if (ch >= 160 && ch <= 165) return kMarked2[ch - 160];
  return ' ';
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, uint8_t ch) {
  return font.glyphs[PlainLetter(ch) - kStrokeFirst];
}

// Returns the width drawn, in font units.
int DrawStrokeGlyph(Framebuffer& frame, double x, int y, const StrokeFont& font, uint8_t ch, double scale,
                    uint8_t colour) {
  const StrokeGlyph& g = GlyphOf(font, ch);
  const int8_t* p = font.points + 2 * g.first;
  bool pen = false;
  int px = 0, py = 0;
  for (int i = 0; i < g.count; ++i, p += 2) {
    if (p[0] == kPenUp) {
      pen = false;
      continue;
    }
    int nx = static_cast<int>(std::lround(x + (p[0] - g.left) * scale));
    int ny = static_cast<int>(std::lround(y + (p[1] - kStrokeTop) * scale));
    if (pen) frame.Line(px, py, nx, ny, colour);
    px = nx;
    py = ny;
    pen = true;
  }
  return g.right - g.left;
}

}  // namespace

void DrawText(Framebuffer& frame, int x, int y, std::string_view text, TextStyle style, uint8_t colour) {
  if (style.font == FontKind::kBitmap) {
    int f = Factor(style);
    for (unsigned char ch : text) {
      for (int r = 0; r < kBitmapCell; ++r)
        for (int c = 0; c < kBitmapCell; ++c)
          if (kBitmapFont[ch][r] & (0x80 >> c)) frame.Bar(x + c * f, y + r * f, x + c * f + f - 1, y + r * f + f - 1, colour);
      x += kBitmapCell * f;
    }
    return;
  }
  const StrokeFont& font = FontOf(style.font);
  double scale = Scale(style);
  double at = x;
  for (unsigned char ch : text) at += DrawStrokeGlyph(frame, at, y, font, ch, scale, colour) * scale;
}

int TextWidth(std::string_view text, TextStyle style) {
  if (style.font == FontKind::kBitmap) return static_cast<int>(text.size()) * kBitmapCell * Factor(style);
  const StrokeFont& font = FontOf(style.font);
  int units = 0;
  for (unsigned char ch : text) units += GlyphOf(font, ch).right - GlyphOf(font, ch).left;
  return static_cast<int>(std::lround(units * Scale(style)));
}

int TextHeight(std::string_view, TextStyle style) {
  if (style.font == FontKind::kBitmap) return kBitmapCell * Factor(style);
  return static_cast<int>(std::lround(kStrokeHeight * Scale(style)));
}

}  // namespace morv
