// The preset, bank and MIDI-settings images: golden bytes written by hand from the layouts, the
// byte-order decision with the reverse flag, refusals that change nothing, values from outside
// held to 0..1, and the route by which a reader hands values to the effect.
#include "presets/fileimages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effect/qrv.h"
#include "tests/common/storerecords.h"
#include "util/stepped.h"

namespace {

using Bytes = std::vector<unsigned char>;
static_assert(std::endian::native == std::endian::little, "the golden images are little-endian");

constexpr int kParams = 48;
constexpr int kPresets = 61;
constexpr std::size_t kRecord = 216;

int updateDisplays = 0;

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterUpdateDisplay) ++updateDisplays;
  return opcode == audioMasterVersion ? 2400 : 0;
}

// Records how the readers reach the effect: preset selections and assignment parameters.
struct Event {
  char kind;  // 'p' setPresetNo, 'm' setParameter(48..95), plus the panel's: 'n' name field,
              // 'c' current menu entry title, 't' entry title, 's' select entry
  long index;
  float value;
  std::string text;
  bool operator==(const Event&) const = default;
};

class RouteQRV : public QRV {
 public:
  RouteQRV() : QRV(&hostCallback) {}
  void setPresetNo(long n) override {
    if (log) log->push_back({'p', n, 0.f, {}});
    QRV::setPresetNo(n);
  }
  void setParameter(VstInt32 index, float value) override {
    if (log && index >= kParams) log->push_back({'m', index, value, {}});
    QRV::setParameter(index, value);
  }
  std::vector<Event>* log = nullptr;
};

class RecordingPanel : public qrv::PresetPanelHooks {
 public:
  explicit RecordingPanel(std::vector<Event>& log) : log(log) {}
  void showPresetName(const char* name) override { log.push_back({'n', -1, 0.f, name}); }
  void setCurrentEntryTitle(const char* name) override { log.push_back({'c', -1, 0.f, name}); }
  void setEntryTitle(int entry, const char* name) override {
    log.push_back({'t', entry, 0.f, name});
  }
  void selectEntry(int entry) override { log.push_back({'s', entry, 0.f, {}}); }

 private:
  std::vector<Event>& log;
};

float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// The value bytes used throughout, as they lie in the image: 3F ii pp 3E. Read in the
// little-endian order they are 0x3Eppii3F (0.125..0.5), reversed 0x3Fiipp3E (0.5..1): both
// within 0..1, so the byte-order decision shows without any limiting.
void putValueBytes(unsigned char* at, int preset, int i) {
  at[0] = 0x3F;
  at[1] = static_cast<unsigned char>(0x10 + i);
  at[2] = static_cast<unsigned char>(0x10 + preset);
  at[3] = 0x3E;
}
float asStored(int preset, int i) {
  return fromBits(0x3E000000u | static_cast<std::uint32_t>(0x10 + preset) << 16 |
                  static_cast<std::uint32_t>(0x10 + i) << 8 | 0x3Fu);
}
float asReversed(int preset, int i) {
  return fromBits(0x3F000000u | static_cast<std::uint32_t>(0x10 + i) << 16 |
                  static_cast<std::uint32_t>(0x10 + preset) << 8 | 0x3Eu);
}

const unsigned char kIdNative[4] = {'N', '5', 'Q', 'T'};  // 'TQ5N' little-endian
const unsigned char kIdReversed[4] = {'T', 'Q', '5', 'N'};

std::string nameOf(int preset) { return "Image preset " + std::to_string(preset); }

// Images laid down field by field from the layouts.
Bytes presetImage(const unsigned char* id, unsigned char format, const std::string& name,
                  int valuesOf = 7) {
  Bytes b(221, 0);
  std::memcpy(&b[0], id, 4);
  b[4] = format;
  std::memcpy(&b[5], name.data(), std::min<std::size_t>(name.size(), 24));
  for (int i = 0; i < kParams; ++i)
    putValueBytes(&b[29 + 4 * static_cast<std::size_t>(i)], valuesOf, i);
  return b;
}

Bytes bankImage(const unsigned char* id, unsigned char format) {
  Bytes b(13181, 0);
  std::memcpy(&b[0], id, 4);
  b[4] = format;
  for (int p = 0; p < kPresets; ++p) {
    const std::size_t record = 5 + kRecord * static_cast<std::size_t>(p);
    const std::string name = nameOf(p);
    std::memcpy(&b[record], name.data(), name.size());
    for (int i = 0; i < kParams; ++i)
      putValueBytes(&b[record + 24 + 4 * static_cast<std::size_t>(i)], p, i);
  }
  return b;
}

Bytes midiImage(const unsigned char* id, unsigned char format) {
  Bytes b(197, 0);
  std::memcpy(&b[0], id, 4);
  b[4] = format;
  for (int i = 0; i < kParams; ++i) putValueBytes(&b[5 + 4 * static_cast<std::size_t>(i)], 0, i);
  return b;
}

template <typename Image>
Image imageOf(const Bytes& b) {
  Image image{};
  EXPECT_EQ(b.size(), sizeof image.bytes);
  std::memcpy(image.bytes, b.data(), sizeof image.bytes);
  return image;
}

template <typename Image>
Bytes bytesOf(const Image& image) {
  return Bytes(image.bytes, image.bytes + sizeof image.bytes);
}

// Everything a reader may change, for before/after comparisons.
struct State {
  Bytes bank;
  long presetNo = 0;
  std::vector<float> live, assignments;
  std::vector<long> controllerOf, paramOf;
  bool operator==(const State&) const = default;

  static State of(QRV& e) {
    State s;
    s.bank.assign(
        reinterpret_cast<const unsigned char*>(qrv::test::records(e)),
        reinterpret_cast<const unsigned char*>(qrv::test::records(e)) + kPresets * kRecord);
    s.presetNo = e.getPresetNo();
    for (int i = 0; i < kParams; ++i) {
      s.live.push_back(e.getParameter(i));
      s.assignments.push_back(e.getParameter(kParams + i));
      s.controllerOf.push_back(e.getMidiCC(i));
    }
    for (int c = 0; c < 128; ++c) s.paramOf.push_back(e.getMidiParam(c));
    return s;
  }
};

// The parameter model rewrites the delay range and time while it applies a preset (note mode
// ignores the time, a range change rescales it); every other live value is the stored one.
bool livesAsStored(int i) { return i != 30 && i != 31 && i != 35 && i != 36; }

float assignmentOf(int controller) { return (static_cast<float>(controller) + 0.5f) / 129.f; }

// Moves an effect away from its initial state, so that a change or its absence shows.
void disturb(QRV& e) {
  e.setPresetNo(5);
  e.setParameter(qrv::kMainMix, 0.7f);
  e.setParameter(kParams + 2, assignmentOf(9));
  qrv::storePresetName(qrv::test::records(e)[5], "Before");
  qrv::storePresetName(qrv::test::records(e)[0], "Zero before");
  for (int i = 0; i < kParams; ++i) qrv::test::records(e)[0].value[i] = 0.25f;
}

class FileImages : public ::testing::Test {
 protected:
  void SetUp() override { updateDisplays = 0; }
  std::unique_ptr<RouteQRV> effect = std::make_unique<RouteQRV>();
  std::vector<Event> log;
  RecordingPanel panel{log};
};

// ---- writers ----

TEST_F(FileImages, PresetWriterLaysDownTheCurrentRecord) {
  effect->setPresetNo(3);
  qrv::storePresetName(qrv::test::records(*effect)[3], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // cut to 24
  for (int i = 0; i < kParams; ++i) qrv::test::records(*effect)[3].value[i] = asStored(3, i);
  qrv::test::records(*effect)[3].value[9] = 1.5f;  // stored values are written as they are
  qrv::presetfilestruct image{};
  qrv::PresetToBuffer(*effect, &image);

  Bytes expected = {'N', '5', 'Q', 'T', 0x21, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J',
                    'K', 'L', 'M', 'N', 'O',  'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X'};
  for (int i = 0; i < kParams; ++i) {
    const Bytes v = {0x3F, static_cast<unsigned char>(0x10 + i), 0x13, 0x3E};
    expected.insert(expected.end(), v.begin(), v.end());
  }
  const std::size_t at9 = 29 + 4 * 9;  // 1.5f is 0x3FC00000
  expected[at9] = 0x00, expected[at9 + 1] = 0x00, expected[at9 + 2] = 0xC0,
  expected[at9 + 3] = 0x3F;
  EXPECT_EQ(bytesOf(image), expected);
}

TEST_F(FileImages, BankWriterLaysDownAllRecordsInOrder) {
  for (int p = 0; p < kPresets; ++p) {
    qrv::storePresetName(qrv::test::records(*effect)[p], nameOf(p).c_str());
    for (int i = 0; i < kParams; ++i) qrv::test::records(*effect)[p].value[i] = asStored(p, i);
  }
  qrv::bankfilestruct image{};
  qrv::BankToBuffer(*effect, &image);
  EXPECT_EQ(bytesOf(image), bankImage(kIdNative, 0x37));
  // One record spelled out: preset 60 starts at 5 + 216 * 60 = 12965.
  const Bytes record60(image.bytes + 12965, image.bytes + 12965 + 29);
  const Bytes expected60 = {'I', 'm', 'a', 'g', 'e',  ' ',  'p',  'r',  'e', 's',
                            'e', 't', ' ', '6', '0',  0,    0,    0,    0,   0,
                            0,   0,   0,   0,   0x3F, 0x10, 0x4C, 0x3E, 0x3F};
  EXPECT_EQ(record60, expected60);
}

TEST_F(FileImages, MidiWriterLaysDownTheAssignmentValues) {
  effect->setParameter(kParams + 0, 0.5f);  // 0x3F000000
  effect->setParameter(kParams + 47, 1.f);  // 0x3F800000: not assigned
  qrv::midifilestruct image{};
  qrv::MidiToBuffer(*effect, &image);
  const Bytes b = bytesOf(image);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 9), (Bytes{'N', '5', 'Q', 'T', 0x0B, 0, 0, 0, 0x3F}));
  EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0x00, 0x00, 0x80, 0x3F}));
  // Parameter 1 keeps its default controller 22: (22 + 0.5) / 129.
  float v;
  std::memcpy(&v, &b[9], 4);
  EXPECT_EQ(v, 22.5f / 129.f);
}

TEST_F(FileImages, WrittenImagesReadBackAndWriteAgainByteForByte) {
  disturb(*effect);
  for (int i = 0; i < kParams; ++i) effect->setParameter(i, asStored(1, i));
  qrv::presetfilestruct preset{};
  qrv::bankfilestruct bank{};
  qrv::midifilestruct midi{};
  qrv::PresetToBuffer(*effect, &preset);
  qrv::BankToBuffer(*effect, &bank);
  qrv::MidiToBuffer(*effect, &midi);

  RouteQRV other;
  qrv::BufferToBank(other, &bank, false);
  other.setPresetNo(5);
  qrv::BufferToPreset(other, &preset, false);
  qrv::BufferToMidi(other, &midi, false);
  qrv::presetfilestruct preset2{};
  qrv::bankfilestruct bank2{};
  qrv::midifilestruct midi2{};
  qrv::PresetToBuffer(other, &preset2);
  qrv::BankToBuffer(other, &bank2);
  qrv::MidiToBuffer(other, &midi2);
  EXPECT_EQ(bytesOf(preset2), bytesOf(preset));
  EXPECT_EQ(bytesOf(bank2), bytesOf(bank));
  EXPECT_EQ(bytesOf(midi2), bytesOf(midi));
  EXPECT_EQ(State::of(other), State::of(*effect));
}

// ---- the byte-order decision and the reverse flag ----

struct OrderCase {
  const unsigned char* id;
  bool reverse;
  bool expectReversed;  // the floats end up byte-reversed
};

const OrderCase kOrderCases[] = {
    {kIdNative, false, false},
    {kIdNative, true, true},
    {kIdReversed, false, true},
    {kIdReversed, true, false},
};

TEST_F(FileImages, ByteOrderDecisionWithTheReverseFlag) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(std::string(reinterpret_cast<const char*>(c.id), 4) +
                 (c.reverse ? " reversed" : ""));
    auto expect = [&](int preset, int i) {
      return c.expectReversed ? asReversed(preset, i) : asStored(preset, i);
    };

    RouteQRV e;
    e.setPresetNo(4);
    const auto preset = imageOf<qrv::presetfilestruct>(presetImage(c.id, 0x21, "Order", 7));
    qrv::BufferToPreset(e, &preset, c.reverse);
    for (int i = 0; i < kParams; ++i) {
      ASSERT_EQ(bitsOf(qrv::test::records(e)[4].value[i]), bitsOf(expect(7, i))) << "value " << i;
      if (livesAsStored(i)) {
        ASSERT_EQ(bitsOf(e.getParameter(i)), bitsOf(expect(7, i))) << i;
      }
    }
    EXPECT_STREQ(qrv::test::records(e)[4].name, "Order");

    const auto bank = imageOf<qrv::bankfilestruct>(bankImage(c.id, 0x37));
    qrv::BufferToBank(e, &bank, c.reverse);
    for (int p = 0; p < kPresets; ++p)
      for (int i = 0; i < kParams; ++i)
        ASSERT_EQ(bitsOf(qrv::test::records(e)[p].value[i]), bitsOf(expect(p, i))) << p << "/" << i;

    // Assignment values close together take each other's controllers, so the values are
    // checked as the reader hands them to the effect.
    std::vector<Event> events;
    e.log = &events;
    const auto midi = imageOf<qrv::midifilestruct>(midiImage(c.id, 0x0B));
    qrv::BufferToMidi(e, &midi, c.reverse);
    ASSERT_EQ(events.size(), 48u);
    for (int i = 0; i < kParams; ++i)
      ASSERT_EQ(bitsOf(events[static_cast<std::size_t>(i)].value), bitsOf(expect(0, i))) << i;
  }
}

// ---- refusals ----

struct Refusal {
  const char* what;
  Bytes id;
  int formatDelta;  // added to the right format byte
};

const Refusal kRefusals[] = {
    {"zero-filled", {0, 0, 0, 0}, -1000},
    {"foreign unique ID", {'X', 'Y', 'Z', 'W'}, 0},
    {"three bytes of the ID", {'N', '5', 'Q', 'X'}, 0},
    {"ID rotated, not reversed", {'5', 'Q', 'T', 'N'}, 0},
    {"native ID, format + 1", {'N', '5', 'Q', 'T'}, 1},
    {"reversed ID, format - 1", {'T', 'Q', '5', 'N'}, -1},
};

// A refused image's bytes: the layout of the kind with the case's ID and format byte.
Bytes refused(Bytes image, const Refusal& r, unsigned char format) {
  std::memcpy(&image[0], r.id.data(), 4);
  image[4] = r.formatDelta == -1000 ? 0 : static_cast<unsigned char>(format + r.formatDelta);
  if (r.formatDelta == -1000) std::fill(image.begin(), image.end(), 0);
  return image;
}

TEST_F(FileImages, RefusedPresetAndMidiImagesChangeNothing) {
  for (const Refusal& r : kRefusals) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(std::string(r.what) + (reverse ? ", reverse flag" : ""));
      RouteQRV e;
      disturb(e);
      const State before = State::of(e);
      std::vector<Event> events;
      RecordingPanel recorder(events);
      e.log = &events;
      updateDisplays = 0;
      const auto preset =
          imageOf<qrv::presetfilestruct>(refused(presetImage(kIdNative, 0x21, "Refused"), r, 0x21));
      qrv::BufferToPreset(e, &preset, reverse, &recorder);
      const auto midi = imageOf<qrv::midifilestruct>(refused(midiImage(kIdNative, 0x0B), r, 0x0B));
      qrv::BufferToMidi(e, &midi, reverse);
      EXPECT_EQ(State::of(e), before);
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(updateDisplays, 0);
    }
  }
}

TEST_F(FileImages, RefusedBankStillSelectsPresetZeroAndNothingElse) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    RouteQRV e;
    disturb(e);
    State expected = State::of(e);
    std::vector<Event> events;
    RecordingPanel recorder(events);
    e.log = &events;
    const auto bank = imageOf<qrv::bankfilestruct>(refused(bankImage(kIdNative, 0x37), r, 0x37));
    qrv::BufferToBank(e, &bank, false, &recorder);
    // Records, menu and name field stay; preset 0 is current and its stored values are live.
    EXPECT_EQ(events, (std::vector<Event>{{'p', 0, 0.f, {}}}));
    expected.presetNo = 0;
    expected.live.assign(kParams, 0.25f);
    EXPECT_EQ(State::of(e), expected);
  }
}

// ---- accepted images: what changes and by which route ----

TEST_F(FileImages, PresetImageReplacesTheCurrentPresetThroughTheEffect) {
  disturb(*effect);
  const State before = State::of(*effect);
  effect->log = &log;
  updateDisplays = 0;
  const auto image =
      imageOf<qrv::presetfilestruct>(presetImage(kIdNative, 0x21, "ABCDEFGHIJKLMNOPQRSTUVWX", 7));
  qrv::BufferToPreset(*effect, &image, false, &panel);

  EXPECT_EQ(std::memcmp(qrv::test::records(*effect)[5].name, "ABCDEFGHIJKLMNOPQRSTUVWX", 24),
            0);  // no NUL
  for (int i = 0; i < kParams; ++i) {
    EXPECT_EQ(qrv::test::records(*effect)[5].value[i], asStored(7, i));
    if (livesAsStored(i)) {
      EXPECT_EQ(effect->getParameter(i), asStored(7, i)) << i;
    }
  }
  EXPECT_EQ(effect->getPresetNo(), 5);
  // The panel first, then the effect's own selection (which drops and restores the link and
  // recomputes the tempo values); the rename and the selection each refresh the host.
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWX";
  EXPECT_EQ(log,
            (std::vector<Event>{{'n', -1, 0.f, name}, {'c', -1, 0.f, name}, {'p', 5, 0.f, {}}}));
  EXPECT_EQ(updateDisplays, 2);
  // Every other preset and the controller map are untouched.
  State after = State::of(*effect);
  for (std::size_t b = 0; b < after.bank.size(); ++b) {
    if (b / kRecord != 5) {
      ASSERT_EQ(after.bank[b], before.bank[b]) << b;
    }
  }
  EXPECT_EQ(after.assignments, before.assignments);
  EXPECT_EQ(after.controllerOf, before.controllerOf);
}

TEST_F(FileImages, BankImageReplacesAllPresetsAndSelectsPresetZero) {
  disturb(*effect);
  effect->log = &log;
  const auto image = imageOf<qrv::bankfilestruct>(bankImage(kIdNative, 0x37));
  qrv::BufferToBank(*effect, &image, false, &panel);

  std::vector<Event> expected{{'p', 0, 0.f, {}}};
  for (int p = 0; p < kPresets; ++p) {
    EXPECT_EQ(std::string(qrv::test::records(*effect)[p].name), nameOf(p));
    for (int i = 0; i < kParams; ++i)
      ASSERT_EQ(qrv::test::records(*effect)[p].value[i], asStored(p, i));
    expected.push_back({'t', p, 0.f, nameOf(p)});
  }
  expected.push_back({'s', 0, 0.f, {}});
  expected.push_back({'n', -1, 0.f, nameOf(0)});
  expected.push_back({'p', 0, 0.f, {}});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(effect->getPresetNo(), 0);
  for (int i = 0; i < kParams; ++i)
    if (livesAsStored(i)) {
      EXPECT_EQ(effect->getParameter(i), asStored(0, i)) << i;
    }
}

TEST_F(FileImages, MidiImageAssignsThroughTheAssignmentParameters) {
  effect->log = &log;
  Bytes b = midiImage(kIdNative, 0x0B);
  const float values[3] = {assignmentOf(7), 128.5f / 129.f, 0.f};  // controller 7, none, 0
  for (int i = 0; i < 3; ++i) std::memcpy(&b[5 + 4 * static_cast<std::size_t>(i)], &values[i], 4);
  const auto image = imageOf<qrv::midifilestruct>(b);
  qrv::BufferToMidi(*effect, &image, false);

  ASSERT_EQ(log.size(), 48u);
  for (int i = 0; i < kParams; ++i) {
    EXPECT_EQ(log[static_cast<std::size_t>(i)].index, kParams + i);
    EXPECT_EQ(log[static_cast<std::size_t>(i)].value, i < 3 ? values[i] : asStored(0, i));
  }
  EXPECT_EQ(effect->getMidiCC(0), 7);
  EXPECT_EQ(effect->getMidiParam(7), 0);
  EXPECT_EQ(effect->getMidiCC(1), qrv::kNoController);
  EXPECT_EQ(effect->getMidiCC(2), 0);
  EXPECT_EQ(effect->getParameter(kParams + 1), 128.5f / 129.f);
}

TEST_F(FileImages, ShortImageIsReadWithZerosForWhatIsMissing) {
  disturb(*effect);
  Bytes b(221, 0);
  const Bytes head = {'N', '5', 'Q', 'T', 0x21, 'S', 'h', 'o', 'r', 't'};
  std::copy(head.begin(), head.end(), b.begin());
  const auto image = imageOf<qrv::presetfilestruct>(b);
  qrv::BufferToPreset(*effect, &image, false);
  EXPECT_STREQ(qrv::test::records(*effect)[5].name, "Short");
  for (int i = 0; i < kParams; ++i) EXPECT_EQ(effect->getParameter(i), 0.f);
}

// ---- values from outside ----

struct Wild {
  const char* what;
  std::uint32_t bits;
  float expected;
};

const Wild kWild[] = {
    {"NaN", 0x7FC00000u, 0.f},
    {"negative NaN", 0xFFC00000u, 0.f},
    {"signalling NaN", 0x7F800001u, 0.f},
    {"+inf", 0x7F800000u, 1.f},
    {"-inf", 0xFF800000u, 0.f},
    {"1e30", 0x7149F2CAu, 1.f},
    {"-1e30", 0xF149F2CAu, 0.f},
    {"largest float", 0x7F7FFFFFu, 1.f},
    {"just above 1", 0x3F800001u, 1.f},
    {"-0", 0x80000000u, 0.f},
    {"-1e-30", 0x8DA24260u, 0.f},
    {"smallest denormal", 0x00000001u, fromBits(0x00000001u)},
    {"1", 0x3F800000u, 1.f},
    {"0.5", 0x3F000000u, 0.5f},
};

TEST_F(FileImages, ValuesFromOutsideAreHeldWithinZeroToOne) {
  for (const Wild& w : kWild) {
    SCOPED_TRACE(w.what);
    RouteQRV e;
    Bytes p = presetImage(kIdNative, 0x21, "Wild");
    Bytes b = bankImage(kIdNative, 0x37);
    Bytes m = midiImage(kIdNative, 0x0B);
    for (std::size_t i = 0; i < kParams; ++i) {
      std::memcpy(&p[29 + 4 * i], &w.bits, 4);
      std::memcpy(&b[5 + kRecord * 60 + 24 + 4 * i], &w.bits, 4);
      // The first assignment stays an ordinary one: 48 tiny numbers are the 32-bit build's
      // controller numbers, which the reader refuses whole.
      if (i > 0) std::memcpy(&m[5 + 4 * i], &w.bits, 4);
    }
    const auto bank = imageOf<qrv::bankfilestruct>(b);
    qrv::BufferToBank(e, &bank, false);
    const auto preset = imageOf<qrv::presetfilestruct>(p);
    qrv::BufferToPreset(e, &preset, false);
    std::vector<Event> events;
    e.log = &events;
    const auto midi = imageOf<qrv::midifilestruct>(m);
    qrv::BufferToMidi(e, &midi, false);
    ASSERT_EQ(events.size(), 48u);
    for (int i = 0; i < kParams; ++i) {
      ASSERT_EQ(bitsOf(qrv::test::records(e)[0].value[i]), bitsOf(w.expected)) << i;
      ASSERT_EQ(bitsOf(qrv::test::records(e)[60].value[i]), bitsOf(w.expected)) << i;
      if (livesAsStored(i)) {
        ASSERT_EQ(bitsOf(e.getParameter(i)), bitsOf(w.expected)) << i;
      }
      if (i > 0) {
        ASSERT_EQ(bitsOf(events[static_cast<std::size_t>(i)].value), bitsOf(w.expected)) << i;
      }
    }
    EXPECT_EQ(bitsOf(e.getParameter(kParams + 47)), bitsOf(w.expected));
  }
}

// The 32-bit build writes MIDI settings with the same header over 48 controller numbers
// (0 to 127, 999 for none). Read as floats they would all assign controller 0: such an image
// is refused and the map stays; one ordinary assignment value among them makes it ours again.
TEST_F(FileImages, MidiSettingsOfThe32BitBuildAreRefused) {
  for (bool reversedFlag : {false, true}) {
    Bytes m = midiImage(kIdNative, 0x0B);
    for (std::size_t i = 0; i < kParams; ++i) {
      std::int32_t n = i % 3 == 0 ? 999 : static_cast<std::int32_t>(i * 2);
      if (reversedFlag) qrv::mySwapBytes(&n);
      std::memcpy(&m[5 + 4 * i], &n, 4);
    }
    RouteQRV e;
    std::vector<long> before;
    for (int i = 0; i < kParams; ++i) before.push_back(e.getMidiCC(i));
    std::vector<Event> events;
    e.log = &events;
    const auto midi = imageOf<qrv::midifilestruct>(m);
    qrv::BufferToMidi(e, &midi, reversedFlag);
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < kParams; ++i)
      EXPECT_EQ(e.getMidiCC(i), before[static_cast<std::size_t>(i)]);

    float ordinary = (7.f + 0.5f) / 129.f;
    if (reversedFlag) qrv::mySwapBytes(&ordinary);
    std::memcpy(&m[5], &ordinary, 4);
    const auto ours = imageOf<qrv::midifilestruct>(m);
    qrv::BufferToMidi(e, &ours, reversedFlag);
    EXPECT_EQ(events.size(), 48u);
    EXPECT_EQ(e.getMidiCC(0), 7);
  }
}

TEST_F(FileImages, ReversedWildValuesAreHeldToo) {
  // A native image read with the flag set: each float is reversed first, then held.
  Bytes p = presetImage(kIdNative, 0x21, "Reversed");
  const unsigned char nanReversed[4] = {0x7F, 0xC0, 0x00, 0x00};   // reads as NaN reversed
  const unsigned char hugeReversed[4] = {0x7F, 0x7F, 0xFF, 0xFF};  // largest float reversed
  const unsigned char negReversed[4] = {0xBF, 0x80, 0x00, 0x00};   // -1 reversed
  std::memcpy(&p[29], nanReversed, 4);
  std::memcpy(&p[33], hugeReversed, 4);
  std::memcpy(&p[37], negReversed, 4);
  const auto image = imageOf<qrv::presetfilestruct>(p);
  qrv::BufferToPreset(*effect, &image, true);
  EXPECT_EQ(bitsOf(effect->getParameter(0)), 0u);
  EXPECT_EQ(effect->getParameter(1), 1.f);
  EXPECT_EQ(bitsOf(effect->getParameter(2)), 0u);
  EXPECT_EQ(effect->getParameter(3), asReversed(7, 3));
}

}  // namespace
