// The built plug-in, loaded from its .so the way a host loads it.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/harness.h"
#include "platform/prefs/preferences.h"
#include "tests/common/temphome.h"

namespace {

namespace fs = std::filesystem;

// Which plug-in this build loads; the two answer differently where their engines and stores
// differ.
constexpr bool kI386 = QRV_PLUGIN_I386;

// The 32-bit plug-in writes its defaults into the preferences when it starts: every instance
// here, and every qrvhost run, gets a folder of this program's own.
const qrv::test::TempHome programHome("qrv-plugin-tests");
using qrv::host::Plugin;
using qrv::host::TestHost;

std::vector<float> readMono(const fs::path& path, int channel, int* channels = nullptr) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return {};
  std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  if (channels) *channels = info.channels;
  std::vector<float> out;
  for (sf_count_t i = 0; i < info.frames; ++i)
    out.push_back(frames[static_cast<std::size_t>(i * info.channels + channel)]);
  return out;
}

void writeStereo(const fs::path& path, const std::vector<float>& l, const std::vector<float>& r) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> frames;
  for (std::size_t i = 0; i < l.size(); ++i) {
    frames.push_back(l[i]);
    frames.push_back(r[i]);
  }
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(l.size()));
  sf_close(f);
}

int runHost(const std::string& arguments) {
  const std::string command = std::string(QRVHOST_PATH) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PluginFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qrv-plugin-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST(PluginLoad, PresentsItselfAsTheHostExpects) {
  TestHost host;
  std::string error;
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host, &error);
  ASSERT_TRUE(plugin) << error;
  plugin->open();
  EXPECT_EQ(plugin->numParams(), 96);
  EXPECT_EQ(plugin->numPrograms(), 1);
  EXPECT_EQ(plugin->numInputs(), 2);
  EXPECT_EQ(plugin->numOutputs(), 2);
  EXPECT_EQ(plugin->uniqueID(), vstFourCC('T', 'Q', '5', 'N'));
  EXPECT_TRUE(plugin->flags() & effFlagsCanReplacing);
  EXPECT_EQ((plugin->flags() & effFlagsProgramChunks) != 0, !kI386);
  EXPECT_EQ(plugin->dispatch(effGetVstVersion), 2400);
  EXPECT_EQ(plugin->parameterName(0), "Main In");
  EXPECT_EQ(plugin->parameterName(95), "CC# Mod Sens");
  EXPECT_EQ(plugin->programNameIndexed(60).value_or(""), "Piano Case");
  EXPECT_EQ(plugin->programNameIndexed(0).value_or(""), kI386 ? "*Init" : "Default");
  EXPECT_FALSE(plugin->programNameIndexed(61));
  EXPECT_EQ(plugin->effect()->resvd1, 0);
  EXPECT_EQ(plugin->effect()->resvd2, 0);
  EXPECT_NE(plugin->effect()->process, plugin->effect()->processReplacing);
}

// Requests for a text the plug-in has none of answer 0 and leave the host's buffer as it was;
// the neighbours that have one write it.
TEST(PluginLoad, TextsItHasNoneOfLeaveTheHostsBuffer) {
  struct Case {
    const char* what;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    bool writes;
    VstIntPtr answer;
  };
  const Case cases[] = {
      {"program name 60", effGetProgramNameIndexed, 60, 0, true, 1},
      {"program name 61", effGetProgramNameIndexed, 61, 0, false, 0},
      {"program name -1", effGetProgramNameIndexed, -1, 0, false, 0},
      {"program name 100000", effGetProgramNameIndexed, 100000, 0, false, 0},
      {"value text 47", effGetParamDisplay, 47, 0, true, 0},
      {"value text 48", effGetParamDisplay, 48, 0, false, 0},
      {"value text 95", effGetParamDisplay, 95, 0, false, 0},
      {"value text 96", effGetParamDisplay, 96, 0, false, 0},
      {"name 95", effGetParamName, 95, 0, true, 0},
      {"name 96", effGetParamName, 96, 0, false, 0},
      {"name -1", effGetParamName, -1, 0, false, 0},
  };
  TestHost host;
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
  ASSERT_TRUE(plugin);
  plugin->open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> buffer(256, '#');
    EXPECT_EQ(plugin->dispatch(c.opcode, c.index, c.value, buffer.data()), c.answer);
    const bool untouched =
        std::all_of(buffer.begin(), buffer.end(), [](char b) { return b == '#'; });
    EXPECT_EQ(untouched, !c.writes);
  }
}

TEST(PluginLoad, HostWithoutVersionGetsNoInstance) {
  TestHost host;
  host.setVersion(0);
  std::string error;
  EXPECT_FALSE(Plugin::fromLibrary(QRV_PLUGIN_PATH, host, &error));
}

// The accumulating entry adds what the replacing one writes; in place gives the same.
TEST(PluginLoad, AccumulatingAndInPlaceProcessingAgree) {
  auto render = [](int mode) {
    TestHost host;
    auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
    plugin->open();
    plugin->setSampleRate(44100);
    plugin->setBlockSize(256);
    plugin->setParameter(3, 0.7f);
    plugin->setParameter(35, 0.001f);
    plugin->resume();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(-1, 1);
    std::vector<float> l(256), r(256), outL(256, 0.25f), outR(256, 0.25f), all;
    for (int block = 0; block < 40; ++block) {
      for (int i = 0; i < 256; ++i) l[i] = d(rng), r[i] = d(rng);
      float* in[2] = {l.data(), r.data()};
      float* out[2] = {outL.data(), outR.data()};
      if (mode == 0) {
        plugin->processReplacing(in, out, 256);
      } else if (mode == 1) {
        std::fill(outL.begin(), outL.end(), 0.25f);
        std::fill(outR.begin(), outR.end(), 0.25f);
        plugin->process(in, out, 256);
        for (int i = 0; i < 256; ++i) outL[i] -= 0.25f, outR[i] -= 0.25f;
      } else {
        plugin->processReplacing(in, in, 256);
        outL = l, outR = r;
      }
      all.insert(all.end(), outL.begin(), outL.end());
      all.insert(all.end(), outR.begin(), outR.end());
    }
    return all;
  };
  const auto replacing = render(0);
  const auto accumulated = render(1);
  ASSERT_EQ(replacing.size(), accumulated.size());
  for (std::size_t i = 0; i < replacing.size(); ++i)
    ASSERT_NEAR(accumulated[i], replacing[i], 1e-6f) << i;
  EXPECT_EQ(render(2), replacing);
}

// qrvhost renders a file: an impulse with both lines at 1000 ms, clock off, comes out exactly
// 44100 samples later. (Sample 0 also carries some dry signal: the mix glides from the
// preset's 0.5 to 1 because resume, unlike suspend, keeps the smoothed values.)
TEST_F(PluginFile, RendersAnImpulseOneSecondLater) {
  std::vector<float> l(50000, 0.f), r(50000, 0.f);
  l[0] = r[0] = 1.f;
  writeStereo(dir / "in.wav", l, r);
  const std::string args = "render " + std::string(QRV_PLUGIN_PATH) + " " +
                           (dir / "in.wav").string() + " " + (dir / "out.wav").string() +
                           " --param 'Vco On=0' --param 'Main Mix=1' --param 'DlyL Range=0.5'"
                           " --param 'DlyR Range=0.5' --param 'DlyL Time=1' --param 'DlyR Time=1'";
  ASSERT_EQ(runHost(args), 0) << args;
  for (int c = 0; c < 2; ++c) {
    const auto out = readMono(dir / "out.wav", c);
    ASSERT_GE(out.size(), 44101u);
    // The 32-bit plug-in starts with its initial delay times of 0 ms (no preset is applied when
    // it is built), so the change to 1000 ms fades out a 0 ms tap over the first samples.
    std::size_t first = kI386 ? 16 : 1;
    while (first < out.size() && out[first] == 0.f) ++first;
    EXPECT_EQ(first, 44100u) << c;
  }
}

TEST_F(PluginFile, BypassRendersTheInputBitForBit) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-1, 1);
  std::vector<float> l(20000), r(20000);
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = d(rng), r[i] = d(rng);
  writeStereo(dir / "in.wav", l, r);
  ASSERT_EQ(runHost("render " + std::string(QRV_PLUGIN_PATH) + " " + (dir / "in.wav").string() +
                    " " + (dir / "out.wav").string() +
                    " --param 'Main Bypass=1' --param 'Main Out=1' --block-size 300"),
            0);
  EXPECT_EQ(readMono(dir / "out.wav", 0), l);
  EXPECT_EQ(readMono(dir / "out.wav", 1), r);
}

struct DeprecatedCase {
  VstInt32 opcode;
  const char* name;
};

// The requests the 2.4 interface deprecated: the 32-bit plug-in answers them the older way.
TEST(PluginLoad, DeprecatedRequestsAnswerAsThePluginSays) {
  TestHost host;
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
  ASSERT_TRUE(plugin);
  plugin->open();
  for (DeprecatedCase c : {DeprecatedCase{effGetNumProgramCategories, "program categories"},
                           DeprecatedCase{effConnectInput, "input connected"},
                           DeprecatedCase{effConnectOutput, "output connected"},
                           DeprecatedCase{effKeysRequired, "keys required"}})
    EXPECT_EQ(plugin->dispatch(c.opcode, 0, 1), kI386 ? 1 : 0) << c.name;
  EXPECT_EQ(plugin->dispatch(effCopyProgram, 1), 0);
  // The combined call sets block size and rate: the 1000 ms delay then spans 48000 samples.
  EXPECT_EQ(plugin->dispatch(effSetBlockSizeAndSampleRate, 0, 256, nullptr, 48000.f),
            kI386 ? 1 : 0);
  for (auto [index, value] : {std::pair{0, 0.5f},
                              {1, 0.5f},
                              {2, 1.f},
                              {45, 0.f},
                              {30, 0.5f},
                              {31, 0.5f},
                              {35, 1.f},
                              {36, 1.f}})
    plugin->setParameter(index, value);
  plugin->resume();
  std::vector<float> in(256, 0.f), outL(256), outR(256);
  in[0] = 1.f;
  long echo = -1;
  for (long at = 0; at < 60000 && echo < 0; at += 256) {
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    plugin->processReplacing(inputs, outputs, 256);
    for (long i = at == 0 ? 1 : 0; i < 256 && echo < 0; ++i)
      if (outL[static_cast<std::size_t>(i)] != 0.f) echo = at + i;
    in[0] = 0.f;
  }
  EXPECT_EQ(echo, kI386 ? 48000 : 44100);
}

// Parameter 53 is the controller of parameter 5: the 32-bit plug-in computes it from the map
// (1.0 for none), the 64-bit one keeps what was set.
TEST(PluginLoad, AssignmentParametersReadAsThePluginSays) {
  qrv::test::TempHome home("qrv-plugin-prefs");
  TestHost host;
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
  ASSERT_TRUE(plugin);
  plugin->open();
  EXPECT_FLOAT_EQ(plugin->getParameter(53), 25.5f / 129.f);
  plugin->setParameter(53, 0.9961f);
  EXPECT_EQ(plugin->getParameter(53), kI386 ? 1.f : 0.9961f);
  plugin->setParameter(53, 20.5f / 129.f);
  EXPECT_FLOAT_EQ(plugin->getParameter(53), 20.5f / 129.f);
  EXPECT_FLOAT_EQ(plugin->getParameter(48), kI386 ? 1.f : 128.5f / 129.f);  // 20 moved on
}

std::string paramKey(int i) {
  char key[16];
  std::snprintf(key, sizeof key, "param%03d", i);
  return key;
}

// The 32-bit plug-in keeps its default controller map in 48 integer keys: a first start
// writes all of them, and a key holding 200 or a string leaves its parameter without a
// controller. The 64-bit plug-in neither reads nor writes them.
TEST(PluginLoad, ParamKeysAsThePluginSays) {
  qrv::test::TempHome home("qrv-plugin-prefs");
  constexpr char kId[] = "org.example.qrv27";
  {
    TestHost host;
    auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
    ASSERT_TRUE(plugin);
    plugin->open();
  }
  {
    qrv::prefs::Preferences prefs(kId);
    int written = 0;
    for (int i = 0; i < 48; ++i) written += prefs.copyInteger(paramKey(i)).has_value();
    EXPECT_EQ(written, kI386 ? 48 : 0);
    EXPECT_EQ(prefs.copyInteger(paramKey(0)).value_or(-1), kI386 ? 20 : -1);
    EXPECT_EQ(prefs.copyInteger(paramKey(47)).value_or(-1), kI386 ? 106 : -1);
    for (int i = 0; i < 48; ++i) prefs.setInteger(paramKey(i), 60 + i % 8);
    prefs.setInteger(paramKey(9), 200);
    prefs.setString(paramKey(10), "31");
    prefs.setInteger(paramKey(11), 7);
    ASSERT_TRUE(prefs.synchronize());
  }
  TestHost host;
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
  ASSERT_TRUE(plugin);
  plugin->open();
  EXPECT_FLOAT_EQ(plugin->getParameter(48 + 9), kI386 ? 1.f : 29.5f / 129.f);
  EXPECT_FLOAT_EQ(plugin->getParameter(48 + 10), kI386 ? 1.f : 30.5f / 129.f);
  EXPECT_FLOAT_EQ(plugin->getParameter(48 + 11), kI386 ? 7.5f / 129.f : 31.5f / 129.f);
}

struct HostProduct {
  const char* product;
  const char* timeShown;  // of the left delay, a quarter note, after resume at 150 BPM
};

class ResumeTempo : public ::testing::TestWithParam<HostProduct> {};

// The tempo is read on resume, except by the 32-bit plug-in from the AU wrapper host.
TEST_P(ResumeTempo, FollowsTheHostUnlessItIsTheAUWrapper) {
  TestHost host;
  host.setProductString(GetParam().product);
  host.setNoTimeInfo();
  auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
  ASSERT_TRUE(plugin);
  plugin->open();
  plugin->setParameter(24, 0.75f);                        // DlyL Mode: note
  plugin->setParameter(26, 0.1f);                         // DlyL Num: 1
  plugin->setParameter(28, 0.269231f);                    // DlyL Den: 4
  EXPECT_EQ(plugin->parameterDisplay(35), "500.000000");  // 120 BPM
  host.setTransport(150.0, 0.0, kVstTempoValid);
  plugin->resume();
  EXPECT_EQ(plugin->parameterDisplay(35), GetParam().timeShown);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ResumeTempo,
                         ::testing::Values(HostProduct{"VSTAUAdapter",
                                                       kI386 ? "500.000000" : "400.000000"},
                                           HostProduct{"VSTAUAdapter2", "400.000000"},
                                           HostProduct{"qrvhost", "400.000000"}));

// Rates by block sizes, every section on: finite output, in-place buffers give what separate
// ones give; a burst of NaN and infinities in the input leaves the output finite, during the
// burst and after a suspend and resume. (Block splits may change the last bits: the drive limiter
// sums its ring afresh at the start of each block.)
struct TortureCase {
  float rate;
  VstInt32 block;
};

class Torture : public ::testing::TestWithParam<TortureCase> {};

TEST_P(Torture, SplitsInPlaceBuffersAndNonFiniteInput) {
  const auto [rate, block] = GetParam();
  const auto frames = static_cast<std::size_t>(rate / 4);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> d(-1, 1);
  std::vector<float> noiseL(frames), noiseR(frames);
  for (std::size_t i = 0; i < frames; ++i) noiseL[i] = d(rng), noiseR[i] = d(rng);
  auto render = [&](VstInt32 blockSize, bool inPlace, bool burst, std::vector<float>* tail) {
    TestHost host;
    host.setTransport(132.0, 0.0, kVstTempoValid);
    auto plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host);
    plugin->open();
    plugin->setSampleRate(rate);
    plugin->setBlockSize(blockSize);
    for (auto [index, value] : {std::pair{0, 0.5f},
                                {1, 0.5f},
                                {2, 0.6f},
                                {3, 0.8f},
                                {4, 0.7f},
                                {9, 0.9f},
                                {10, 0.4f},
                                {15, 0.6f},
                                {16, 0.7f},
                                {18, 0.5f},
                                {21, 0.6f},
                                {24, 0.75f},
                                {42, 0.75f},
                                {43, 0.75f},
                                {44, 0.75f},
                                {45, 0.75f},
                                {46, 0.75f},
                                {40, 0.5f}})
      plugin->setParameter(index, value);
    plugin->resume();
    std::vector<float> l = noiseL, r = noiseR, outL(frames), outR(frames);
    if (burst) {
      const float bad[] = {std::nanf(""), INFINITY, -INFINITY};
      for (std::size_t i = 0; i < 30; ++i) l[frames / 2 + i] = r[frames / 3 + i] = bad[i % 3];
    }
    for (std::size_t at = 0; at < frames; at += static_cast<std::size_t>(blockSize)) {
      const auto n = static_cast<VstInt32>(
          std::min<std::size_t>(static_cast<std::size_t>(blockSize), frames - at));
      float* in[2] = {l.data() + at, r.data() + at};
      float* out[2] = {outL.data() + at, outR.data() + at};
      plugin->processReplacing(in, inPlace ? in : out, n);
    }
    if (tail) {
      plugin->suspend();
      plugin->resume();
      std::vector<float> again(noiseL.begin(), noiseL.begin() + 512), againR = again;
      float* in[2] = {again.data(), againR.data()};
      plugin->processReplacing(in, in, 512);
      *tail = again;
      tail->insert(tail->end(), againR.begin(), againR.end());
    }
    std::vector<float> both = inPlace ? l : outL;
    const std::vector<float>& right = inPlace ? r : outR;
    both.insert(both.end(), right.begin(), right.end());
    return both;
  };
  const auto separate = render(block, false, false, nullptr);
  for (float v : separate) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(render(block, true, false, nullptr), separate);
  std::vector<float> tail;
  for (float v : render(block, true, true, &tail)) ASSERT_TRUE(std::isfinite(v));
  for (float v : tail) ASSERT_TRUE(std::isfinite(v));
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, Torture,
                         ::testing::Values(TortureCase{22050.f, 1}, TortureCase{22050.f, 4096},
                                           TortureCase{44100.f, 1}, TortureCase{44100.f, 63},
                                           TortureCase{44100.f, 4096}, TortureCase{96000.f, 511},
                                           TortureCase{192000.f, 1}, TortureCase{192000.f, 4097}),
                         [](const ::testing::TestParamInfo<TortureCase>& c) {
                           return std::to_string(static_cast<int>(c.param.rate)) + "_" +
                                  std::to_string(c.param.block);
                         });

}  // namespace
