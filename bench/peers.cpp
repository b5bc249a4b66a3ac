// Side by side in one process: the built plug-in and the Debian peers, each loaded from its .so
// and driven through the project's host, timed on this thread's CPU clock. A program run by
// hand (scripts/bench-peers), not a test: --smoke only proves that every case still runs.
#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "effect/vectorisa.h"
#include "host/cli.h"
#include "host/plugin.h"
#include "host/setup.h"
#include "presets/factorypresets.h"

namespace {

using qrv::host::ParameterValue;
using qrv::host::Plugin;
using qrv::host::TestHost;
using Params = std::vector<ParameterValue>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kChannels = 2;
constexpr int kInstances = 16;

struct Timing {
  int runs = 3;
  double warm = 1.0;      // seconds of noise before any measurement
  double measure = 20.0;  // seconds measured on noise
  double settle = 2.0;    // seconds of silence before its measurement starts
  double silence = 10.0;  // seconds of silence measured
  double scan = 1.0;      // seconds after that whose output is checked for subnormals
  double slice = 0.25;    // seconds of one case timed at a time

  int blocks(double seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds * kRate / kBlock)));
  }
};

// The floating-point mode this process started with. Every block runs under it and the mode is
// put back afterwards, so a plug-in that leaves flush-to-zero on cannot hide another's subnormal
// cost, and QRV's own handling is what gets measured.
unsigned processMode = 0;

class DefaultFpMode {
 public:
  DefaultFpMode() : saved(_mm_getcsr()) { _mm_setcsr(processMode); }
  ~DefaultFpMode() { _mm_setcsr(saved); }
  DefaultFpMode(const DefaultFpMode&) = delete;
  DefaultFpMode& operator=(const DefaultFpMode&) = delete;
  unsigned modeNow() const { return _mm_getcsr(); }

 private:
  unsigned saved;
};

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Half a second of busy work, so that the processor has left its idle clock before the first
// case is timed (the first section of a run on an idle machine came out up to twice as dear).
void spinUp() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  volatile std::uint64_t n = 0;
  while (std::chrono::steady_clock::now() < end) n = n + 1;
}

// Stereo noise from a fixed seed, so every run and every plug-in hears the same signal.
class Noise {
 public:
  explicit Noise(double seconds) : frames(static_cast<std::size_t>(seconds * kRate)) {
    std::uint32_t state = 27;
    for (auto& channel : samples) {
      channel.resize(frames);
      for (float& s : channel) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = 0.5f * (static_cast<float>(state >> 8) / 8388608.f - 1.f);
      }
    }
  }
  // The input for block `index`; `silent` gives zeros.
  void fill(std::int64_t index, bool silent, std::vector<std::vector<float>>& into) const {
    const std::size_t start = static_cast<std::size_t>(index * kBlock) % (frames - kBlock);
    for (std::size_t c = 0; c < into.size(); ++c) {
      if (silent)
        std::fill(into[c].begin(), into[c].end(), 0.f);
      else
        std::copy_n(samples[c % kChannels].begin() + static_cast<std::ptrdiff_t>(start), kBlock,
                    into[c].begin());
    }
  }

 private:
  std::size_t frames;
  std::vector<float> samples[kChannels];
};

class Instance {
 public:
  Instance(const std::string& path, TestHost& host, const Params& params) {
    DefaultFpMode mode;  // constructors and set-up may change the mode too
    plugin = qrv::host::loadPlugin(path, host);
    qrv::host::Options options;
    options.blockSize = kBlock;
    options.params = params;
    qrv::host::configure(*plugin, options, kRate);
    plugin->resume();
    plugin->dispatch(effStartProcess);
    in.assign(static_cast<std::size_t>(std::max(plugin->numInputs(), 1)),
              std::vector<float>(kBlock));
    out.assign(static_cast<std::size_t>(std::max(plugin->numOutputs(), 1)),
               std::vector<float>(kBlock));
    for (auto& c : in) inPtr.push_back(c.data());
    for (auto& c : out) outPtr.push_back(c.data());
  }
  ~Instance() {
    DefaultFpMode mode;
    plugin->dispatch(effStopProcess);
    plugin->suspend();
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  void block(const Noise& noise, std::int64_t index, bool silent) {
    noise.fill(index, silent, in);
    DefaultFpMode mode;
    plugin->processReplacing(inPtr.data(), outPtr.data(), kBlock);
    if (mode.modeNow() != processMode) changedMode = true;
  }
  int subnormalOutputs() const {
    int n = 0;
    for (const auto& c : out)
      for (float s : c) n += std::fpclassify(s) == FP_SUBNORMAL;
    return n;
  }
  int outputs() const { return static_cast<int>(out.size()); }
  bool leftModeChanged() const { return changedMode; }

 private:
  std::unique_ptr<Plugin> plugin;
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPtr, outPtr;
  bool changedMode = false;
};

using Group = std::vector<std::unique_ptr<Instance>>;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void runBlocks(Group& group, const Noise& noise, std::int64_t first, int count, bool silent) {
  for (std::int64_t b = first; b < first + count; ++b)
    for (auto& instance : group) instance->block(noise, b, silent);
}

// One case of an interleaved measurement: a group and where its input stands.
struct Lane {
  Group* group;
  std::int64_t next;  // the block its next slice starts at
  bool silent;
};

// CPU seconds per block, one row per round and one column per lane. Each round times a slice of
// every lane in turn (the order reversed every other round), so cases that are compared met the
// same state of the machine: load elsewhere, a shared cache or the processor's clock moves them
// together, and their ratio stays where it is.
using Rounds = std::vector<std::vector<double>>;
Rounds interleave(std::vector<Lane>& lanes, const Noise& noise, int rounds, int slice) {
  Rounds times(static_cast<std::size_t>(rounds), std::vector<double>(lanes.size()));
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k < lanes.size(); ++k) {
      const std::size_t i = r % 2 ? lanes.size() - 1 - k : k;
      Lane& lane = lanes[i];
      // One block untimed first, so that no case is timed on the caches the others left.
      runBlocks(*lane.group, noise, lane.next++, 1, lane.silent);
      const double start = threadSeconds();
      runBlocks(*lane.group, noise, lane.next, slice, lane.silent);
      times[static_cast<std::size_t>(r)][i] = (threadSeconds() - start) / slice;
      lane.next += slice;
    }
  return times;
}

// The median over rounds of lane a's time, or of a's time over b's within each round.
double medianOf(const Rounds& t, std::size_t a) {
  std::vector<double> v;
  for (const auto& row : t) v.push_back(row[a]);
  return median(v);
}
double medianRatio(const Rounds& t, std::size_t a, std::size_t b) {
  std::vector<double> v;
  for (const auto& row : t) v.push_back(row[a] / row[b]);
  return median(v);
}

double percentOfCore(double secondsPerBlock) { return 100.0 * secondsPerBlock * kRate / kBlock; }

// ---- QRV settings, by the names the plug-in gives its parameters.

ParameterValue stepOf(const char* name, int step, int steps) {
  return {name, (static_cast<float>(step) + 0.5f) / static_cast<float>(steps)};
}

Params presetRow(int preset) {
  Params p;
  const qrv::FactoryRow& row = qrv::factoryPresetRow(preset);
  for (std::size_t i = 0; i < row.size(); ++i) p.push_back({std::to_string(i), row[i]});
  return p;
}

Params operator+(Params a, const Params& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Factory preset 0 made a plain stereo echo: 300 and 450 ms, feedback, every stage off.
Params delayOnly() {
  return presetRow(0) +
         Params{{"Main In", 0.5f},           {"Main Out", 0.5f},         {"Main Mix", 0.5f},
                stepOf("Main Bypass", 0, 2), stepOf("DlyL Mode", 0, 2),  stepOf("DlyR Mode", 0, 2),
                stepOf("DlyL Range", 1, 3),  stepOf("DlyR Range", 1, 3), {"DlyL Time", 0.3f},
                {"DlyR Time", 0.45f},        {"DlyL Fb", 0.6f},          {"DlyR Fb", 0.6f},
                stepOf("Flt On", 0, 2),      stepOf("Drv On", 0, 2),     stepOf("Mod On", 0, 2),
                stepOf("Vco On", 0, 2),      stepOf("Rvb On", 0, 2)};
}
// Little feedback, so that the echoes die out within the measured silence.
Params shortTail() { return delayOnly() + Params{{"DlyL Fb", 0.1f}, {"DlyR Fb", 0.1f}}; }
Params delayClock() { return {stepOf("Vco On", 1, 2), {"Vco Manual", 0.6f}}; }
Params filter(int placement, float resonance = 0.5f) {
  return {stepOf("Flt On", 1, 2),
          stepOf("Flt Mode", placement, 3),
          stepOf("Flt Type", 0, 3),
          {"Flt Cutoff", 0.6f},
          {"Flt Res", resonance}};
}
Params drive() { return {stepOf("Drv On", 1, 2), {"Drv Gain", 0.5f}}; }
Params modulation() {
  return {stepOf("Mod On", 1, 2),
          {"Mod LfoRate", 0.3f},
          {"Mod Source", 0.5f},
          {"Flt Mod", 0.7f},
          {"Vco Mod", 0.7f}};
}
Params reverb(int type) {
  return {stepOf("Rvb On", 1, 2),
          stepOf("Rvb Type", type, 2),
          stepOf("Rvb Mode", 0, 2),
          {"Rvb Amt", 0.5f},
          {"Rvb Damp", 0.5f}};
}
Params everything() {
  return delayOnly() + delayClock() + filter(1) + drive() + modulation() + reverb(0);
}

const char* const kPlacements[3] = {"in", "fb", "fx"};

// ---- The peers, found where their Debian packages put them.

std::optional<std::string> findPeer(const std::string& package, const std::string& file) {
  namespace fs = std::filesystem;
  const auto matches = [&](const fs::path& p) {
    std::error_code ec;
    return p.filename() == file && fs::is_regular_file(p, ec);
  };
  if (FILE* list = popen(("dpkg -L " + package + " 2>/dev/null").c_str(), "r")) {
    std::optional<std::string> found;
    char line[4096];
    while (std::fgets(line, sizeof line, list)) {
      std::string path(line);
      while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
      if (!found && matches(path)) found = path;
    }
    pclose(list);
    if (found) return found;
  }
  std::vector<fs::path> folders;
  for (const char* variable : {"VST_PATH", "LXVST_PATH"}) {
    const char* value = std::getenv(variable);
    std::string rest = value ? value : "";
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      folders.emplace_back(rest.substr(0, colon));
      rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
  }
  if (const char* home = std::getenv("HOME"))
    for (const char* sub : {".vst", ".lxvst"}) folders.push_back(fs::path(home) / sub);
  for (const char* dir : {"/usr/local/lib/vst", "/usr/local/lib/lxvst", "/usr/lib/vst",
                          "/usr/lib/lxvst", "/usr/lib/x86_64-linux-gnu/vst"})
    folders.emplace_back(dir);
  for (const auto& folder : folders) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it.depth() > 2) it.disable_recursion_pending();
      if (matches(it->path())) return it->path().string();
    }
  }
  return std::nullopt;
}

// LSP's dadd/fbadd range is 0 to 256 s; fbg is logarithmic (0.95 is about -4 dB).
Params lspTwoLines() {
  Params p;
  const float seconds[2] = {0.3f, 0.45f};
  for (int line = 0; line < 2; ++line) {
    const std::string n = std::to_string(line);
    const float delay = seconds[line] / 256.f;
    p = p + Params{{"on" + n, 1.f},   {"dadd" + n, delay}, {"eq" + n, 1.f},
                   {"fbm" + n, 0.6f}, {"hc" + n, 1.f},     {"fhc" + n, 0.8f},
                   {"fbe" + n, 1.f},  {"fbg" + n, 0.95f},  {"fbadd" + n, delay}};
  }
  return p;
}

struct Peer {
  std::string label, package, file;
  Params params;
  std::optional<std::string> path;
  std::string problem;  // why it is left out
  int outputs = 0;
  bool changedMode = false;
};

// ---- Cases and their figures.

const char* const kLsp = "LSP Artistic Delay Stereo";
const char* const kZam = "ZamDelay";
const char* const kDragonfly = "Dragonfly Plate";
const char* const kDelayOnly = "delay only (clock off)";
const char* const kEverything = "everything on";

struct Figures {
  std::map<std::string, std::vector<double>> values;  // one per run
  void add(const std::string& key, double v) { values[key].push_back(v); }
  std::optional<double> median(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return ::median(it->second);
  }
};

class Bench {
 public:
  Bench(std::string qrvPath, Timing timing)
      : qrvPath(std::move(qrvPath)), timing(timing), noise(8.0) {
    host.setSampleRate(kRate);
    host.setBlockSize(kBlock);
    host.setTransport(120.0, 0.0, kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid);
  }

  void addSection(const std::string& name, Params params) {
    sections.push_back({name, std::move(params)});
  }
  void addSilence(const std::string& name, Params params) {
    silences.push_back({name, std::move(params)});
  }
  void addPeer(Peer peer) { peers.push_back(std::move(peer)); }

  void run() {
    spinUp();
    for (int r = 0; r < timing.runs; ++r) {
      std::fprintf(stderr, "run %d of %d\n", r + 1, timing.runs);
      sectionsAndPeers();
      for (const auto& [name, params] : silences) silenceCase(name, params);
      manyInstances();
    }
  }

  void print() const;

 private:
  Group group(const std::string& path, const Params& params, int count) {
    Group g;
    for (int i = 0; i < count; ++i) g.push_back(std::make_unique<Instance>(path, host, params));
    return g;
  }
  void warmUp(Group& g, bool realTime) {
    for (std::int64_t b = 0; b < timing.blocks(timing.warm); ++b) {
      runBlocks(g, noise, b, 1, false);
      // Some peers finish a change of settings on a thread of their own: give it the time a
      // host playing in real time would.
      if (realTime)
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<std::int64_t>(1e6 * kBlock / kRate)));
    }
  }
  int rounds(double seconds) const {
    return std::max(1, timing.blocks(seconds) / timing.blocks(timing.slice));
  }
  Rounds measure(std::vector<Lane>& lanes, double seconds) {
    return interleave(lanes, noise, rounds(seconds), timing.blocks(timing.slice));
  }
  void add(const std::string& key, double v) { figures.add(key, v); }

  // Every section and every peer in one interleaved measurement; the ratios to the peers are
  // taken round by round.
  void sectionsAndPeers() {
    std::vector<Group> groups;
    std::vector<std::string> names;
    for (auto& peer : peers) {
      if (!peer.path || !peer.problem.empty()) continue;
      try {
        Group g = group(*peer.path, peer.params, 1);
        warmUp(g, true);
        peer.outputs = g.front()->outputs();
        groups.push_back(std::move(g));  // only a peer that came this far has a group
        names.push_back(peer.label);
      } catch (const std::exception& e) {
        peer.problem = e.what();
      }
    }
    for (const auto& [name, params] : sections) {
      groups.push_back(group(qrvPath, params, 1));
      warmUp(groups.back(), false);
      names.push_back(name);
    }
    std::vector<Lane> lanes;
    for (auto& g : groups) lanes.push_back({&g, timing.blocks(timing.warm), false});
    spinUp();  // the peers' warm-up slept
    const Rounds t = measure(lanes, timing.measure);

    const auto at = [&](const std::string& name) {
      return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    for (std::size_t i = 0; i < names.size(); ++i) add(names[i], percentOfCore(medianOf(t, i)));
    std::size_t p = 0;
    for (auto& peer : peers)
      if (peer.path && peer.problem.empty())
        peer.changedMode = peer.changedMode || groups[p++].front()->leftModeChanged();

    const auto has = [&](const char* label) { return at(label) < names.size(); };
    if (has(kLsp)) add("ratio:everything/lsp", medianRatio(t, at(kEverything), at(kLsp)));
    if (has(kZam)) {
      const Peer* zam = peer(kZam);
      // Per channel: QRV's two against the peer's own number of outputs.
      add("ratio:delay/zam", medianRatio(t, at(kDelayOnly), at(kZam)) * zam->outputs / kChannels);
    }
    if (has(kDragonfly)) {
      add("ratio:spring/dragonfly", medianRatio(t, at("+ spring"), at(kDragonfly)));
      add("ratio:plate/dragonfly", medianRatio(t, at("+ plate"), at(kDragonfly)));
    }
  }

  // Two instances of one setting side by side: one goes on hearing noise, the other falls
  // silent; both are timed in the same rounds.
  void silenceCase(const std::string& name, const Params& params) {
    Group noisy = group(qrvPath, params, 1);
    Group quiet = group(qrvPath, params, 1);
    const std::int64_t heard = timing.blocks(timing.warm);
    runBlocks(noisy, noise, 0, static_cast<int>(heard), false);
    runBlocks(quiet, noise, 0, static_cast<int>(heard), false);
    runBlocks(quiet, noise, heard, timing.blocks(timing.settle), true);
    std::vector<Lane> lanes{{&noisy, heard, false},
                            {&quiet, heard + timing.blocks(timing.settle), true}};
    const Rounds t = measure(lanes, timing.silence);
    int subnormal = 0;
    for (int i = 0; i < timing.blocks(timing.scan); ++i) {
      quiet.front()->block(noise, lanes[1].next++, true);
      subnormal += quiet.front()->subnormalOutputs();
    }
    add("noise:" + name, percentOfCore(medianOf(t, 0)));
    add("silence:" + name, percentOfCore(medianOf(t, 1)));
    add("ratio:" + name, medianRatio(t, 1, 0));
    add("subnormal:" + name,
        100.0 * subnormal / (timing.blocks(timing.scan) * kBlock * quiet.front()->outputs()));
  }

  void manyInstances() {
    Group one = group(qrvPath, everything(), 1);
    Group many = group(qrvPath, everything(), kInstances);
    warmUp(one, false);
    warmUp(many, false);
    std::vector<Lane> lanes{{&one, timing.blocks(timing.warm), false},
                            {&many, timing.blocks(timing.warm), false}};
    const Rounds t = measure(lanes, timing.measure);
    add("one", percentOfCore(medianOf(t, 0)));
    add("sixteen", percentOfCore(medianOf(t, 1)));
    add("ratio:16", medianRatio(t, 1, 0) / kInstances);
  }

  const Peer* peer(const std::string& label) const;

  std::string qrvPath;
  Timing timing;
  Noise noise;
  TestHost host;
  std::vector<std::pair<std::string, Params>> sections, silences;
  std::vector<Peer> peers;
  Figures figures;
};

const Peer* Bench::peer(const std::string& label) const {
  for (const auto& p : peers)
    if (p.label == label && p.problem.empty() && figures.values.count(label)) return &p;
  return nullptr;
}

void Bench::print() const {
  const auto m = [&](const std::string& key) { return figures.median(key).value_or(NAN); };
  std::printf("QRV 27 beside its peers: %.0f Hz, %d-sample blocks, stereo noise (fixed seed)\n",
              kRate, kBlock);
  std::printf("CPU time of this thread per block as %% of one core; median of %d run%s\n",
              timing.runs, timing.runs == 1 ? "" : "s");
  std::printf("plug-in: %s, its signal path in %s, the widest set this processor supports\n",
              qrvPath.c_str(), qrv::vectorIsaName(qrv::widestVectorIsa()));
  std::printf(
      "sections: the delay (300 and 450 ms, feedback 0.6) plus the one stage named;\n"
      "everything on: clock, filter fb, drive, modulation and spring together\n\n");

  std::printf("%-44s %10s\n", "QRV section", "% core");
  for (const auto& section : sections)
    std::printf("  %-42s %10.3f\n", section.first.c_str(), m(section.first));

  std::printf("\n%-44s %10s  %s\n", "Peer", "% core", "file");
  for (const auto& p : peers) {
    if (!p.problem.empty() || !p.path) {
      std::printf("  %-42s %10s  %s\n", p.label.c_str(), "-",
                  p.path ? p.problem.c_str() : ("not installed (" + p.package + ")").c_str());
      continue;
    }
    const std::string label = p.label + " (" + std::to_string(p.outputs) + " out)";
    std::printf("  %-42s %10.3f  %s%s\n", label.c_str(), m(p.label), p.path->c_str(),
                p.changedMode ? "  [leaves the FP mode changed]" : "");
  }

  std::printf(
      "\nSilence after noise: %g s of noise, %g s of silence, then %g s of silence "
      "measured;\nthe filter cases with feedback 0.1, so that the echoes die out\n",
      timing.warm + timing.measure, timing.settle, timing.silence);
  std::printf("%-30s %9s %9s %9s %11s\n", "setting", "noise %", "silent %", "ratio", "subnormal %");
  std::string worst;
  for (const auto& s : silences) {
    const std::string& n = s.first;
    std::printf("  %-28s %9.3f %9.3f %9.2f %11.1f\n", n.c_str(), m("noise:" + n), m("silence:" + n),
                m("ratio:" + n), m("subnormal:" + n));
    if (worst.empty() || m("ratio:" + n) > m("ratio:" + worst)) worst = n;
  }

  std::printf("\n%-30s %9s %9s %9s\n", "Instances, everything on", "one %", "16 %", "16/(16x1)");
  std::printf("  %-28s %9.3f %9.3f %9.2f\n", "", m("one"), m("sixteen"), m("ratio:16"));

  std::printf("\n%-52s %7s %8s\n", "Ratios (median of the runs' ratios)", "value", "goal");
  const auto ratio = [&](const std::string& label, const std::string& key, const char* goal) {
    if (figures.median(key))
      std::printf("  %-50s %7.2f %8s\n", label.c_str(), m(key), goal);
    else
      std::printf("  %-50s %7s %8s\n", label.c_str(), "n/a", goal);
  };
  ratio("everything on / LSP Artistic Delay", "ratio:everything/lsp", "<= 0.5");
  ratio("delay only per channel / ZamDelay per channel", "ratio:delay/zam", "<= 0.5");
  ratio("spring with the delay / Dragonfly Plate", "ratio:spring/dragonfly", "<= 1.0");
  ratio("plate with the delay / Dragonfly Plate", "ratio:plate/dragonfly", "<= 1.0");
  if (!worst.empty()) ratio("worst silence / noise (" + worst + ")", "ratio:" + worst, "<= 1.05");
  ratio("16 instances / (16 x one)", "ratio:16", "<= 1.1");
}

void usage() {
  std::fprintf(stderr,
               "usage: qrv_peer_bench [--plugin PATH] [--runs N] [--smoke]\n"
               "  --plugin PATH  the QRV 27 .so to measure (default: this build's)\n"
               "  --runs N       runs to take the median of (default 3)\n"
               "  --smoke        every case for a fraction of a second, one run\n");
}

}  // namespace

int main(int argc, char** argv) {
  processMode = _mm_getcsr();
  std::string path = QRV_PLUGIN_PATH;
  Timing timing;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--smoke") {
      timing = {1, 0.05, 0.05, 0.02, 0.05, 0.02, 0.02};
    } else if (a == "--runs" && i + 1 < argc) {
      timing.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--plugin" && i + 1 < argc) {
      path = argv[++i];
    } else {
      usage();
      return a == "--help" ? 0 : 2;
    }
  }

  try {
    Bench bench(path, timing);
    bench.addSection(kDelayOnly, delayOnly());
    bench.addSection("+ clock", delayOnly() + delayClock());
    for (int f = 0; f < 3; ++f)
      bench.addSection(std::string("+ filter ") + kPlacements[f], delayOnly() + filter(f));
    bench.addSection("+ drive", delayOnly() + drive());
    bench.addSection("+ modulation", delayOnly() + modulation());
    bench.addSection("+ spring", delayOnly() + reverb(0));
    bench.addSection("+ plate", delayOnly() + reverb(1));
    bench.addSection(kEverything, everything());

    for (int f = 0; f < 3; ++f)
      for (int r = 5; r <= 9; ++r) {
        char name[48];
        std::snprintf(name, sizeof name, "filter %s, res 0.%d", kPlacements[f], r);
        bench.addSilence(name, shortTail() + filter(f, static_cast<float>(r) / 10.f));
      }
    for (int preset : {0, 2, 5, 21, 22, 25, 36, 41, 42, 48})
      bench.addSilence("preset " + std::to_string(preset), presetRow(preset));
    bench.addSilence(kEverything, everything());

    const auto peer = [&](const char* label, const char* package, const char* file, Params params) {
      Peer p;
      p.label = label;
      p.package = package;
      p.file = file;
      p.params = std::move(params);
      p.path = findPeer(package, file);
      bench.addPeer(std::move(p));
    };
    peer(kLsp, "lsp-plugins-vst", "art-delay-stereo.so", lspTwoLines());
    peer(kZam, "zam-plugins", "ZamDelay-vst.so",
         {{"Time", 300.f / 8000.f}, {"Feedback", 0.6f}, {"Dry/Wet", 0.5f}});
    peer(kDragonfly, "dragonfly-reverb-vst", "DragonflyPlateReverb-vst.so", {});

    bench.run();
    bench.print();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qrv_peer_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
