// The host chunk: written layout, round trips in both byte orders, refusals, and chunks that
// carry wild values.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effect/qrv.h"
#include "host/eventlist.h"
#include "tests/common/storerecords.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 13400;
constexpr int kPresets = 61;
constexpr int kParams = 48;
constexpr std::size_t kRecord = 216;
constexpr std::size_t kFirstRecord = 32;
constexpr std::size_t kAssignments = 13208;

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

std::unique_ptr<QRV> makeEffect() { return std::make_unique<QRV>(&hostCallback); }

float assignmentOf(int controller) { return (static_cast<float>(controller) + 0.5f) / 129.f; }

// A chunk image assembled field by field from the layout, independently of the writer.
struct Image {
  std::uint32_t format = 0x01000000;
  std::uint32_t id = static_cast<std::uint32_t>(vstFourCC('T', 'Q', '5', 'N'));
  std::uint32_t count = 61;
  std::uint32_t presetNo = 0;
  std::array<std::uint32_t, 4> reserved{};
  std::array<std::array<char, 24>, kPresets> names{};
  std::array<std::array<float, kParams>, kPresets> values{};
  std::array<float, kParams> assignments{};

  // A recognisable bank: preset p, value i is (p * 48 + i) / 4096, all within 0..1.
  Image() {
    for (int p = 0; p < kPresets; ++p) {
      const std::string name = "Chunk preset " + std::to_string(p);
      std::memcpy(names[p].data(), name.data(), name.size());
      for (int i = 0; i < kParams; ++i) values[p][i] = static_cast<float>(p * kParams + i) / 4096.f;
    }
    for (int i = 0; i < kParams; ++i) assignments[i] = assignmentOf(100 - i);
  }

  // Lays each 32-bit field down in this machine's order or byte-reversed; names stay as bytes.
  Bytes bytes(bool reversed) const {
    Bytes out(kSize, 0);
    auto put = [&](std::size_t at, std::uint32_t w) {
      unsigned char b[4];
      std::memcpy(b, &w, 4);
      for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = reversed ? b[3 - k] : b[k];
    };
    put(0, format);
    put(4, id);
    put(8, count);
    put(12, presetNo);
    for (std::size_t w = 0; w < 4; ++w) put(16 + 4 * w, reserved[w]);
    for (std::size_t p = 0; p < kPresets; ++p) {
      const std::size_t record = kFirstRecord + p * kRecord;
      std::memcpy(&out[record], names[p].data(), 24);
      for (std::size_t i = 0; i < kParams; ++i)
        put(record + 24 + 4 * i, std::bit_cast<std::uint32_t>(values[p][i]));
    }
    for (std::size_t i = 0; i < kParams; ++i)
      put(kAssignments + 4 * i, std::bit_cast<std::uint32_t>(assignments[i]));
    return out;
  }
};

// Everything a chunk load may change, for before/after comparisons.
struct State {
  Bytes bank;
  long presetNo = 0;
  std::vector<float> assignments, live;
  std::vector<long> controllerOf, paramOf;
  float timeL = 0, timeR = 0;

  static State of(QRV& e) {
    State s;
    s.bank.resize(kPresets * kRecord);
    std::memcpy(s.bank.data(), qrv::test::records(e), s.bank.size());
    s.presetNo = e.getPresetNo();
    for (int i = 0; i < kParams; ++i) {
      s.assignments.push_back(e.getParameter(kParams + i));
      s.live.push_back(e.getParameter(i));
      s.controllerOf.push_back(e.getMidiCC(i));
    }
    for (int c = 0; c < 128; ++c) s.paramOf.push_back(e.getMidiParam(c));
    s.timeL = e.getDelayTimeMs(qrv::kLeft);
    s.timeR = e.getDelayTimeMs(qrv::kRight);
    return s;
  }
  bool operator==(const State&) const = default;
};

// Moves an effect away from its initial state so that a load that changes nothing shows.
void disturb(QRV& e) {
  e.setPresetNo(5);
  e.setParameter(qrv::kMainMix, 0.7f);
  e.setParameter(kParams + 2, assignmentOf(9));
  qrv::test::records(e)[40].value[3] = 0.123f;
  qrv::storePresetName(qrv::test::records(e)[41], "Disturbed");
}

Bytes chunkOf(QRV& e) {
  void* data = nullptr;
  const VstInt32 n = e.getChunk(&data, false);
  EXPECT_EQ(n, kSize);
  EXPECT_NE(data, nullptr);
  const auto* p = static_cast<const unsigned char*>(data);
  return Bytes(p, p + n);
}

VstInt32 load(QRV& e, Bytes bytes) {
  return e.setChunk(bytes.data(), static_cast<VstInt32>(bytes.size()), false);
}

std::uint32_t wordAt(const Bytes& b, std::size_t at) {
  std::uint32_t w;
  std::memcpy(&w, &b[at], 4);
  return w;
}

float floatAt(const Bytes& b, std::size_t at) { return std::bit_cast<float>(wordAt(b, at)); }

void expectLoaded(QRV& e, const Image& image) {
  for (int p = 0; p < kPresets; ++p) {
    EXPECT_EQ(std::memcmp(qrv::test::records(e)[p].name, image.names[p].data(), 24), 0) << p;
    for (int i = 0; i < kParams; ++i)
      ASSERT_EQ(qrv::test::records(e)[p].value[i], image.values[p][i]) << p << " " << i;
  }
  for (int i = 0; i < kParams; ++i) EXPECT_EQ(e.getParameter(kParams + i), image.assignments[i]);
}

TEST(ChunkTest, WrittenLayout) {
  auto e = makeEffect();
  e->setPresetNo(7);
  qrv::test::records(*e)[60].value[47] = 0.625f;
  e->setParameter(kParams + 4, assignmentOf(3));
  const Bytes b = chunkOf(*e);

  EXPECT_EQ(wordAt(b, 0), 0x01000000u);
  EXPECT_EQ(wordAt(b, 4), static_cast<std::uint32_t>(vstFourCC('T', 'Q', '5', 'N')));
  if constexpr (std::endian::native == std::endian::little) {
    EXPECT_EQ(std::memcmp(&b[0], "\0\0\0\1", 4), 0);
    EXPECT_EQ(std::memcmp(&b[4], "N5QT", 4), 0);
  }
  EXPECT_EQ(wordAt(b, 8), 61u);
  EXPECT_EQ(wordAt(b, 12), 7u);
  for (std::size_t at = 16; at < 32; ++at) EXPECT_EQ(b[at], 0) << at;
  for (std::size_t p = 0; p < kPresets; ++p) {
    const std::size_t record = kFirstRecord + p * kRecord;
    EXPECT_EQ(std::memcmp(&b[record], qrv::test::records(*e)[p].name, 24), 0) << p;
    for (std::size_t i = 0; i < kParams; ++i)
      ASSERT_EQ(floatAt(b, record + 24 + 4 * i), qrv::test::records(*e)[p].value[i])
          << p << " " << i;
  }
  EXPECT_EQ(floatAt(b, kFirstRecord + 60 * kRecord + 24 + 4 * 47), 0.625f);
  for (std::size_t i = 0; i < kParams; ++i)
    EXPECT_EQ(floatAt(b, kAssignments + 4 * i), e->getParameter(kParams + static_cast<int>(i)));
  EXPECT_EQ(floatAt(b, kAssignments + 4 * 4), assignmentOf(3));
}

TEST(ChunkTest, NullDestinationIsSafe) {
  auto e = makeEffect();
  EXPECT_EQ(e->getChunk(nullptr, false), 0);
}

// A host may ask for the chunk from inside the display update that a chunk load sends.
QRV* askedWhileLoading = nullptr;
int askedImages = 0;

VstIntPtr askingHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterUpdateDisplay && askedWhileLoading) {
    void* data = nullptr;
    if (askedWhileLoading->getChunk(&data, false) == kSize) ++askedImages;
  }
  return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(ChunkTest, AHostMayAskForTheChunkWhileOneLoads) {
  QRV e(&askingHost);
  e.setPresetNo(6);
  const Bytes image = chunkOf(e);
  askedWhileLoading = &e;
  EXPECT_EQ(load(e, image), 0);
  askedWhileLoading = nullptr;
  EXPECT_GT(askedImages, 0);
  EXPECT_EQ(chunkOf(e), image);
}

TEST(ChunkTest, RoundTripRestoresBankPresetAndAssignments) {
  auto source = makeEffect();
  qrv::test::records(*source)[9].value[qrv::kMainMix] = 0.8125f;
  qrv::test::records(*source)[9].value[qrv::kDlyLFb] = 0.375f;
  qrv::storePresetName(qrv::test::records(*source)[33], "A name of exactly 24 chr");
  qrv::test::records(*source)[12].value[0] = 0.0625f;
  source->setPresetNo(9);
  source->setParameter(kParams + 15, assignmentOf(7));    // "Flt Cutoff" on controller 7
  source->setParameter(kParams + 20, assignmentOf(128));  // unassigned
  const Bytes b = chunkOf(*source);

  auto target = makeEffect();
  ASSERT_EQ(load(*target, b), 0);
  EXPECT_EQ(State::of(*target), State::of(*source));
  EXPECT_EQ(target->getPresetNo(), 9);
  EXPECT_EQ(target->getParameter(qrv::kMainMix), 0.8125f);
  EXPECT_EQ(target->getMidiCC(15), 7);
  EXPECT_EQ(target->getMidiCC(20), qrv::kNoController);
}

// The host may hand back the very pointer getChunk gave it.
TEST(ChunkTest, LoadsItsOwnBuffer) {
  auto e = makeEffect();
  e->setPresetNo(4);
  const State before = State::of(*e);
  void* data = nullptr;
  const VstInt32 n = e->getChunk(&data, false);
  e->setPresetNo(0);
  EXPECT_EQ(e->setChunk(data, n, false), 0);
  EXPECT_EQ(State::of(*e), before);
}

// The host may still read an image while it asks for the next: a later getChunk never
// rewrites the image an earlier one handed out, and an unchanged state hands out the same.
TEST(ChunkTest, ALaterImageNeverRewritesTheOneHandedOut) {
  auto e = makeEffect();
  void* first = nullptr;
  ASSERT_EQ(e->getChunk(&first, false), kSize);
  const Bytes firstBytes(static_cast<unsigned char*>(first),
                         static_cast<unsigned char*>(first) + kSize);
  void* same = nullptr;
  e->getChunk(&same, false);
  EXPECT_EQ(same, first);

  e->setParameter(qrv::kMainMix, 0.875f);
  void* second = nullptr;
  e->getChunk(&second, false);
  EXPECT_EQ(Bytes(static_cast<unsigned char*>(first), static_cast<unsigned char*>(first) + kSize),
            firstBytes);
  EXPECT_EQ(floatAt(Bytes(static_cast<unsigned char*>(second),
                          static_cast<unsigned char*>(second) + kSize),
                    kFirstRecord + 24 + 4 * qrv::kMainMix),
            0.875f);
  // Loading either image back reads a copy: the other stays as handed out.
  const Bytes secondBytes(static_cast<unsigned char*>(second),
                          static_cast<unsigned char*>(second) + kSize);
  EXPECT_EQ(e->setChunk(first, kSize, false), 0);
  EXPECT_EQ(Bytes(static_cast<unsigned char*>(second), static_cast<unsigned char*>(second) + kSize),
            secondBytes);
}

// Two host threads asking at once each get a whole image of the state.
TEST(ChunkTest, ImagesAskedForAtOnceAreWhole) {
  auto e = makeEffect();
  e->setPresetNo(7);
  const Bytes expected = chunkOf(*e);
  std::atomic<int> wrong{0};
  auto ask = [&] {
    for (int k = 0; k < 300; ++k) {
      void* data = nullptr;
      e->getChunk(&data, false);
      if (std::memcmp(data, expected.data(), kSize) != 0) ++wrong;
    }
  };
  std::thread a(ask), b(ask);
  a.join();
  b.join();
  EXPECT_EQ(wrong, 0);
}

TEST(ChunkTest, BothByteOrdersLoadTheSameBank) {
  Image image;
  image.presetNo = 17;
  image.reserved = {1, 0xFFFFFFFF, 0x12345678, 7};  // accepted whatever they hold
  image.values[17][qrv::kMainOut] = 0.75f;

  auto native = makeEffect();
  auto reversed = makeEffect();
  ASSERT_EQ(load(*native, image.bytes(false)), 0);
  ASSERT_EQ(load(*reversed, image.bytes(true)), 0);
  expectLoaded(*native, image);
  expectLoaded(*reversed, image);
  EXPECT_EQ(State::of(*reversed), State::of(*native));
  EXPECT_EQ(reversed->getPresetNo(), 17);
  EXPECT_EQ(reversed->getParameter(qrv::kMainOut), 0.75f);
  EXPECT_EQ(reversed->getMidiCC(0), 100);
  EXPECT_EQ(reversed->getMidiCC(47), 53);
}

// The chunk buffer is reused: what a loaded chunk left in the reserved words is not written out.
TEST(ChunkTest, ReservedWordsAreWrittenAsZeroAfterAnyLoad) {
  Image image;
  image.reserved = {0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC, 0xDDDDDDDD};
  auto e = makeEffect();
  ASSERT_EQ(load(*e, image.bytes(false)), 0);
  const Bytes b = chunkOf(*e);
  for (std::size_t at = 16; at < 32; ++at) EXPECT_EQ(b[at], 0) << at;
}

struct Refusal {
  const char* what;
  bool reversed;
  void (*spoil)(Image&);
  int size;
  bool nullData;
  VstInt32 result;
};

TEST(ChunkTest, RefusalsLeaveTheStateAlone) {
  const Refusal cases[] = {
      {"missing data", false, nullptr, kSize, true, -1},
      {"one byte short", false, nullptr, kSize - 1, false, -1},
      {"one byte long", false, nullptr, kSize + 1, false, -1},
      {"empty", false, nullptr, 0, false, -1},
      {"negative size", false, nullptr, -1, false, -1},
      {"foreign id", false,
       [](Image& i) { i.id = static_cast<std::uint32_t>(vstFourCC('T', 'Q', '5', 'M')); }, kSize,
       false, -1},
      {"foreign id, reversed", true, [](Image& i) { i.id = 0x12345678; }, kSize, false, -1},
      {"format word", false, [](Image& i) { i.format = 0x02000000; }, kSize, false, 0},
      {"format word, reversed", true, [](Image& i) { i.format = 1; }, kSize, false, 0},
      {"count 60", false, [](Image& i) { i.count = 60; }, kSize, false, -1},
      {"count 60, reversed", true, [](Image& i) { i.count = 60; }, kSize, false, -1},
      {"count 62", false, [](Image& i) { i.count = 62; }, kSize, false, -1},
  };
  for (const Refusal& c : cases) {
    auto e = makeEffect();
    disturb(*e);
    const State before = State::of(*e);
    Image image;
    image.presetNo = 3;
    if (c.spoil) c.spoil(image);
    Bytes b = image.bytes(c.reversed);
    b.resize(static_cast<std::size_t>(c.size > 0 ? c.size : 0) + 1);  // room to read past size
    const VstInt32 result = e->setChunk(c.nullData ? nullptr : b.data(), c.size, false);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(State::of(*e), before) << c.what;
  }
}

// A stored number outside 0..60 replaces bank and assignments but selects nothing.
TEST(ChunkTest, PresetNumberOutsideTheStoreSelectsNothing) {
  for (const std::uint32_t number : {61u, 0xFFFFFFFFu, 0x80000000u, 1000u}) {
    for (const bool reversed : {false, true}) {
      auto e = makeEffect();
      disturb(*e);
      const State before = State::of(*e);
      Image image;
      image.presetNo = number;
      ASSERT_EQ(load(*e, image.bytes(reversed)), 0) << number;
      expectLoaded(*e, image);
      const State after = State::of(*e);
      EXPECT_EQ(after.presetNo, before.presetNo) << number;
      EXPECT_EQ(after.live, before.live) << number;
      EXPECT_EQ(after.timeL, before.timeL) << number;
    }
  }
}

// Loaded assignments drive the controller map, not only the saved values.
TEST(ChunkTest, RestoredAssignmentsRouteControlChanges) {
  Image image;
  image.presetNo = 0;
  for (float& a : image.assignments) a = assignmentOf(128);
  image.assignments[qrv::kFltCutoff] = assignmentOf(7);
  image.assignments[qrv::kDlyLFb] = assignmentOf(20);  // the default controller of "Main In"
  auto e = makeEffect();
  ASSERT_EQ(load(*e, image.bytes(false)), 0);

  auto send = [&](int controller, int value) {
    qrv::host::EventList events{
        {{0, 0xB0, static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(value)}}};
    e->processEvents(events.get());
  };
  const float mainIn = e->getParameter(qrv::kMainIn);
  send(7, 127);
  send(20, 0);
  send(22, 0);  // the default controller of "Main Out", now free
  EXPECT_EQ(e->getParameter(qrv::kFltCutoff), 1.f);
  EXPECT_EQ(e->getParameter(qrv::kDlyLFb), 0.f);
  EXPECT_EQ(e->getParameter(qrv::kMainIn), mainIn);
  EXPECT_EQ(e->getParameter(qrv::kMainOut), image.values[0][qrv::kMainOut]);
  EXPECT_EQ(e->getMidiCC(qrv::kMainIn), qrv::kNoController);
  EXPECT_EQ(e->getMidiParam(7), qrv::kFltCutoff);
}

// One controller named for two parameters stays with the later one.
TEST(ChunkTest, ControllerNamedTwiceGoesToTheLaterParameter) {
  Image image;
  image.assignments[3] = assignmentOf(7);
  image.assignments[10] = assignmentOf(7);
  auto e = makeEffect();
  ASSERT_EQ(load(*e, image.bytes(false)), 0);
  EXPECT_EQ(e->getMidiCC(10), 7);
  EXPECT_EQ(e->getMidiCC(3), qrv::kNoController);
  EXPECT_EQ(e->getMidiParam(7), 10);
}

float inf() { return std::numeric_limits<float>::infinity(); }
float nan() { return std::numeric_limits<float>::quiet_NaN(); }

// A chunk gives back every finite value exactly as it was taken, however far outside 0..1;
// only what is not a number is made one: NaN and -inf become 0, +inf becomes 1.
TEST(ChunkTest, FiniteValuesComeBackExactlyAndNonNumbersAsNumbers) {
  struct Case {
    float given, stored;
  };
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float largest = std::numeric_limits<float>::max();
  const Case cases[] = {
      {nan(), 0.f},
      {-nan(), 0.f},
      {std::bit_cast<float>(0x7FA00001u), 0.f},  // signalling NaN with a payload
      {inf(), 1.f},
      {-inf(), 0.f},
      {1e30f, 1e30f},
      {-5.f, -5.f},
      {1.5f, 1.5f},
      {std::nextafter(1.f, 2.f), std::nextafter(1.f, 2.f)},
      {-0.f, -0.f},
      {denormal, denormal},
      {-largest, -largest},
      {largest, largest},
      {0.3f, 0.3f},
      {1.f, 1.f},
  };
  constexpr int kCases = static_cast<int>(std::size(cases));
  Image image;
  image.presetNo = 2;
  // Every parameter of presets 2 and 50 gets each value in turn, so the applied preset meets
  // every case in every parameter slot it could break.
  for (int i = 0; i < kParams; ++i) {
    image.values[2][i] = cases[i % kCases].given;
    image.values[50][i] = cases[(i + 5) % kCases].given;
    image.assignments[i] = cases[(i + 3) % kCases].given;
  }
  for (bool reversed : {false, true}) {
    auto e = makeEffect();
    ASSERT_EQ(load(*e, image.bytes(reversed)), 0);
    for (int i = 0; i < kParams; ++i) {
      const float v2 = qrv::test::records(*e)[2].value[i];
      EXPECT_EQ(std::bit_cast<std::uint32_t>(v2),
                std::bit_cast<std::uint32_t>(cases[i % kCases].stored))
          << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(qrv::test::records(*e)[50].value[i]),
                std::bit_cast<std::uint32_t>(cases[(i + 5) % kCases].stored))
          << i;
      // Values that land on one controller leave it to the last of them; the others read as
      // not assigned.
      const float a = e->getParameter(kParams + i);
      const float given = cases[(i + 3) % kCases].stored;
      EXPECT_TRUE(std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(given) ||
                  a == assignmentOf(128))
          << i << " " << a;
    }
    // Saved again, the chunk holds what it was given (non-numbers as numbers).
    const Bytes again = chunkOf(*e);
    for (int i = 0; i < kParams; ++i)
      EXPECT_EQ(wordAt(again, kFirstRecord + 2 * kRecord + 24 + 4 * static_cast<std::size_t>(i)),
                std::bit_cast<std::uint32_t>(cases[i % kCases].stored))
          << i;
    for (int c = 0; c < 2; ++c) EXPECT_TRUE(std::isfinite(e->getDelayTimeMs(c)));
  }
}

// Assignment values of any bit pattern leave a consistent controller map.
TEST(ChunkTest, AssignmentsOfAnyBitsKeepTheMapConsistent) {
  const std::uint32_t patterns[] = {0x00000000, 0x80000000, 0x7FC00000, 0xFFFFFFFF, 0x7F800000,
                                    0xFF800000, 0x3F800000, 0x3F800001, 0x3F7FFFFF, 0xBF800000,
                                    0x4F000000, 0x00000001, 0x3C000000, 0x3E800000, 0x3F000000,
                                    0x3F400000, 0x7F7FFFFF, 0xDEADBEEF};
  Image image;
  for (int i = 0; i < kParams; ++i)
    image.assignments[i] = std::bit_cast<float>(patterns[i % std::size(patterns)]);
  auto e = makeEffect();
  ASSERT_EQ(load(*e, image.bytes(false)), 0);
  for (int i = 0; i < kParams; ++i) {
    EXPECT_TRUE(std::isfinite(e->getParameter(kParams + i))) << i;
    const long c = e->getMidiCC(i);
    EXPECT_TRUE((c >= 0 && c < 128) || c == qrv::kNoController) << i << " " << c;
  }
  for (int c = 0; c < 128; ++c) {
    const long p = e->getMidiParam(c);
    if (p == qrv::kNoController) continue;
    ASSERT_TRUE(p >= 0 && p < kParams) << c;
    EXPECT_EQ(e->getMidiCC(static_cast<int>(p)), c);
  }
  // 0x3F7FFFFF, just below 1, is the "not assigned" step; 0x3F800000 (1.0) is too.
  EXPECT_EQ(e->getMidiCC(6), qrv::kNoController);
  EXPECT_EQ(e->getMidiCC(8), qrv::kNoController);
}

}  // namespace
