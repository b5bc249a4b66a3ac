// qrvhost as a user runs it: against third-party plug-ins, against the probe (whose output
// shows what the host did), and with bad input.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/audiofile.h"

// Starts the qrvhost executable as a child process and judges it from outside, by its exit code,
// its captured standard output and error, and the audio files it writes. The fixture gives a test
// its own scratch directory, helpers synthesise input files there, and run() turns an argument
// list into a Result. Rendered files are then loaded with readAudio and compared sample by sample
// or by shape. One group of tests repeats for each listed system plug-in and is skipped where that
// plug-in is absent; others walk tables of cases and name the failing row through a trace. The
// exit code is asserted before a rendered file is read, since a failed run may leave none or an
// older one.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using qrv::host::Audio;

struct Result {
  int exitCode = -1;  // -1: did not exit normally
  // Stays 0 unless a signal ended the child, so exitCode -1 together with signal 0 means that the
  // program could not be started.
  int signal = 0;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Qrvhost : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test has a name such as "Info/0", which makes this path two levels deep;
    // create_directories builds both. The process id keeps runs of this program at the same time
    // apart.
    dir =
        fs::temp_directory_path() / ("qrvhost_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Runs qrvhost to its end with args, which must not include the program name. posix_spawn does
  // not search PATH, so QRVHOST has to be a path to the executable. A second call in the same test
  // overwrites the captured output of the first, but the earlier Result keeps its own copy.
  Result run(const std::vector<std::string>& args) const {
    std::vector<std::string> all{QRVHOST};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer to the strings inside `all`, which therefore must not change or go out
    // of scope before the spawn.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array has to end in a null pointer.
    argv.push_back(nullptr);
    const std::string out = path("stdout"), err = path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes take the output: a full pipe would block the child while this
    // process sits in waitpid. O_TRUNC drops what an earlier run in the same test wrote.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Result r;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without a child there is nothing to wait for; the caller gets the defaults and empty texts.
    if (spawned != 0) return r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // At most one of these two holds: a plain exit with 2 gives exitCode 2 and signal 0, while a
    // crash by SIGSEGV leaves exitCode at -1 and sets signal.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  // A stereo (or mono) file: left constant `left`, right `right`, or a decaying burst.
  std::string writeInput(const std::string& name, int frames, int channels, float left, float right,
                         int rate = 48000) const {
    Audio a;
    a.sampleRate = rate;
    // Samples start at zero, so a channel beyond the second would stay silent. At least one
    // channel is required, because the loop writes channel 0 unconditionally.
    a.channels.assign(static_cast<std::size_t>(channels),
                      std::vector<float>(static_cast<std::size_t>(frames)));
    for (int k = 0; k < frames; ++k) {
      a.channels[0][static_cast<std::size_t>(k)] = left;
      if (channels > 1) a.channels[1][static_cast<std::size_t>(k)] = right;
    }
    const std::string p = path(name);
    qrv::host::writeAudio(p, a);
    return p;
  }

  // Writes a stereo sine of constant amplitude 0.5 for the first 2400 frames, 50 ms at 48000 Hz,
  // then silence. At 0.05 radians per frame the tone is about 382 Hz. The right channel is the
  // left one inverted, so the two differ.
  std::string writeBurst(const std::string& name, int frames) const {
    Audio a;
    a.sampleRate = 48000;
    a.channels.assign(2, std::vector<float>(static_cast<std::size_t>(frames)));
    for (int k = 0; k < 2400 && k < frames; ++k) {
      const float v = 0.5f * std::sin(0.05f * static_cast<float>(k));
      a.channels[0][static_cast<std::size_t>(k)] = v;
      a.channels[1][static_cast<std::size_t>(k)] = -v;
    }
    const std::string p = path(name);
    qrv::host::writeAudio(p, a);
    return p;
  }

  fs::path dir;
};

// --- Third-party plug-ins -------------------------------------------------------------------

struct ThirdParty {
  const char* path;
  int outputs;  // written by default
  // False leaves out only the loudness check in Render; the frame count, channel count and rate
  // are still checked.
  bool mustSound;
};

class ThirdPartyPlugin : public Qrvhost, public ::testing::WithParamInterface<ThirdParty> {
 protected:
  // The base call comes first so that the directory exists for the tests. Skipping here keeps the
  // test body from running, but TearDown still runs and removes the directory.
  void SetUp() override {
    Qrvhost::SetUp();
    if (!fs::exists(GetParam().path))
      GTEST_SKIP() << GetParam().path << " is missing (scripts/install-deps installs it)";
  }
};

TEST_P(ThirdPartyPlugin, Info) {
  const Result r = run({"info", GetParam().path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("uniqueID: '"), std::string::npos) << r.out;
  // The newlines on both sides pin the whole line: without the last one, an expected 1 would also
  // match "outputs: 16".
  EXPECT_NE(r.out.find("\noutputs: " + std::to_string(GetParam().outputs) + "\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\nparam 0 | "), std::string::npos) << r.out;
}

TEST_P(ThirdPartyPlugin, Render) {
  constexpr int kFrames = 12000;
  const std::string in = writeBurst("in.wav", kFrames);
  const std::string out = path("out.wav");
  const Result r = run({"render", GetParam().path, in, out, "--tail", "0.25"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("ns per sample frame"), std::string::npos) << r.err;
  const Audio a = qrv::host::readAudio(out);
  // The tail adds 0.25 s at 48000 Hz, which is 12000 frames, so 24000 are expected.
  EXPECT_EQ(a.frames(), static_cast<std::size_t>(kFrames + 12000));
  EXPECT_EQ(a.channels.size(), static_cast<std::size_t>(GetParam().outputs));
  EXPECT_EQ(a.sampleRate, 48000);
  if (GetParam().mustSound) {
    float peak = 0;
    for (const auto& c : a.channels)
      for (float v : c) peak = std::max(peak, std::fabs(v));
    // The threshold is -60 dB relative to full scale, far above rounding noise but low enough for
    // a quiet effect.
    EXPECT_GT(peak, 1e-3f);
  }
}

TEST_P(ThirdPartyPlugin, TwoOutputChannelsFromAnyPlugin) {
  const std::string in = writeBurst("in.wav", 4800);
  const std::string out = path("out.flac");
  const Result r = run({"render", GetParam().path, in, out, "--out-channels", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Audio a = qrv::host::readAudio(out);
  ASSERT_EQ(a.channels.size(), 2u);
  if (GetParam().outputs == 1) {
    // A single plug-in output must be copied to both channels. Exact comparison works although
    // FLAC stores integers, because equal samples round to equal values.
    EXPECT_EQ(a.channels[0], a.channels[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Debian, ThirdPartyPlugin,
                         ::testing::Values(ThirdParty{"/usr/lib/vst/ZamDelay-vst.so", 1, false},
                                           ThirdParty{"/usr/lib/lxvst/DragonflyPlateReverb-vst.so",
                                                      2, true}));

// Finds the file of a real shared library that has no plug-in entry point, by asking the loader
// which object holds cos. The cast picks the double overload. An empty result means that the
// lookup failed.
std::string libmPath() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info)) return {};
  return info.dli_fname;
}

// --- Bad input ------------------------------------------------------------------------------

TEST_F(Qrvhost, BadInputEndsWithOneLineAndExitCode2) {
  const std::string in = writeInput("in.wav", 512, 2, 0.5f, 0.25f);
  const std::string probe = QRV_PROBE_PLUGIN;
  const std::string libm = libmPath();
  ASSERT_FALSE(libm.empty());
  const std::string out = path("out.wav");
  // Some rows pass a file in the wrong role: the WAV file stands where the plug-in belongs, and
  // the plug-in where the audio belongs. Numeric rows sit just outside the limits: the probe's
  // parameters end at index 2, so 3 is refused, and 0x190 is 400, more than a byte holds.
  const struct {
    const char* what;
    std::vector<std::string> args;
    // A fragment to find in the error line, not the whole text. Where it is the offending
    // argument, the row checks that the user is told which one was wrong.
    const char* message;
  } cases[] = {
      {"missing .so", {"info", path("none.so")}, "no such file"},
      {"not a shared object", {"render", in, in, out}, "ELF"},
      {"no entry point", {"info", libm}, "neither VSTPluginMain nor main"},
      {"unknown parameter name", {"render", probe, in, out, "--param", "Nope=0.5"}, "Nope"},
      {"parameter index out of range", {"info", probe, "--param", "3=0.5"}, "out of range"},
      {"parameter value out of range", {"info", probe, "--param", "Gain=2"}, "'2'"},
      {"automation of an unknown name",
       {"render", probe, in, out, "--automate", "5:Nope=1"},
       "Nope"},
      {"missing input file", {"render", probe, path("none.wav"), out}, "none.wav"},
      {"unreadable input", {"render", probe, probe, out}, "qrv_probe"},
      {"unknown output format", {"render", probe, in, path("out.mp3")}, "out.mp3"},
      {"not a number", {"render", probe, in, out, "--block-size", "lots"}, "'lots'"},
      {"zero block size", {"render", probe, in, out, "--block-size", "0"}, "'0'"},
      {"number with trailing text", {"render", probe, in, out, "--tempo", "120bpm"}, "120bpm"},
      {"bad MIDI", {"render", probe, in, out, "--midi", "10:0x90:60"}, "FRAME:STATUS"},
      {"MIDI byte too large", {"render", probe, in, out, "--midi", "10:0x190:60:1"}, "0x190"},
      {"program out of range", {"info", probe, "--program", "3"}, "program 3"},
      {"missing chunk file", {"info", probe, "--load-chunk", path("none.bin")}, "none.bin"},
      {"render option for info", {"info", probe, "--tail", "1"}, "--tail"},
      {"unknown option", {"info", probe, "--loud"}, "--loud"},
      {"option without its value", {"info", probe, "--param"}, "--param"},
      {"no command", {}, "no command"},
      {"render without files", {"render", probe}, "render"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = run(c.args);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.err.rfind("qrvhost: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// --- What the host does, seen through the probe ---------------------------------------------

constexpr int kFrames = 4096;
// Equals the default rate of writeInput; the expected time positions below depend on the two
// agreeing.
constexpr int kRate = 48000;

struct ProbeCase {
  const char* what;
  std::vector<std::string> options;
  int channels;  // of the input file
  // (frame, left, right) samples the output must hold; right is NAN for a mono output
  std::vector<std::tuple<int, float, float>> expect;
  // This and the next field come last so that a row can leave them out; a row that changes the
  // frame count must also give the channel count.
  int outChannels = 2;
  int frames = kFrames;
};

TEST_F(Qrvhost, RenderDrivesThePluginAsAsked) {
  // Quarter notes per frame at 120 BPM, the tempo expected without --tempo: 2 per second over
  // 48000 frames, or 1/24000.
  const float ppqPerFrame = 120.f / 60.f / kRate;
  // The input is a constant 0.5 left and 0.25 right, so a gain of 0.5 shows as 0.25 and 0.125.
  // Automation takes effect at the start of the block that holds its frame: frame 1000 lies in the
  // 512-frame block 512 to 1023, so the change shows from 512, but with blocks of 100 it shows
  // from 1000 exactly. A held note adds 1 to both channels. With Time Probe on, the right channel
  // holds the position at the start of the block, so frame 1023 still shows that of frame 512.
  const ProbeCase cases[] = {
      {"defaults", {}, 2, {{0, 0.5f, 0.25f}, {kFrames - 1, 0.5f, 0.25f}}},
      {"parameter by name", {"--param", "Gain=0.5"}, 2, {{0, 0.25f, 0.125f}}},
      {"parameter by index", {"--param", "0=0.5"}, 2, {{100, 0.25f, 0.125f}}},
      {"program", {"--program", "1"}, 2, {{0, 0.25f, 0.125f}}},
      {"mono file feeds both inputs", {}, 1, {{0, 0.5f, 0.5f}}},
      {"one output channel", {"--out-channels", "1"}, 2, {{0, 0.5f, NAN}}, 1},
      {"automation applies from its block",
       {"--automate", "1000:Gain=0.5"},
       2,
       {{511, 0.5f, 0.25f}, {512, 0.25f, 0.125f}, {kFrames - 1, 0.25f, 0.125f}}},
      {"automation with another block size",
       {"--block-size", "100", "--automate", "1000:0=0.5"},
       2,
       {{999, 0.5f, 0.25f}, {1000, 0.25f, 0.125f}}},
      {"MIDI lands on its frame",
       {"--midi", "700:0x90:60:127", "--midi", "2000:128:60:0"},
       2,
       {{699, 0.5f, 0.25f}, {700, 1.5f, 1.25f}, {1999, 1.5f, 1.25f}, {2000, 0.5f, 0.25f}}},
      {"time advances with the blocks",
       {"--param", "Time Probe=1", "--ppq", "2"},
       2,
       {{0, 0.5f, 2.f},
        {1023, 0.5f, 2.f + 512 * ppqPerFrame},
        {1024, 0.5f, 2.f + 1024 * ppqPerFrame}}},
      {"tempo sets the pace",
       {"--param", "Time Probe=1", "--tempo", "90"},
       2,
       {{2048, 0.5f, 2048 * 90.f / 60.f / kRate}}},
      {"rate sets the pace",
       {"--param", "Time Probe=1", "--sample-rate", "96000"},
       2,
       {{2048, 0.5f, 2048 * 2.f / 96000.f}}},
      {"no time information", {"--param", "Time Probe=1", "--no-time"}, 2, {{0, 0.5f, -1.f}}},
      {"tail of silence",
       {"--tail", "0.5"},
       2,
       {{kFrames - 1, 0.5f, 0.25f}, {kFrames, 0.f, 0.f}},
       2,
       kFrames + kRate / 2},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string in = writeInput("in.wav", kFrames, c.channels, 0.5f, 0.25f);
    const std::string out = path("out.wav");
    std::vector<std::string> args{"render", QRV_PROBE_PLUGIN, in, out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Audio a = qrv::host::readAudio(out);
    // Both assertions must come before the samples are indexed, as a short or mono file would
    // otherwise be read out of bounds.
    ASSERT_EQ(a.channels.size(), static_cast<std::size_t>(c.outChannels));
    ASSERT_EQ(a.frames(), static_cast<std::size_t>(c.frames));
    for (const auto& [frame, left, right] : c.expect) {
      const auto f = static_cast<std::size_t>(frame);
      EXPECT_FLOAT_EQ(a.channels[0][f], left) << "frame " << frame;
      if (!std::isnan(right)) {
        // The tolerance is well below one frame of musical time, about 4.2e-5 at 120 BPM, so a
        // position that is off by a single frame fails.
        EXPECT_NEAR(a.channels[1][f], right, 1e-6) << "frame " << frame;
      }
    }
  }
}

TEST_F(Qrvhost, ChunkSavedByOneRunRestoresTheNext) {
  const std::string in = writeInput("in.wav", 512, 2, 0.5f, 0.25f);
  const std::string chunk = path("state.bin");
  const std::string out = path("out.wav");
  ASSERT_EQ(
      run({"render", QRV_PROBE_PLUGIN, in, out, "--param", "Gain=0.25", "--save-chunk", chunk})
          .exitCode,
      0);
  // No --param is given here, so the 0.125 below, 0.5 times the gain of 0.25, can come only from
  // the chunk; the default gain would give 0.5.
  const Result r = run({"render", QRV_PROBE_PLUGIN, in, out, "--load-chunk", chunk});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FLOAT_EQ(qrv::host::readAudio(out).channels[0][0], 0.125f);
}

TEST_F(Qrvhost, InfoShowsTheSetUp) {
  const Result r = run({"info", QRV_PROBE_PLUGIN, "--param", "Dry/Wet Mix=0.3", "--latency", "64"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("name: QRV Probe\n"), std::string::npos) << r.out;
  // The number is the four characters packed with the first in the highest byte: 0x51707262.
  EXPECT_NE(r.out.find("uniqueID: 'Qprb' (1366323810)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("initialDelay: 64\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("param 0 | Gain | x | 1.00\n"), std::string::npos) << r.out;
  // The two spaces between the bars are an empty unit label. The name holds a slash and a space,
  // so the option must be split at the equals sign only.
  EXPECT_NE(r.out.find("param 2 | Dry/Wet Mix |  | 0.30\n"), std::string::npos) << r.out;
}

TEST_F(Qrvhost, ReportGoesToStandardOutput) {
  const std::string in = writeInput("in.wav", 1000, 2, 0.5f, 0.25f);
  const Result r = run({"render", QRV_PROBE_PLUGIN, in, path("out.wav"), "--report"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 1000 is no multiple of the 512-frame block, so the count must include the short last block of
  // 488 frames and not be rounded up to 1024.
  EXPECT_NE(r.out.find("frames=1000\n"), std::string::npos) << r.out;
  // The time differs from run to run, so only the key is checked.
  EXPECT_NE(r.out.find("ns_per_frame="), std::string::npos) << r.out;
}

}  // namespace
