// The built plug-in, loaded from its .so the way a host loads it.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/harness.h"

namespace {

namespace fs = std::filesystem;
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
  EXPECT_TRUE(plugin->flags() & effFlagsProgramChunks);
  EXPECT_EQ(plugin->dispatch(effGetVstVersion), 2400);
  EXPECT_EQ(plugin->parameterName(0), "Main In");
  EXPECT_EQ(plugin->parameterName(95), "CC# Mod Sens");
  EXPECT_EQ(plugin->programNameIndexed(60).value_or(""), "Piano Case");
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
    std::size_t first = 1;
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

}  // namespace
