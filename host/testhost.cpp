/*
 * Routes each call a plug-in makes through the C callback to a TestHost and answers it there. The
 * effect pointer is looked up in a process-wide registry that attach and detach maintain; an
 * unregistered one goes to the host of the innermost Scope on the calling thread. The answering
 * host reads its settable values under its own mutex, and some opcodes also append to its event
 * log. The setters and getters take the same mutex, so they may run while a plug-in calls from
 * another thread.
 */
#include "host/testhost.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <unordered_map>

namespace qrv::host {

namespace {

// Which host answers for which instance. The callback is a plain C function, so this is the
// only way from an AEffect* back to its TestHost.
struct Registry {
  std::mutex mutex;
  std::unordered_map<AEffect*, TestHost*> hosts;
};

Registry& registry() {
  static Registry r;
  return r;
}

thread_local TestHost* scopedHost = nullptr;

// A registered instance is answered by its own host even inside another host's Scope; the fallback
// serves a null or unregistered effect. The registry lock ends with this function, so it is never
// held together with the host mutex that answer takes.
TestHost* hostFor(AEffect* effect) {
  if (effect) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.hosts.find(effect);
    if (it != r.hosts.end()) return it->second;
  }
  return scopedHost;
}

extern "C" VstIntPtr testHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                      VstIntPtr value, void* ptr, float opt) {
  // With no host found the reply is 0, which for audioMasterPinConnected also means connected.
  TestHost* host = hostFor(effect);
  return host ? host->answer(effect, opcode, index, value, ptr, opt) : 0;
}

// Copies into a plug-in's buffer of `bytes`, terminated.
void copyOut(void* ptr, const std::string& text, std::size_t bytes) {
  if (!ptr || bytes == 0) return;
  // One byte is kept for the terminator: "abcdef" into 4 bytes copies 3 and leaves "abc".
  const std::size_t n = std::min(text.size(), bytes - 1);
  std::memcpy(ptr, text.data(), n);
  static_cast<char*>(ptr)[n] = 0;
}

// A feature name from the plug-in, read no further than a sane length.
std::string readFeature(const void* ptr) {
  if (!ptr) return {};
  const char* text = static_cast<const char*>(ptr);
  return std::string(text, strnlen(text, 256));
}

const char* kindName(HostEvent::Kind kind) {
  switch (kind) {
    case HostEvent::Kind::Automate:
      return "automate";
    case HostEvent::Kind::BeginEdit:
      return "beginEdit";
    case HostEvent::Kind::EndEdit:
      return "endEdit";
    case HostEvent::Kind::UpdateDisplay:
      return "updateDisplay";
    case HostEvent::Kind::WantMidi:
      return "wantMidi";
    case HostEvent::Kind::SizeWindow:
      return "sizeWindow";
    case HostEvent::Kind::IoChanged:
      return "ioChanged";
  }
  return "?";
}

}  // namespace

std::string describe(const HostEvent& event) {
  std::ostringstream os;
  os << kindName(event.kind) << "(index " << event.index << ", value " << event.value << ", opt "
     << event.opt << ")";
  return os.str();
}

TestHost::TestHost()
    : canDo{{"sendVstMidiEvent", 1},
            {"receiveVstMidiEvent", 1},
            {"sendVstTimeInfo", 1},
            {"sizeWindow", 1}} {
  // The record repeats the host's rate, and setSampleRate and setTimeInfo keep the two equal.
  time.sampleRate = rate;
  time.tempo = 120.0;
  time.flags = kVstTempoValid | kVstPpqPosValid;
}

TestHost::~TestHost() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // One host may be registered for several instances, so the search is by host and not by key.
  std::erase_if(r.hosts, [this](const auto& entry) { return entry.second == this; });
}

audioMasterCallback TestHost::callback() { return testHostCallback; }

TestHost::Scope::Scope(TestHost& host) : previous(scopedHost) { scopedHost = &host; }

// Restores the outer host, so nested scopes must end in reverse order, on the thread that opened
// them.
TestHost::Scope::~Scope() { scopedHost = previous; }

void TestHost::attach(AEffect* effect) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Attaching an instance again moves it to this host.
  r.hosts[effect] = this;
}

void TestHost::detach(AEffect* effect) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.hosts.find(effect);
  // An instance that has since moved to another host stays registered there.
  if (it != r.hosts.end() && it->second == this) r.hosts.erase(it);
}

void TestHost::setVersion(VstIntPtr v) {
  std::lock_guard lock(mutex);
  version = v;
}

void TestHost::setSampleRate(double hz) {
  std::lock_guard lock(mutex);
  rate = hz;
  time.sampleRate = hz;
}

double TestHost::sampleRate() const {
  std::lock_guard lock(mutex);
  return rate;
}

void TestHost::setBlockSize(VstInt32 frames) {
  std::lock_guard lock(mutex);
  blockSize = frames;
}

void TestHost::setInputLatency(VstInt32 frames) {
  std::lock_guard lock(mutex);
  inputLatency = frames;
}

void TestHost::setOutputLatency(VstInt32 frames) {
  std::lock_guard lock(mutex);
  outputLatency = frames;
}

void TestHost::setVendorString(const std::string& text) {
  std::lock_guard lock(mutex);
  vendor = text;
}

void TestHost::setProductString(const std::string& text) {
  std::lock_guard lock(mutex);
  product = text;
}

void TestHost::setVendorVersion(VstIntPtr v) {
  std::lock_guard lock(mutex);
  vendorVersion = v;
}

void TestHost::setCanDo(const std::string& feature, VstIntPtr answer) {
  std::lock_guard lock(mutex);
  canDo[feature] = answer;
}

void TestHost::setPinConnected(bool output, VstInt32 pin, bool connected) {
  std::lock_guard lock(mutex);
  pins[{output, pin}] = connected;
}

void TestHost::setTimeInfo(const VstTimeInfo& info) {
  std::lock_guard lock(mutex);
  time = info;
  // The caller's sampleRate is dropped: with a rate of 48000, a record that says 44100 is stored
  // as 48000.
  time.sampleRate = rate;
  timeAvailable = true;
}

void TestHost::setTransport(double tempo, double ppqPos, VstInt32 flags) {
  std::lock_guard lock(mutex);
  time.tempo = tempo;
  time.ppqPos = ppqPos;
  // Replaces the whole flag set, so flags left out, such as kVstTempoValid, are cleared.
  time.flags = flags;
  timeAvailable = true;
}

void TestHost::setSamplePosition(double samplePos, double ppqPos) {
  std::lock_guard lock(mutex);
  // Unlike setTransport, this leaves timeAvailable alone, so after setNoTimeInfo the plug-in still
  // gets 0.
  time.samplePos = samplePos;
  time.ppqPos = ppqPos;
}

void TestHost::setNoTimeInfo() {
  std::lock_guard lock(mutex);
  timeAvailable = false;
}

std::optional<VstTimeInfo> TestHost::timeInfo() const {
  std::lock_guard lock(mutex);
  if (!timeAvailable) return std::nullopt;
  return time;
}

VstIntPtr TestHost::lastTimeRequest() const {
  std::lock_guard lock(mutex);
  return timeMask;
}

std::vector<HostEvent> TestHost::events() const {
  std::lock_guard lock(mutex);
  return eventLog;
}

void TestHost::clearEvents() {
  std::lock_guard lock(mutex);
  eventLog.clear();
}

// Takes no lock: the caller must already hold the mutex, which is not recursive, as answer does.
void TestHost::record(const HostEvent& event) { eventLog.push_back(event); }

VstIntPtr TestHost::answer(AEffect* /*effect*/, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                           void* ptr, float opt) {
  std::lock_guard lock(mutex);
  switch (opcode) {
    case audioMasterAutomate:
      record(HostEvent::automate(index, opt));
      return 0;
    case audioMasterVersion:
      return version;
    case audioMasterPinConnected: {
      // The reply is inverted, 0 for connected. After setPinConnected(true, 1, false), a query
      // with value 1 and index 1 gets 1, while an unlisted pin gets 0.
      auto it = pins.find({value != 0, index});
      const bool connected = it == pins.end() || it->second;
      return connected ? 0 : 1;
    }
    case audioMasterWantMidi:
      record(HostEvent::wantMidi(value));
      return 0;
    case audioMasterGetTime:
      timeMask = value;
      if (!timeAvailable) return 0;
      // The plug-in gets a pointer, so it is given a copy that the setters never touch; handing
      // out time itself would let the record change while it is being read.
      timeReply = time;
      return reinterpret_cast<VstIntPtr>(&timeReply);
    case audioMasterIOChanged:
      record(HostEvent::ioChanged());
      return 1;
    case audioMasterSizeWindow:
      record(HostEvent::sizeWindow(index, value));
      return 1;
    case audioMasterGetSampleRate:
      // Drops the fraction: 44100.5 is reported as 44100.
      return static_cast<VstIntPtr>(rate);
    case audioMasterGetBlockSize:
      return blockSize;
    case audioMasterGetInputLatency:
      return inputLatency;
    case audioMasterGetOutputLatency:
      return outputLatency;
    case audioMasterGetVendorString:
      copyOut(ptr, vendor, kVstMaxVendorStrLen);
      return 1;
    case audioMasterGetProductString:
      copyOut(ptr, product, kVstMaxProductStrLen);
      return 1;
    case audioMasterGetVendorVersion:
      return vendorVersion;
    case audioMasterCanDo: {
      auto it = canDo.find(readFeature(ptr));
      return it == canDo.end() ? 0 : it->second;
    }
    case audioMasterGetLanguage:
      return 1;
    case audioMasterUpdateDisplay:
      record(HostEvent::updateDisplay());
      return 1;
    case audioMasterBeginEdit:
      record(HostEvent::beginEdit(index));
      return 0;
    case audioMasterEndEdit:
      record(HostEvent::endEdit(index));
      return 0;
    default:
      return 0;
  }
}

}  // namespace qrv::host
