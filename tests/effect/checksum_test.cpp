// Bit-exact guard of the whole signal path: a table of configurations, each rendered from a
// fixed noise burst followed by silence long enough for the tails, and a checksum of every
// output bit compared with the one recorded before any rework of the engine. Only integer
// arithmetic makes the input, so the numbers are the same on every x86 build (SSE arithmetic).
#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "effect/vectorisa.h"
#include "tests/effect/engine_fixture.h"

namespace {

using Settings = std::vector<std::pair<int, float>>;

constexpr float kOn = 0.75f;
constexpr float kOff = 0.25f;
// Two quarter notes per second, which is the factor the song position advances by in render().
constexpr double kBpm = 120.0;

struct ChecksumCase {
  // The key does double duty: it looks up the recorded checksum and becomes part of the test's
  // name, so it has to be unique and match the table letter for letter.
  std::string key;  // name@rate, or presetN (at 44100 Hz)
  float rate;
  int preset;         // -1: the base settings below plus `settings`
  bool transport;     // host plays at kBpm from bar 1; otherwise no time information
  Settings settings;  // applied after the preset or the base
  Settings later;     // applied at the first block from 50 ms on, inside the noise burst
};
// GoogleTest finds this by argument-dependent lookup and prints the key when a case fails, instead
// of a dump of the object's bytes.
void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << c.key; }

// Two lines with feedback, pan and different times, every section off.
const Settings kBase = {{qrv::kMainMix, 0.5f},   {qrv::kDlyLFb, 0.6f},     {qrv::kDlyRFb, 0.5f},
                        {qrv::kDlyLFbPan, 0.2f}, {qrv::kDlyRFbPan, 0.7f},  {qrv::kDlyLMode, kOff},
                        {qrv::kDlyRMode, kOff},  {qrv::kDlyLRange, 0.5f},  {qrv::kDlyRRange, 0.5f},
                        {qrv::kDlyLTime, 0.25f}, {qrv::kDlyRTime, 0.37f},  {qrv::kFltOn, kOff},
                        {qrv::kDrvOn, kOff},     {qrv::kModOn, kOff},      {qrv::kVcoOn, kOff},
                        {qrv::kRvbOn, kOff},     {qrv::kMainBypass, kOff}, {qrv::kMainOut, 0.55f}};

// Gives a braced list the type Settings, so that it can stand next to the named sets inside
// join().
Settings with(std::initializer_list<std::pair<int, float>> more) { return Settings(more); }

// The three filter sets move mode and type together through 0.1, 0.5 and 0.9, so each differs from
// the other two in both, as well as in cutoff and resonance.
const Settings kFilterIn = {{qrv::kFltOn, kOn},
                            {qrv::kFltMode, 0.1f},
                            {qrv::kFltType, 0.1f},
                            {qrv::kFltCutoff, 0.6f},
                            {qrv::kFltRes, 0.5f}};
const Settings kFilterFb = {{qrv::kFltOn, kOn},
                            {qrv::kFltMode, 0.5f},
                            {qrv::kFltType, 0.5f},
                            {qrv::kFltCutoff, 0.5f},
                            {qrv::kFltRes, 0.8f}};
const Settings kFilterFx = {{qrv::kFltOn, kOn},
                            {qrv::kFltMode, 0.9f},
                            {qrv::kFltType, 0.9f},
                            {qrv::kFltCutoff, 0.4f},
                            {qrv::kFltRes, 0.3f}};
const Settings kClock = {{qrv::kVcoOn, kOn}, {qrv::kVcoManual, 0.7f}};
// The drive-hot case appends a second kDrvGain of 1 after this 0.6; the later entry wins because
// settings are applied in order.
const Settings kDrive = {{qrv::kDrvOn, kOn}, {qrv::kDrvGain, 0.6f}};
// Only the wave differs between calls. The values passed are 0.1, 0.3, 0.5, 0.7 and 0.9, the
// centres of five equal parts of the range, so none lies near a border between two parts. The
// filter and clock amounts are set here, but the sections themselves are switched on by the sets
// this one is joined with.
Settings modulation(float wave) {
  return {{qrv::kModOn, kOn},         {qrv::kModLfoWave, wave}, {qrv::kModLfoRate, 0.6f},
          {qrv::kModLfoOffset, 0.7f}, {qrv::kModSource, 0.3f},  {qrv::kFltMod, 0.85f},
          {qrv::kVcoMod, 0.8f},       {qrv::kModSens, 0.6f},    {qrv::kModEnvSpeed, 0.3f}};
}
const Settings kSpring = {
    {qrv::kRvbOn, kOn}, {qrv::kRvbType, 0.25f}, {qrv::kRvbDamp, 0.4f}, {qrv::kRvbAmt, 0.6f}};
// Unlike the spring set, this one also sets kRvbMode; with the spring that parameter keeps the
// value the effect or an earlier setting gave it.
const Settings kPlate = {{qrv::kRvbOn, kOn},
                         {qrv::kRvbType, 0.75f},
                         {qrv::kRvbDamp, 0.3f},
                         {qrv::kRvbAmt, 0.7f},
                         {qrv::kRvbMode, kOn}};
// The cases that use this set, note and all-spring, both run with the transport on, so the host
// supplies tempo and position. kDlyRNum is not set and keeps the effect's own value.
const Settings kNote = {{qrv::kDlyLMode, kOn},  {qrv::kDlyRMode, kOn}, {qrv::kDlyLNum, 0.3f},
                        {qrv::kDlyLDen, 0.4f},  {qrv::kDlyRDen, 0.3f}, {qrv::kModLfoMode, kOn},
                        {qrv::kModLfoDen, 0.5f}};

// Duplicates are kept on purpose of order: the sets are laid end to end and render() applies them
// one by one, so the last value for an index is the one that counts. In the envelope case
// kModSource is first 0.3 from modulation() and then 1.
Settings join(std::initializer_list<Settings> parts) {
  Settings all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// FNV-1a over the bits of every left and right output sample.
struct Checksum {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // The hash takes the bit pattern, not the value, so even 0 and -0, which compare equal as
  // floats, give different sums. The bytes are taken by shifting, lowest first, which makes the
  // result independent of the byte order in memory. The multiplication wraps modulo 2^64 by the
  // rules of unsigned arithmetic.
  void add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 0x100000001b3ULL;
    }
  }
  std::string hex() const {
    // Sixteen digits and the terminating zero. The padding matters because the table is compared
    // as text and has entries with leading zeros, such as the one for inverted@96000.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
  }
};

// A burst of 0.1 s of noise at about -6 dBFS from a fixed-seed xorshift, then silence.
std::vector<float> burst(std::size_t length, float rate, std::uint32_t seed) {
  // The vector starts as zeros, so whatever the noise loop leaves untouched is the silence. The
  // noise covers a tenth of a second: 4410 samples at 44100 Hz, 9600 at 96000 Hz.
  std::vector<float> v(length, 0.f);
  const auto n = static_cast<std::size_t>(rate / 10.f);
  std::uint32_t s = seed;
  for (std::size_t i = 0; i < n && i < length; ++i) {
    // A xorshift state of zero would stay zero for good, so the seed must not be 0; from any other
    // seed zero is never reached.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The shift leaves a signed 24-bit number, from -8388608 to 8388607, and the factor is 1/2^24,
    // so samples run from -0.5 to just under 0.5. A float holds each of these values exactly, so
    // no rounding enters the input.
    v[i] = static_cast<float>(static_cast<std::int32_t>(s) >> 8) * (1.f / 16777216.f);
  }
  return v;
}

// Recorded from the build before the engine was reworked.
const std::pair<const char*, const char*> kRecorded[] = {
    {"lines@44100", "683a26998710e6b7"},
    {"inverted@44100", "31991ac88ed6621e"},
    {"note@44100", "17c2bae47fd018ea"},
    {"clock@44100", "dc0e012db9a13154"},
    {"filter-in@44100", "1a79f706bbdaf042"},
    {"filter-fb@44100", "cf0d63bd6731bb2c"},
    {"filter-fx@44100", "ffafe6e0f8605cc6"},
    {"drive@44100", "6f7d81c653ee1794"},
    {"mod-sine@44100", "9ccc6edc7f01d0ba"},
    {"spring@44100", "ea7878f291dee554"},
    {"plate-out@44100", "cf12d42f36510c53"},
    {"all-spring@44100", "bc018cc9e86c9099"},
    {"all-plate@44100", "0294a81905c376d2"},
    {"bypass@44100", "1c46f7eeafcff25d"},
    {"lines@48000", "f6cacea607d6b556"},
    {"inverted@48000", "d7373335f72ccb26"},
    {"note@48000", "16a7c389e8095cfe"},
    {"clock@48000", "17b7087effc44ad9"},
    {"filter-in@48000", "909c7024e20b5c74"},
    {"filter-fb@48000", "693fdd2b81899f69"},
    {"filter-fx@48000", "50565121eee3da83"},
    {"drive@48000", "7cfdc80487f4c304"},
    {"mod-sine@48000", "69730798c6ecacd8"},
    {"spring@48000", "f00a0f53426ea4e4"},
    {"plate-out@48000", "29f316fc7d82a18c"},
    {"all-spring@48000", "b2148f0869ca08ed"},
    {"all-plate@48000", "75ab74f44d0e96bf"},
    {"bypass@48000", "c75b9815c982c8ce"},
    {"lines@96000", "b987519d9197ab69"},
    {"inverted@96000", "0017fb623e5ad901"},
    {"note@96000", "48b8152ecbeab1dc"},
    {"clock@96000", "5844862dee21c761"},
    {"filter-in@96000", "a1ad508e120a128b"},
    {"filter-fb@96000", "74901d0263ab15c2"},
    {"filter-fx@96000", "5c3dca893fcc343f"},
    {"drive@96000", "10ce1474d4c3d8b3"},
    {"mod-sine@96000", "ea22e0052e29ebd5"},
    {"spring@96000", "26680d3a7c1cfe22"},
    {"plate-out@96000", "99aebc9efd7b5732"},
    {"all-spring@96000", "cf5a50f1f01d9ffe"},
    {"all-plate@96000", "ee6839a03d395ced"},
    {"bypass@96000", "f2fb99315a5859be"},
    {"mod-square@44100", "aa6bc85a94e37dca"},
    {"mod-triangle@44100", "f0085700afe5b24b"},
    {"mod-saw@44100", "7127e7c616842fbd"},
    {"mod-random@44100", "f01eec9115e834ed"},
    {"mod-random-bars@44100", "9862b964a0d618a8"},
    {"envelope@44100", "bd7b3ca3ef9a4cde"},
    {"drive-hot@44100", "14199f648d6bb906"},
    {"filter-ringing@44100", "4ce295a087ece94a"},
    {"preset0", "3ad5b53944f8ac4f"},
    {"preset1", "aa1c1973c189917b"},
    {"preset2", "5d20b5d0e0762ca5"},
    {"preset3", "1764b4e9bc9bfdf2"},
    {"preset4", "7367705faec20bb6"},
    {"preset5", "eee0baad46d84aac"},
    {"preset6", "b7eeae20dbea38b1"},
    {"preset7", "2c5d81cb1f9a82e9"},
    {"preset8", "3c2fcfee72b2396b"},
    {"preset9", "a505956688b91d24"},
    {"preset10", "07e9c437ac1b8bda"},
    {"preset11", "a8cbd69331b54581"},
    {"preset12", "c8611b7f21265419"},
    {"preset13", "81d188b6aac69560"},
    {"preset14", "08d790bd893e8d81"},
    {"preset15", "740d4e79ff27343b"},
    {"preset16", "b6cc08a2c915a5b0"},
    {"preset17", "c7b79b30fa5857ab"},
    {"preset18", "ac6997d43702abd2"},
    {"preset19", "6bda3ba62947882f"},
    {"preset20", "3efbfcf81760297b"},
    {"preset21", "97c353c575738d1e"},
    {"preset22", "12ca88ce5d236988"},
    {"preset23", "45e9cf4c901e48af"},
    {"preset24", "2c83b1587e26cb0b"},
    {"preset25", "849c003e93ab9aa6"},
    {"preset26", "8ef6fd6da0f2641c"},
    {"preset27", "f51ec2541148d84f"},
    {"preset28", "db4afcbe6d82b33d"},
    {"preset29", "3d20047b6a179ef7"},
    {"preset30", "9bde12b27ab9f854"},
    {"preset31", "a3c7397b6119fdf7"},
    {"preset32", "d477e75965ee65e9"},
    {"preset33", "c2bd12c9c06fe313"},
    {"preset34", "6d38909416c858e8"},
    {"preset35", "af601adb946d16c0"},
    {"preset36", "82ed14c053c22a11"},
    {"preset37", "daa4bcc97b30f5f8"},
    {"preset38", "5c2fe723a086564b"},
    {"preset39", "ee91bcda8f46bbd4"},
    {"preset40", "ae3a138618b8eff7"},
    {"preset41", "8ab0f187d6d549b1"},
    {"preset42", "d3c1fec1ec47f255"},
    {"preset43", "ef878689a7070922"},
    {"preset44", "246fa0fbb785fe68"},
    {"preset45", "ebe0c04316485cde"},
    {"preset46", "5d737d896d6d532b"},
    {"preset47", "0dd947b56398cdb6"},
    {"preset48", "be7e7086d7a4d345"},
    {"preset49", "ea5f81c7bb1b6619"},
    {"preset50", "1746395f7d150df4"},
    {"preset51", "65581df8e1a3abbd"},
    {"preset52", "8032e797ebb5200b"},
    {"preset53", "a3b93b5046b47e69"},
    {"preset54", "86f199a28d9bb51b"},
    {"preset55", "a1a57e9f362d833f"},
    {"preset56", "e6df74767bb1d96b"},
    {"preset57", "32ec23b927fc9774"},
    {"preset58", "959421e98f2e1e85"},
    {"preset59", "12571a98a5641625"},
    {"preset60", "3b55920968c8d387"},
    {"switch-clock-on@44100", "4964abfc218ba78a"},
    {"switch-drive-on@44100", "1d8ed37f1b8064d5"},
    {"switch-reverb-on@44100", "ab3790076e7ccaa8"},
    {"switch-filter-clock-on@44100", "16e55fb45d3c566d"},
    {"switch-all-off@44100", "829f78c6f0cacc5b"},
    {"switch-times@44100", "f45b1a76d27d477d"},
};

// A key without an entry returns text that no checksum can equal, so a newly added case fails, and
// the failure message shows the sum it produced.
std::string recorded(const std::string& key) {
  for (const auto& [k, hex] : kRecorded)
    if (key == k) return hex;
  return "not recorded";
}

// Every case in every instruction set the signal path is compiled for, with the same bits.
using ChecksumRun = std::tuple<ChecksumCase, qrv::VectorIsa>;

class OutputChecksums : public EngineTest, public ::testing::WithParamInterface<ChecksumRun> {
 protected:
  // Renders two seconds in blocks and returns the checksum of the output. The time information is
  // chosen before the effect is made, then come the preset or the base, then the case's own
  // settings, which override either.
  std::string render(const ChecksumCase& c) {
    if (c.transport)
      setTempo(kBpm, 0.0);
    else
      host.setNoTimeInfo();
    make(c.rate);
    if (c.preset >= 0) {
      effect->setPresetNo(c.preset);
    } else {
      for (auto [index, value] : kBase) effect->setParameter(index, value);
    }
    for (auto [index, value] : c.settings) effect->setParameter(index, value);
    // The settings are in place before the effect is resumed, so it restarts with the parameters
    // the case asks for; only those in `later` arrive while it is running.
    effect->suspend();
    effect->resume();

    constexpr int kBlock = 512;
    const auto length = static_cast<std::size_t>(2.f * c.rate);
    // Different seeds give the two channels unrelated noise, so swapped or wrongly mixed channels
    // change the sum.
    std::vector<float> inL = burst(length, c.rate, 0x2545f491u);
    std::vector<float> inR = burst(length, c.rate, 0x9e3779b9u);
    std::vector<float> outL(kBlock), outR(kBlock);
    Checksum sum;
    double ppq = 0.0;
    bool switched = false;
    for (std::size_t pos = 0; pos < length; pos += kBlock) {
      // One fortieth of two seconds is 50 ms. At 44100 Hz that is sample 2205, and the first block
      // starting at or after it begins at 2560, still inside the 4410 samples of noise. The flag
      // makes the change happen once.
      if (!switched && pos >= length / 40) {
        for (auto [index, value] : c.later) effect->setParameter(index, value);
        switched = true;
      }
      // The last block may be short: 88200 samples are 172 blocks of 512 and one of 136.
      const auto n = static_cast<VstInt32>(std::min<std::size_t>(kBlock, length - pos));
      if (c.transport)
        host.setTransport(kBpm, ppq, kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying);
      // The input pointers move through the whole signal, while each block overwrites the same
      // output buffers. Only the first n output samples are therefore hashed, since a short last
      // block leaves older samples behind them.
      float* in[2] = {inL.data() + pos, inR.data() + pos};
      float* out[2] = {outL.data(), outR.data()};
      effect->processReplacing(in, out, n);
      for (VstInt32 i = 0; i < n; ++i) {
        sum.add(outL[static_cast<std::size_t>(i)]);
        sum.add(outR[static_cast<std::size_t>(i)]);
      }
      // The position moves on after the block, so the host reports where each block starts. A full
      // block at 44100 Hz adds 512 / 44100 * 2, about 0.0232 quarter notes.
      ppq += static_cast<double>(n) / static_cast<double>(c.rate) * (kBpm / 60.0);
    }
    return sum.hex();
  }
};

// Builds 117 cases: 14 shapes at three rates, 8 more at one rate, 61 presets and 6 switches made
// while the sound runs. Every key made here needs its line in kRecorded.
std::vector<ChecksumCase> cases() {
  struct Shape {
    const char* name;
    bool transport;
    Settings settings;
  };
  const std::vector<Shape> shapes = {
      {"lines", false, {}},
      {"inverted", false, with({{qrv::kDlyLFbInv, kOn}, {qrv::kDlyRDlyInv, kOn}})},
      {"note", true, kNote},
      {"clock", false, kClock},
      {"filter-in", false, kFilterIn},
      {"filter-fb", false, kFilterFb},
      {"filter-fx", false, kFilterFx},
      {"drive", false, kDrive},
      {"mod-sine", false, join({modulation(0.1f), kFilterFb, kClock})},
      {"spring", false, kSpring},
      {"plate-out", false, kPlate},
      {"all-spring", true, join({kNote, kFilterFb, kClock, kDrive, modulation(0.1f), kSpring})},
      {"all-plate", false, join({kFilterIn, kClock, kDrive, modulation(0.5f), kPlate})},
      {"bypass", false, with({{qrv::kMainBypass, kOn}})},
  };
  // Waves and the other modulation paths at one rate.
  const std::vector<Shape> once = {
      {"mod-square", false, join({modulation(0.3f), kFilterFx})},
      {"mod-triangle", false, join({modulation(0.5f), kFilterIn, kClock})},
      {"mod-saw", false, join({modulation(0.7f), kFilterFb})},
      {"mod-random", false, join({modulation(0.9f), kFilterFb, kClock})},
      {"mod-random-bars", true, join({modulation(0.9f), kFilterFx, kClock})},
      {"envelope", false,
       join({modulation(0.1f), kFilterFb, kClock, with({{qrv::kModSource, 1.f}})})},
      {"drive-hot", false, join({kDrive, with({{qrv::kMainIn, 1.f}, {qrv::kDrvGain, 1.f}})})},
      {"filter-ringing", false,
       join({kFilterFb, with({{qrv::kFltRes, 1.f}, {qrv::kFltCutoff, 1.f}, {qrv::kMainIn, 1.f}})})},
  };
  std::vector<ChecksumCase> all;
  // The rate is cast to int for the key because std::to_string of a float would append decimals,
  // and "44100.000000" would not be found in the table.
  for (float rate : {44100.f, 48000.f, 96000.f})
    for (const auto& s : shapes)
      all.push_back({std::string(s.name) + "@" + std::to_string(static_cast<int>(rate)),
                     rate,
                     -1,
                     s.transport,
                     s.settings,
                     {}});
  for (const auto& s : once)
    all.push_back({std::string(s.name) + "@44100", 44100.f, -1, s.transport, s.settings, {}});
  // Presets run with the transport on, so any tempo-dependent setting in them has a tempo to
  // follow. Their keys carry no rate.
  for (int p = 0; p < 61; ++p)
    all.push_back({"preset" + std::to_string(p), 44100.f, p, true, {}, {}});
  // Stages switched in the middle, where the state a stage keeps while off takes over.
  struct Switch {
    const char* name;
    Settings settings, later;
  };
  // Drive and reverb are not in this list, so in switch-all-off they stay on while the filter,
  // clock and modulation stop.
  const Settings off = {{qrv::kFltOn, kOff}, {qrv::kVcoOn, kOff}, {qrv::kModOn, kOff}};
  // Where the first list is empty, the run starts from the base alone. The filter and clock case
  // first loads all their values and then turns both off, so that only the two switches change
  // midway. The times case moves the left line from 0.25 to 0.1 and the right from 0.37 to 0.45.
  const std::vector<Switch> switches = {
      {"switch-clock-on", {}, kClock},
      {"switch-drive-on", {}, kDrive},
      {"switch-reverb-on", {}, kSpring},
      {"switch-filter-clock-on",
       join(
           {modulation(0.1f), kFilterIn, kClock, with({{qrv::kFltOn, kOff}, {qrv::kVcoOn, kOff}})}),
       with({{qrv::kFltOn, kOn}, {qrv::kVcoOn, kOn}})},
      {"switch-all-off", join({modulation(0.1f), kFilterIn, kClock, kDrive, kPlate}), off},
      {"switch-times", {}, with({{qrv::kDlyLTime, 0.1f}, {qrv::kDlyRTime, 0.45f}})},
  };
  for (const auto& w : switches)
    all.push_back({std::string(w.name) + "@44100", 44100.f, -1, false, w.settings, w.later});
  return all;
}

TEST_P(OutputChecksums, MatchTheRecordedOutput) {
  const auto& [c, isa] = GetParam();
  // The instruction set is a setting outside the fixture, so the previous one is put back for
  // whatever runs next. The comparison is an EXPECT rather than an ASSERT so that a mismatch still
  // reaches that last line.
  const qrv::VectorIsa before = qrv::vectorIsa();
  if (!qrv::useVectorIsa(isa)) GTEST_SKIP() << qrv::vectorIsaName(isa) << " is not supported here";
  EXPECT_EQ(render(c), recorded(c.key));
  qrv::useVectorIsa(before);
}

// GoogleTest accepts only letters, digits and underscores here, so lines@44100 becomes lines_44100
// followed by the name of the instruction set. The cast to unsigned char is needed because
// std::isalnum is undefined for negative values.
std::string runName(const ::testing::TestParamInfo<ChecksumRun>& param) {
  std::string name =
      std::get<0>(param.param).key + "_" + qrv::vectorIsaName(std::get<1>(param.param));
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// Each of the 117 cases is paired with each of the three instruction sets, 351 tests in all, and
// the three runs of a case share one recorded checksum.
INSTANTIATE_TEST_SUITE_P(Table, OutputChecksums,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::Values(qrv::VectorIsa::kSse2,
                                                              qrv::VectorIsa::kAvx2,
                                                              qrv::VectorIsa::kAvx512)),
                         runName);

}  // namespace
