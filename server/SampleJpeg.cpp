/*
 * Builds a 160×120 JPEG in memory, byte by byte, without an image library. Make writes the headers
 * and tables, then takes the colour of each 8×8 block from PixelBlock, converts it to YCbCr and
 * sends the change since the previous block through BitWriter. The Huffman table in the header and
 * the codes of the scan both come from kDcCounts; if they differed, a decoder would misread the
 * scan.
 */
#include "SampleJpeg.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace VelmoraDev {

namespace {

constexpr int kBlocksWide = 20;
constexpr int kBlocksHigh = 15;

struct Rgb {
  int r, g, b;
};

// Writes entropy-coded bits with the 0xFF byte stuffing a scan needs.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : _out(out) {}
  // Sends the low `count` bits, highest first.
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      _byte = static_cast<std::uint8_t>((_byte << 1) | ((bits >> i) & 1u));
      if (++_filled == 8) Flush();
    }
  }
  // Fills the last byte with 1 bits; without this, a partly filled byte would not reach the
  // output. Adds nothing when the bits already end on a byte boundary.
  void Finish() {
    while (_filled != 0) Put(1, 1);
  }

 private:
  void Flush() {
    _out.push_back(static_cast<char>(_byte));
    // A decoder would take a bare 0xFF inside the scan for the start of a marker.
    if (_byte == 0xFF) _out.push_back('\0');
    _byte = 0;
    _filled = 0;
  }
  std::string& _out;
  std::uint8_t _byte = 0;
  int _filled = 0;
};

void Word(std::string& out, int value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

void Bytes(std::string& out, std::initializer_list<int> bytes) {
  for (const int b : bytes) out.push_back(static_cast<char>(b));
}

// The standard luminance DC table; every block is flat, so the AC table
// needs only the end-of-block code.
constexpr std::array<int, 16> kDcCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 16> kAcCounts = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

struct Code {
  std::uint32_t bits = 0;
  int length = 0;
};

// Gives out codes in canonical order: count up within one length, then append a 0 bit for the
// next. Symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 7 shifted left, 1110.
std::array<Code, 12> DcCodes() {
  std::array<Code, 12> codes{};
  std::uint32_t code = 0;
  int symbol = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < kDcCounts[length - 1]; ++i) codes[symbol++] = {code++, length};
    code <<= 1;
  }
  return codes;
}

Rgb PixelBlock(int variant, int bx, int by) {
  static constexpr Rgb accents[] = {{43, 74, 122}, {31, 110, 84}, {150, 90, 30}, {96, 60, 130}};
  const Rgb paper{243, 238, 226}, ink{120, 120, 120}, stamp{176, 48, 48};
  // The second remainder keeps the index within 0 to 3 for a negative variant: -1 gives 3.
  const Rgb accent = accents[(variant % 4 + 4) % 4];
  if (by < 2) return accent;
  if (by >= 3 && by <= 10 && by % 2 == 1) {
    // Variant 1 on row 3 gives 8 + 14 % 10 = 12, so blocks 1 to 12 are ink.
    const int length = 8 + (variant * 5 + by * 3) % 10;
    if (bx >= 1 && bx <= length) return ink;
  }
  // The outline of a stamp.
  if (by >= 11 && by <= 13 && bx >= 14 && bx <= 18 && (by != 12 || bx == 14 || bx == 18)) return stamp;
  return paper;
}

}  // namespace

std::string SampleJpeg::Make(int variant) {
  std::string out;
  Bytes(out, {0xFF, 0xD8});
  // JFIF header, 1:1 pixels.
  Bytes(out, {0xFF, 0xE0});
  // A segment's length counts its own two bytes: 2 + 14 here.
  Word(out, 16);
  Bytes(out, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  // One quantisation table of ones: flat blocks lose nothing.
  Bytes(out, {0xFF, 0xDB});
  Word(out, 67);
  out.push_back(0);
  out.append(64, '\1');
  // Frame: 8-bit, three components sampled 1×1, all on table 0.
  Bytes(out, {0xFF, 0xC0});
  Word(out, 17);
  out.push_back(8);
  // The frame header takes the height before the width.
  Word(out, kBlocksHigh * 8);
  Word(out, kBlocksWide * 8);
  Bytes(out, {3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  // Huffman tables.
  Bytes(out, {0xFF, 0xC4});
  Word(out, 2 + 1 + 16 + 12 + 1 + 16 + 2);
  out.push_back(0x00);
  for (const int c : kDcCounts) out.push_back(static_cast<char>(c));
  for (int s = 0; s < 12; ++s) out.push_back(static_cast<char>(s));
  out.push_back(0x10);
  for (const int c : kAcCounts) out.push_back(static_cast<char>(c));
  Bytes(out, {0x00, 0x01});
  // Scan of the three components.
  Bytes(out, {0xFF, 0xDA});
  Word(out, 12);
  Bytes(out, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});

  const auto dc = DcCodes();
  BitWriter bits(out);
  // Each component is predicted from its own last block, starting at 0.
  std::array<int, 3> previous{};
  for (int by = 0; by < kBlocksHigh; ++by) {
    for (int bx = 0; bx < kBlocksWide; ++bx) {
      const Rgb p = PixelBlock(variant, bx, by);
      const double y = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      const double cb = 128 - 0.168736 * p.r - 0.331264 * p.g + 0.5 * p.b;
      const double cr = 128 + 0.5 * p.r - 0.418688 * p.g - 0.081312 * p.b;
      const std::array<double, 3> samples = {y, cb, cr};
      for (int c = 0; c < 3; ++c) {
        // A flat block's DC coefficient is 8 × (sample − 128).
        const int value = static_cast<int>(8 * (samples[c] - 128.0) + (samples[c] >= 128.0 ? 0.5 : -0.5));
        const int diff = value - previous[c];
        previous[c] = value;
        int category = 0;
        // Counts the bits of the magnitude. Samples span about 0 to 255, so a difference stays
        // below 2048 and the category within the 12 entries of `dc`.
        for (int magnitude = diff < 0 ? -diff : diff; magnitude > 0; magnitude >>= 1) ++category;
        bits.Put(dc[category].bits, dc[category].length);
        if (category > 0) {
          // A negative difference is shifted so that its first bit is 0: in category 3, 5 goes out
          // as 101 and -5 as -5 + 7 = 2, 010.
          const int extra = diff >= 0 ? diff : diff + (1 << category) - 1;
          bits.Put(static_cast<std::uint32_t>(extra), category);
        }
        bits.Put(0, 2);  // end of block
      }
    }
  }
  bits.Finish();
  Bytes(out, {0xFF, 0xD9});
  return out;
}

}  // namespace VelmoraDev
