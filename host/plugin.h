// A loaded plug-in instance, driven only through its AEffect record and dispatcher, the way a
// real host drives it. Made from an entry function in this process or from a .so file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/eventlist.h"
#include "host/library.h"
#include "host/testhost.h"
#include "platform/vst/aeffect.h"

namespace qrv::host {

using VstEntry = AEffect* (*)(audioMasterCallback);

// What an instance must satisfy to be accepted, beyond the magic.
struct LoadChecks {
  // Some hosts assert on a null object; plug-ins of one common framework leave it null, so a
  // host for third-party plug-ins accepts that.
  bool requireObject = true;
  bool requireUniqueID = true;
};

class Plugin {
 public:
  // nullptr and the reason in *error when the entry gives no usable instance (none, bad magic,
  // no dispatcher, or failing `checks`). `host` must outlive the plug-in.
  static std::unique_ptr<Plugin> fromEntry(VstEntry entry, TestHost& host,
                                           std::string* error = nullptr, LoadChecks checks = {});
  // Loads the file (RTLD_LOCAL | RTLD_NOW) and uses VSTPluginMain, else main.
  static std::unique_ptr<Plugin> fromLibrary(const std::string& path, TestHost& host,
                                             std::string* error = nullptr, LoadChecks checks = {});
  ~Plugin();  // closes the instance, then unloads its library
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  AEffect* effect() const { return fx; }
  TestHost& host() const { return testHost; }
  VstInt32 numInputs() const { return fx ? fx->numInputs : 0; }
  VstInt32 numOutputs() const { return fx ? fx->numOutputs : 0; }
  VstInt32 numParams() const { return fx ? fx->numParams : 0; }
  VstInt32 numPrograms() const { return fx ? fx->numPrograms : 0; }
  VstInt32 flags() const { return fx ? fx->flags : 0; }
  VstInt32 uniqueID() const { return fx ? fx->uniqueID : 0; }
  VstInt32 initialDelay() const { return fx ? fx->initialDelay : 0; }

  // Any request; 0 once closed.
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.f);

  void open();
  void setSampleRate(float hz);  // the host answers the same rate from then on
  void setBlockSize(VstInt32 frames);
  void resume();
  void suspend();
  void close();  // idempotent

  void processReplacing(float** inputs, float** outputs, VstInt32 frames);
  void process(float** inputs, float** outputs, VstInt32 frames);  // accumulating
  void processDoubleReplacing(double** inputs, double** outputs, VstInt32 frames);
  VstIntPtr processEvents(EventList& events);
  VstIntPtr processEvents(const std::vector<MidiMessage>& messages);

  void setParameter(VstInt32 index, float value);
  float getParameter(VstInt32 index);
  std::string parameterName(VstInt32 index);
  std::string parameterLabel(VstInt32 index);
  std::string parameterDisplay(VstInt32 index);

  void setProgram(VstInt32 program);
  VstInt32 program();
  std::string programName();
  void setProgramName(const std::string& name);
  std::optional<std::string> programNameIndexed(VstInt32 index, VstInt32 category = -1);

  std::string effectName();
  std::string vendorString();
  std::string productString();
  VstIntPtr canDo(const std::string& feature);

  // A copy of the plug-in's chunk; empty when it gives none. preset: index 1 instead of 0.
  std::vector<std::uint8_t> chunk(bool preset = false);
  VstIntPtr setChunk(const std::vector<std::uint8_t>& data, bool preset = false);

  std::optional<ERect> editorRect();
  bool openEditor(std::uintptr_t parentWindow, void* display = nullptr);
  void idleEditor();
  void closeEditor();

  // A text request into a zeroed buffer far larger than any limit.
  std::string text(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);

 private:
  Plugin(AEffect* effect, TestHost& host) : fx(effect), testHost(host) {}

  std::unique_ptr<SharedLibrary> library;  // declared first: unloaded after the instance
  AEffect* fx;
  TestHost& testHost;
};

}  // namespace qrv::host
