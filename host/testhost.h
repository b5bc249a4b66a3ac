// The host side of the callback: answers a plug-in's requests from settable values and logs the
// requests that report something (automation, edits, display updates, MIDI wish, window size).
// One TestHost may serve several instances; several TestHosts may live in one process.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vst/aeffect.h"

namespace qrv::host {

struct HostEvent {
  enum class Kind { Automate, BeginEdit, EndEdit, UpdateDisplay, WantMidi, SizeWindow, IoChanged };

  Kind kind = Kind::UpdateDisplay;
  VstInt32 index = 0;   // parameter; width for SizeWindow
  VstIntPtr value = 0;  // filter for WantMidi; height for SizeWindow
  float opt = 0.f;      // the automated value

  static HostEvent automate(VstInt32 index, float value) {
    return {Kind::Automate, index, 0, value};
  }
  static HostEvent beginEdit(VstInt32 index) { return {Kind::BeginEdit, index, 0, 0.f}; }
  static HostEvent endEdit(VstInt32 index) { return {Kind::EndEdit, index, 0, 0.f}; }
  static HostEvent updateDisplay() { return {Kind::UpdateDisplay, 0, 0, 0.f}; }
  static HostEvent wantMidi(VstIntPtr filter) { return {Kind::WantMidi, 0, filter, 0.f}; }
  static HostEvent sizeWindow(VstInt32 width, VstInt32 height) {
    return {Kind::SizeWindow, width, height, 0.f};
  }
  static HostEvent ioChanged() { return {Kind::IoChanged, 0, 0, 0.f}; }

  friend bool operator==(const HostEvent&, const HostEvent&) = default;
};

std::string describe(const HostEvent& event);
inline void PrintTo(const HostEvent& event, std::ostream* os) { *os << describe(event); }

class TestHost {
 public:
  TestHost();
  ~TestHost();  // stops answering for any instance still attached
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // The callback handed to entry points; it finds the TestHost of the calling instance.
  static audioMasterCallback callback();

  // While a Scope lives, calls on this thread from instances not attached to any host (a null
  // effect, or one still inside its entry point or its effClose) go to `host`.
  class Scope {
   public:
    explicit Scope(TestHost& host);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TestHost* previous;
  };

  void attach(AEffect* effect);
  void detach(AEffect* effect);

  // Answers.
  void setVersion(VstIntPtr version);  // 2400; 0 makes plug-ins refuse to start
  void setSampleRate(double hz);       // also the time record's sampleRate
  double sampleRate() const;
  void setBlockSize(VstInt32 frames);
  void setInputLatency(VstInt32 frames);
  void setOutputLatency(VstInt32 frames);
  void setVendorString(const std::string& text);
  void setProductString(const std::string& text);
  void setVendorVersion(VstIntPtr version);
  // 1 yes, 0 unknown, -1 no. Unlisted features answer 0.
  void setCanDo(const std::string& feature, VstIntPtr answer);
  // A pin is connected unless set otherwise.
  void setPinConnected(bool output, VstInt32 pin, bool connected);

  // The time record audioMasterGetTime answers with (its sampleRate is always the host's).
  void setTimeInfo(const VstTimeInfo& info);
  void setTransport(double tempo, double ppqPos, VstInt32 flags);  // keeps samplePos
  void setSamplePosition(double samplePos, double ppqPos);
  void setNoTimeInfo();  // audioMasterGetTime answers 0
  std::optional<VstTimeInfo> timeInfo() const;
  VstIntPtr lastTimeRequest() const;  // the mask of the latest audioMasterGetTime, -1 if none

  std::vector<HostEvent> events() const;
  void clearEvents();

  VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                   float opt);

 private:
  void record(const HostEvent& event);

  mutable std::mutex mutex;
  VstIntPtr version = 2400;
  double rate = 44100.0;
  VstInt32 blockSize = 512;
  VstInt32 inputLatency = 0;
  VstInt32 outputLatency = 0;
  std::string vendor = "qrv";
  std::string product = "qrvhost";
  VstIntPtr vendorVersion = 1;
  std::map<std::string, VstIntPtr> canDo;
  std::map<std::pair<bool, VstInt32>, bool> pins;
  bool timeAvailable = true;
  VstTimeInfo time{};
  VstTimeInfo timeReply{};  // what the plug-in reads; valid until its next request
  VstIntPtr timeMask = -1;
  std::vector<HostEvent> eventLog;
};

// Creates an effect class in this process as an entry point would: inside the host's scope (so
// the calls its constructor makes reach this host), then attached for all later calls.
template <typename Effect>
std::unique_ptr<Effect> createAttached(TestHost& host) {
  std::unique_ptr<Effect> effect;
  {
    TestHost::Scope scope(host);
    effect = std::make_unique<Effect>(TestHost::callback());
  }
  host.attach(effect->getAeffect());
  return effect;
}

}  // namespace qrv::host
