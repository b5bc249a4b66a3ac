/*
 * Decides whether a binary property list may go on to the parser, reading the bytes in place and
 * building nothing. Checker::run takes the table geometry from the trailer and bounds it first,
 * because object() and walk() index the file with those fields unchecked. walk() then expands the
 * tree from the top object with a stack of its own instead of recursion, and calls object() to
 * validate each node it visits. The first failed check rejects the whole file.
 */
#include "platform/prefs/plistguard.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace qrv::prefs {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;
// Far above what a preferences file holds (a flat dictionary of some dozens of values).
constexpr int kMaxDepth = 8;
// Counts visits, not distinct objects: an object referenced twice costs two nodes, and its bytes
// are added twice to the expanded size.
constexpr std::size_t kMaxNodes = 4096;
constexpr std::uint64_t kMaxExpandedBytes = std::uint64_t{8} << 20;

// The high four bits of an object's first byte; the low four hold a size, a count or a simple
// value. Types not listed here are refused.
enum Marker : unsigned {
  kSimple = 0x0,
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAscii = 0x5,
  kUtf16 = 0x6,
  kUid = 0x8,
  kArray = 0xA,
  kDict = 0xD,
};

// `n` may be at most 8, or the leading bytes are shifted out; the bytes 01 02 give 258.
std::uint64_t readBigEndian(const unsigned char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// One object as far as the check needs it.
struct Object {
  unsigned type = 0;
  std::size_t refsAt = 0;    // containers: where the references start
  std::uint64_t count = 0;   // containers: entries (a dictionary has twice as many references)
  std::size_t byteSize = 0;  // the object's bytes in the file
};

class Checker {
 public:
  Checker(const unsigned char* data, std::size_t size) : data(data), size(size) {}

  bool run() {
    // At least 8 + 1 + 32 = 41 bytes, which also keeps the trailer reads below inside the buffer.
    if (size < kHeaderSize + 1 + kTrailerSize) return false;
    if (std::memcmp(data, "bplist00", kHeaderSize) != 0) return false;
    const unsigned char* trailer = data + size - kTrailerSize;
    offsetSize = trailer[6];
    refSize = trailer[7];
    numObjects = readBigEndian(trailer + 8, 8);
    const std::uint64_t top = readBigEndian(trailer + 16, 8);
    const std::uint64_t tableAt = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
    if (numObjects == 0 || top >= numObjects) return false;
    const std::size_t tableRoom = size - kTrailerSize;
    // Leaves at least one byte for objects after the header and one for the table, so the
    // subtraction below cannot wrap.
    if (tableAt <= kHeaderSize || tableAt >= tableRoom) return false;
    objectsEnd = static_cast<std::size_t>(tableAt);
    // Divides instead of multiplying, so a huge count cannot overflow. With 10 bytes of room and
    // 2-byte offsets, at most 5 objects pass. From here on, any index below numObjects has its
    // table entry inside the file.
    if (numObjects > (tableRoom - objectsEnd) / offsetSize) return false;

    Object root;
    if (!object(top, root) || root.type != kDict) return false;
    return walk(top);
  }

 private:
  // Visits the tree spanned from the top object, each reference expanded as libplist will.
  bool walk(std::uint64_t top) {
    struct Pending {
      std::uint64_t index;
      int depth;
    };
    // Nodes are counted as they are queued, so the queue itself stays within the budget.
    std::vector<Pending> stack{{top, 0}};
    std::size_t nodes = 1;
    std::uint64_t bytes = 0;
    while (!stack.empty()) {
      const Pending p = stack.back();
      stack.pop_back();
      Object o;
      if (!object(p.index, o)) return false;
      bytes += o.byteSize;
      if (bytes > kMaxExpandedBytes) return false;
      // Leaves skip the depth test, so one at depth 8 passes while a container there fails. The
      // depth limit also ends reference cycles.
      if (o.type != kArray && o.type != kDict) continue;
      if (p.depth >= kMaxDepth) return false;
      const std::uint64_t refs = o.type == kDict ? 2 * o.count : o.count;
      // `nodes` never exceeds kMaxNodes, so the subtraction cannot wrap. A top dictionary of 100
      // entries has 200 references and brings the count to 201.
      if (refs > kMaxNodes - nodes) return false;
      nodes += static_cast<std::size_t>(refs);
      for (std::uint64_t r = 0; r < refs; ++r) {
        const std::uint64_t child =
            readBigEndian(data + o.refsAt + static_cast<std::size_t>(r) * refSize, refSize);
        // Must come before the child is read or queued, since object() does not check its index.
        if (child >= numObjects) return false;
        // A dictionary stores all its key references first, then the values: with 3 entries,
        // references 0 to 2 are keys and 3 to 5 values.
        if (o.type == kDict && r < o.count) {
          Object key;
          if (!object(child, key) || (key.type != kAscii && key.type != kUtf16)) return false;
        }
        stack.push_back({child, p.depth + 1});
      }
    }
    return true;
  }

  // Reads the object of the given index and checks that it lies wholly before the offset table.
  bool object(std::uint64_t index, Object& o) const {
    const std::uint64_t at64 =
        readBigEndian(data + objectsEnd + static_cast<std::size_t>(index) * offsetSize, offsetSize);
    // Offsets count from the start of the file, and the marker byte must lie between the header
    // and the table.
    if (at64 < kHeaderSize || at64 >= objectsEnd) return false;
    const auto at = static_cast<std::size_t>(at64);
    const unsigned char marker = data[at];
    o.type = marker >> 4;
    const unsigned info = marker & 0xF;
    std::size_t head = 1;
    std::uint64_t payload = 0;
    switch (o.type) {
      case kSimple:
        if (info != 0x8 && info != 0x9) return false;  // false, true
        break;
      case kInteger:
        if (info > 4) return false;
        // The low bits are a power of two: 3 means 8 bytes, and the largest accepted, 4, means 16.
        payload = std::uint64_t{1} << info;
        break;
      case kReal:
        if (info != 2 && info != 3) return false;
        payload = std::uint64_t{1} << info;
        break;
      case kDate:
        if (info != 3) return false;
        payload = 8;
        break;
      case kUid:
        if (info != 0 && info != 1 && info != 3 && info != 7) return false;
        payload = info + 1;
        break;
      case kData:
      case kAscii:
      case kUtf16:
      case kArray:
      case kDict: {
        std::uint64_t count = info;
        // All ones means that the count follows as an integer object. The bytes 5F 10 14 announce
        // 20 ASCII characters: n is 1, count 20 and head 3.
        if (info == 0xF) {
          if (at + 2 > objectsEnd) return false;
          const unsigned char intMarker = data[at + 1];
          if ((intMarker >> 4) != kInteger || (intMarker & 0xF) > 3) return false;
          const std::size_t n = std::size_t{1} << (intMarker & 0xF);
          if (at + 2 + n > objectsEnd) return false;
          count = readBigEndian(data + at + 2, n);
          head = 2 + n;
        }
        if (count > objectsEnd) return false;  // keeps the products below from overflowing
        std::uint64_t unit = 1;
        if (o.type == kUtf16) unit = 2;
        if (o.type == kArray) unit = refSize;
        // Each entry takes a key and a value reference, so 3 entries with 1-byte references take 6
        // bytes.
        if (o.type == kDict) unit = 2 * refSize;
        payload = count * unit;
        o.count = count;
        o.refsAt = at + head;
        break;
      }
      default:
        return false;
    }
    // The marker and any separate count were already found to end by objectsEnd, so this
    // difference cannot go below zero.
    if (payload > objectsEnd - at - head) return false;
    o.byteSize = head + static_cast<std::size_t>(payload);
    const unsigned char* body = data + at + head;
    if (o.type == kAscii) return asciiText(body, static_cast<std::size_t>(payload));
    if (o.type == kUtf16) return utf16Text(body, static_cast<std::size_t>(payload / 2));
    return true;
  }

  // libplist converts strings between UTF-8 and UTF-16 without checking them.
  static bool asciiText(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] == 0 || p[i] >= 0x80) return false;
    return true;
  }

  static bool utf16Text(const unsigned char* p, std::size_t units) {
    for (std::size_t i = 0; i < units; ++i) {
      const auto u = static_cast<unsigned>(readBigEndian(p + 2 * i, 2));
      // A low surrogate here has no high one before it, because a valid pair is consumed whole
      // below.
      if (u == 0 || (u >= 0xDC00 && u <= 0xDFFF)) return false;
      if (u >= 0xD800 && u <= 0xDBFF) {
        if (i + 1 >= units) return false;
        const auto low = static_cast<unsigned>(readBigEndian(p + 2 * (i + 1), 2));
        if (low < 0xDC00 || low > 0xDFFF) return false;
        // Steps over the low half, so D83D DE00 is taken as one pair.
        ++i;
      }
    }
    return true;
  }

  const unsigned char* data;
  std::size_t size;
  std::size_t offsetSize = 0;
  std::size_t refSize = 0;
  std::uint64_t numObjects = 0;
  // Start of the offset table, and the limit that no object may cross.
  std::size_t objectsEnd = 0;
};

}  // namespace

bool isSafePreferencesPlist(const unsigned char* data, std::size_t size) {
  // Refused here because the checker reads through the pointer without testing it.
  if (!data) return false;
  return Checker(data, size).run();
}

}  // namespace qrv::prefs
