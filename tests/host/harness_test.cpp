// The harness itself: loading and its checks, which host answers which instance, event lists,
// and loading the probe as a real shared object.
#include "host/harness.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/vst/vstmain.h"
#include "tests/host/probe.h"

namespace {

using qrv::host::EventList;
using qrv::host::MidiMessage;
using qrv::host::Plugin;
using qrv::host::TestHost;

// Every instance made here is a Probe.
Probe& probeOf(Plugin& p) { return *static_cast<Probe*>(AudioEffect::fromAEffect(p.effect())); }

// Hand-made records for entries that return something unusable.
int closes = 0;

// Answers 0 to every opcode and counts effClose in the shared counter, which a test must set to 0
// before it loads a record.
extern "C" VstIntPtr countCloses(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == effClose) ++closes;
  return 0;
}

// The value-initialised record leaves every field not set here at zero, so the dispatcher is its
// only callable entry.
AEffect record(VstInt32 magic, VstInt32 id, void* object) {
  AEffect e{};
  e.magic = magic;
  e.uniqueID = id;
  e.object = object;
  e.dispatcher = countCloses;
  return e;
}

// Only its address matters: it stands as a non-null object pointer and is not an AudioEffect, so
// probeOf must not be used on these records.
int someObject;
// Each of the three records fails one check and passes the other two, which ties the reported
// reason to that check alone.
AEffect badMagic = record(0x12345678, 1, &someObject);
AEffect noID = record(kEffectMagic, 0, &someObject);
AEffect noObject = record(kEffectMagic, 1, nullptr);

struct LoadCase {
  const char* what;
  qrv::host::VstEntry entry;
  const char* error;  // part of the reason; nullptr: loads
  int closes;         // close requests the harness must send to the refused instance
};

// With a wrong magic the record cannot be taken for an effect, so its dispatcher must not be
// called and 0 closes are expected. The two records with a good magic are refused later and must
// be closed once each.
TEST(Load, ChecksWhatTheEntryReturns) {
  const LoadCase cases[] = {
      {"our entry", VSTPluginMain, nullptr, 0},
      {"no instance", [](audioMasterCallback) -> AEffect* { return nullptr; }, "no instance", 0},
      {"bad magic", [](audioMasterCallback) { return &badMagic; }, "bad magic 0x12345678", 0},
      {"uniqueID 0", [](audioMasterCallback) { return &noID; }, "uniqueID 0", 1},
      {"no object", [](audioMasterCallback) { return &noObject; }, "no object", 1},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost host;
    // The counter outlives a case, so without this reset the closes of one row would show up in
    // the next.
    closes = 0;
    std::string error;
    auto plugin = Plugin::fromEntry(c.entry, host, &error);
    EXPECT_EQ(plugin != nullptr, c.error == nullptr);
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The accepted instance is still alive here, and the probe has a dispatcher of its own, so the
    // first row leaves the counter at 0.
    EXPECT_EQ(closes, c.closes);
  }
}

// A version answer of 0 makes the entry return null, so the harness gives the same reason as for
// an entry that creates nothing.
TEST(Load, HostRefusingVersionGivesNoInstance) {
  TestHost host;
  host.setVersion(0);
  std::string error;
  EXPECT_EQ(Plugin::fromEntry(VSTPluginMain, host, &error), nullptr);
  EXPECT_NE(error.find("no instance"), std::string::npos);
}

// Uses the record that the table above expects to be refused. With the object check off it loads,
// and its single close now comes from destroying the plugin, not from the refusal.
TEST(Load, ObjectCheckCanBeRelaxed) {
  TestHost host;
  qrv::host::LoadChecks lenient;
  lenient.requireObject = false;
  closes = 0;
  auto plugin =
      Plugin::fromEntry([](audioMasterCallback) { return &noObject; }, host, nullptr, lenient);
  ASSERT_NE(plugin, nullptr);
  plugin.reset();
  EXPECT_EQ(closes, 1);
}

// Calls from inside the entry point reach the host that is creating the instance, and later
// calls the host the instance belongs to, with several hosts at work on several threads.
TEST(Routing, EachInstanceTalksToItsOwnHost) {
  // Every thread gives its host different answers, so a call that reaches the wrong host is
  // visible: thread 2 expects version 2402, product "host2" and tempo 102.
  constexpr int kThreads = 4;
  constexpr int kInstances = 8;
  // Each thread writes only to its own element, so no lock is needed; the main thread reads them
  // after the joins.
  std::vector<std::string> failures[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      TestHost host;
      host.setVersion(2400 + t);
      host.setProductString("host" + std::to_string(t));
      host.setTransport(100.0 + t, 0.0, kVstTempoValid);
      // Declared after the host, so the instances are destroyed first, while their host still
      // exists.
      std::vector<std::unique_ptr<Plugin>> plugins;
      for (int i = 0; i < kInstances; ++i)
        plugins.push_back(Plugin::fromEntry(VSTPluginMain, host));
      float a[8] = {}, b[8] = {};
      // The same two buffers serve as input and output, so the block is processed in place.
      float* io[] = {a, b};
      for (auto& p : plugins) {
        if (!p) {
          failures[t].push_back("no instance");
          continue;
        }
        // The probe asks for the tempo during this call, while version and product were stored in
        // its constructor. Together they cover routing both inside the entry point and after it.
        p->processReplacing(io, io, 8);
        Probe& probe = probeOf(*p);
        if (probe.versionAtCreation != 2400 + t) failures[t].push_back("version");
        if (probe.productAtCreation != "host" + std::to_string(t)) failures[t].push_back("product");
        if (probe.lastTempo != 100.0 + t) failures[t].push_back("tempo");
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], std::vector<std::string>{}) << t;
}

TEST(Routing, AutomationFromTheEffectIsLoggedByItsHost) {
  // The second host takes no part; its empty log shows that the automation did not go astray.
  TestHost host, other;
  auto plugin = Plugin::fromEntry(VSTPluginMain, host);
  ASSERT_NE(plugin, nullptr);
  probeOf(*plugin).setParameterAutomated(Probe::kMix, 0.25f);
  EXPECT_EQ(host.events(),
            std::vector<qrv::host::HostEvent>{qrv::host::HostEvent::automate(Probe::kMix, 0.25f)});
  EXPECT_TRUE(other.events().empty());
  EXPECT_EQ(plugin->getParameter(Probe::kMix), 0.25f);
}

TEST(Events, ArriveInOrderWhateverTheirNumber) {
  TestHost host;
  auto plugin = Plugin::fromEntry(VSTPluginMain, host);
  ASSERT_NE(plugin, nullptr);
  Probe& probe = probeOf(*plugin);
  // A count of 3 gives frames 0, 3 and 6. No block is processed between the rounds, so the probe's
  // waiting notes add up to 46, which stays below its limit of 64.
  for (int count : {0, 1, 2, 3, 40}) {
    SCOPED_TRACE(count);
    std::vector<MidiMessage> messages;
    std::vector<VstInt32> frames;
    for (int i = 0; i < count; ++i) {
      messages.push_back({i * 3, 0x90, 60, 100});
      frames.push_back(i * 3);
    }
    EXPECT_EQ(plugin->processEvents(messages), 1);
    EXPECT_EQ(probe.eventFrames, frames);
    EXPECT_EQ(probe.eventTypes,
              std::vector<VstInt32>(static_cast<std::size_t>(count), kVstMidiType));
  }
}

TEST(Events, MixedKindsKeepTheirOrder) {
  TestHost host;
  auto plugin = Plugin::fromEntry(VSTPluginMain, host);
  ASSERT_NE(plugin, nullptr);
  EventList list;
  list.addMidi({0, 0x90, 60, 127});
  list.addSysex(5, {0xF0, 0x7E, 0xF7});
  list.addOther(3, 7);
  list.addMidi({9, 0x80, 60, 0}, 24);
  plugin->processEvents(list);
  // 1 is a MIDI event, 6 is sysex, and 3 is the type handed to addOther, whose frame is 7.
  EXPECT_EQ(probeOf(*plugin).eventTypes, (std::vector<VstInt32>{1, 6, 3, 1}));
  EXPECT_EQ(probeOf(*plugin).eventFrames, (std::vector<VstInt32>{0, 5, 7, 9}));
}

// The probe loaded as hosts load it.
std::string run(const std::string& command) {
  // Stays empty if the command cannot be started or prints nothing, so callers have to check for
  // that.
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  return out;
}

TEST(SharedObject, ExportsOnlyTheTwoEntryNames) {
  const std::string symbols = run("nm -D --defined-only " + std::string(QRV_PROBE_PLUGIN));
  ASSERT_FALSE(symbols.empty()) << "nm gave nothing";
  std::set<std::string> names;
  char line[512];
  for (std::size_t pos = 0; pos < symbols.size();) {
    const std::size_t end = symbols.find('\n', pos);
    // On a last row without a newline, end is npos; substr then stops at the end of the text, and
    // the next line ends the loop.
    const std::string row = symbols.substr(pos, end - pos);
    pos = end == std::string::npos ? symbols.size() : end + 1;
    char type = 0;
    // The skipped address does not count towards the result, so 2 means that both type and name
    // were read. The width of 511 leaves room for the terminator in line.
    if (std::sscanf(row.c_str(), "%*s %c %511s", &type, line) == 2) names.insert(line);
  }
  EXPECT_EQ(names, (std::set<std::string>{"VSTPluginMain", "main"}));
}

TEST(SharedObject, LoadsThroughEitherEntryName) {
  for (const char* path : {QRV_PROBE_PLUGIN, QRV_PROBE_MAINONLY_PLUGIN}) {
    SCOPED_TRACE(path);
    TestHost host;
    std::string error;
    auto plugin = Plugin::fromLibrary(path, host, &error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_EQ(plugin->uniqueID(), Probe::kUniqueID);
    EXPECT_EQ(plugin->effectName(), "QRV Probe");
    EXPECT_EQ(plugin->programNameIndexed(2), "Quarter");
    // The probe has programs 0 to 2, so 3 is the first index it refuses.
    EXPECT_EQ(plugin->programNameIndexed(3), std::nullopt);
  }
}

// A program's start function is also called main and gets an argument count first. Such small
// numbers must be refused, not called as a host callback.
TEST(SharedObject, LegacyMainRefusesAnArgumentCount) {
  void* handle = ::dlopen(QRV_PROBE_PLUGIN, RTLD_LOCAL | RTLD_NOW);
  ASSERT_NE(handle, nullptr);
  using Entry = AEffect* (*)(std::uintptr_t);
  // Typed to take an integer, so that the loop can pass plain numbers where the entry expects a
  // callback pointer.
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, "main"));
  ASSERT_NE(entry, nullptr);
  for (std::uintptr_t argc : {0, 1, 3, 0xff}) EXPECT_EQ(entry(argc), nullptr) << argc;
  ::dlclose(handle);
}

TEST(SharedObject, FailuresComeBackAsText) {
  Dl_info info{};
  // The cast picks the double overload of cos. dladdr then names the library that holds it: a real
  // shared object that loads but has neither entry, as the third case needs.
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {"/nonexistent/plugin.so", "no such file"},
      {__FILE__, "ELF"},
      {info.dli_fname, "neither VSTPluginMain nor main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TestHost host;
    std::string error;
    EXPECT_EQ(Plugin::fromLibrary(c.path, host, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // rfind from position 0 can only match at the start, so the message has to begin with the
    // path.
    EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
  }
}

}  // namespace
