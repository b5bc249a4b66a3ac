// A tiny effect and editor that log every virtual call they receive, for checking where the
// dispatcher and the entry points send each request.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vst/audioeffect.h"

namespace fake {

using Log = std::vector<std::string>;

// Turns a number into the shortest text that the six decimals of std::to_string allow, so expected
// log lines can be written by hand. 0.75 becomes "0.750000" and then "0.75"; 2 becomes "2.000000",
// then "2." and finally "2".
inline std::string num(double v) {
  std::string s = std::to_string(v);
  // The search stops at the decimal point at the latest, so zeros of the whole part survive: 100
  // gives "100." here, not "1".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

class Editor : public AEffEditor {
 public:
  // The log is held by reference and is written even from the destructor, so it must outlive the
  // editor.
  Editor(AudioEffect* effect, Log& log) : AEffEditor(effect), log(log) {}
  ~Editor() override { log.push_back("~Editor"); }

  bool getRect(ERect** r) override {
    // The caller receives a pointer to this object's own member, not a copy; it is valid only
    // while the editor lives.
    log.push_back("getRect");
    *r = &rect;
    return true;
  }
  bool open(void* ptr) override {
    // The handle is logged as a decimal number and never dereferenced here, so a made-up value
    // such as 16 shows up as "open 16".
    log.push_back("open " + std::to_string(reinterpret_cast<std::uintptr_t>(ptr)));
    // The base runs whatever opens says, because it stands on the left of the ||. With opens set
    // to false the base's answer alone decides the result.
    return AEffEditor::open(ptr) || opens;
  }
  void close() override { log.push_back("editor close"); }
  void idle() override { log.push_back("idle"); }
  bool onKeyDown(VstInt32 c, VstInt32 v, VstInt32 m) override {
    log.push_back("keyDown " + std::to_string(c) + " " + std::to_string(v) + " " +
                  std::to_string(m));
    return true;
  }
  bool onKeyUp(VstInt32 c, VstInt32 v, VstInt32 m) override {
    log.push_back("keyUp " + std::to_string(c) + " " + std::to_string(v) + " " + std::to_string(m));
    return true;
  }
  bool setKnobMode(VstInt32 mode) override {
    log.push_back("knobMode " + std::to_string(mode));
    return true;
  }
#if QRV_VST_DEPRECATED
  // The overrides in this block exist only while the deprecated interface is compiled in; override
  // needs matching declarations in the base.
  void draw(ERect*) override { log.push_back("draw"); }
  VstInt32 mouse(VstInt32 x, VstInt32 y) override {
    log.push_back("mouse " + std::to_string(x) + " " + std::to_string(y));
    return 1;
  }
  VstInt32 key(VstInt32 k) override {
    log.push_back("key " + std::to_string(k));
    return 1;
  }
  void top() override { log.push_back("top"); }
  void sleep() override { log.push_back("sleep"); }
#endif

  // The sides differ, so a mix-up of width and height shows in a test.
  ERect rect{0, 0, 300, 400};
  bool opens = true;

 private:
  Log& log;
};

// out = 2 * in + 0.5 on every channel; every other request is logged.
class Effect : public AudioEffectX {
 public:
  static constexpr VstInt32 kPrograms = 3;
  static constexpr VstInt32 kParams = 4;

  // Construction adds nothing to the log through the base constructor: virtual calls made there
  // cannot reach the overrides of this class yet. The log reference is bound only after the base
  // is complete.
  Effect(audioMasterCallback host, Log& log) : AudioEffectX(host, kPrograms, kParams), log(log) {
    setUniqueID(vstFourCC('F', 'a', 'k', 'e'));
    setNumInputs(2);
    setNumOutputs(2);
    canProcessReplacing(true);
  }
  // This entry is how a test sees that the object was really deleted, and when, relative to the
  // "close" entry.
  ~Effect() override { log.push_back("~Effect"); }

  void note(const std::string& s) { log.push_back(s); }
  // strncpy pads with zeros, so each call writes exactly 255 bytes however short the text is, and
  // the buffer must have room for them. A text of 255 characters or more arrives without a
  // terminator.
  void fill(char* text) const { std::strncpy(text, textToWrite.c_str(), 255); }

  void open() override { note("open"); }
  void close() override { note("close"); }
  void suspend() override { note("suspend"); }
  void resume() override { note("resume"); }
  void setSampleRate(float r) override {
    note("setSampleRate " + num(r));
    // The base still receives the value, so getSampleRate() and the conversions that depend on the
    // rate keep working. The log entry comes first and therefore precedes anything the base may
    // trigger.
    AudioEffectX::setSampleRate(r);
  }
  void setBlockSize(VstInt32 n) override {
    note("setBlockSize " + std::to_string(n));
    AudioEffectX::setBlockSize(n);
  }

  // Audio calls are counted instead of logged. A block of 1000 frames delivered as 512 and 488
  // leaves processCalls at 2, longestPiece at 512 and framesProcessed at 1000. The added 0.5 makes
  // processed silence differ from an output that was never written.
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    ++processCalls;
    longestPiece = std::max(longestPiece, frames);
    framesProcessed += frames;
    // Two channels are used without a check, matching the two inputs and outputs set in the
    // constructor, so both arrays need two valid pointers.
    for (VstInt32 c = 0; c < 2; ++c)
      for (VstInt32 k = 0; k < frames; ++k) out[c][k] = 2.f * in[c][k] + 0.5f;
  }
  // Only the request is recorded; the output buffers stay as they were.
  void processDoubleReplacing(double**, double**, VstInt32 frames) override {
    note("processDoubleReplacing " + std::to_string(frames));
  }

  // The value is not stored: getParameter answers 0.25 whatever was set before.
  void setParameter(VstInt32 i, float v) override {
    note("setParameter " + std::to_string(i) + " " + num(v));
  }
  float getParameter(VstInt32 i) override {
    note("getParameter " + std::to_string(i));
    return 0.25f;
  }

  VstInt32 getProgram() override {
    note("getProgram");
    // The last valid index for three programs, independent of what setProgram received.
    return 2;
  }
  void setProgram(VstInt32 p) override { note("setProgram " + std::to_string(p)); }
  // The name is read up to its terminator, so it must be a valid C string.
  void setProgramName(char* name) override { note("setProgramName " + std::string(name)); }
  void getProgramName(char* name) override {
    note("getProgramName");
    fill(name);
  }
  void getParameterLabel(VstInt32 i, char* t) override {
    note("getParameterLabel " + std::to_string(i));
    fill(t);
  }
  void getParameterDisplay(VstInt32 i, char* t) override {
    note("getParameterDisplay " + std::to_string(i));
    fill(t);
  }
  void getParameterName(VstInt32 i, char* t) override {
    note("getParameterName " + std::to_string(i));
    fill(t);
  }

  VstInt32 getChunk(void** data, bool isPreset) override {
    note(std::string("getChunk ") + (isPreset ? "preset" : "bank"));
    *data = chunk;
    // The size is 12: eleven characters and the terminator. The effect keeps ownership of the
    // array, and the caller must not free it.
    return sizeof chunk;
  }
  // The data pointer is ignored, so a test may pass any address together with a size.
  VstInt32 setChunk(void*, VstInt32 size, bool isPreset) override {
    note("setChunk " + std::to_string(size) + (isPreset ? " preset" : " bank"));
    return 1;
  }

  bool canParameterBeAutomated(VstInt32 i) override {
    note("canParameterBeAutomated " + std::to_string(i));
    // Parameter 1 alone is refused, so both answers can be seen coming through.
    return i != 1;
  }
  bool string2parameter(VstInt32 i, char* text) override {
    note("string2parameter " + std::to_string(i) + " " + text);
    return true;
  }
  bool getProgramNameIndexed(VstInt32 category, VstInt32 i, char* text) override {
    note("getProgramNameIndexed " + std::to_string(category) + " " + std::to_string(i));
    fill(text);
    // The text is written even when the index is refused: 2 gives true, 3 gives false, and both
    // fill the buffer. The category has no influence.
    return i < kPrograms;
  }
  // The properties record is left untouched, here and in the two methods below; only the index and
  // the answer can be checked.
  bool getInputProperties(VstInt32 i, VstPinProperties*) override {
    note("getInputProperties " + std::to_string(i));
    return true;
  }
  bool getOutputProperties(VstInt32 i, VstPinProperties*) override {
    note("getOutputProperties " + std::to_string(i));
    return true;
  }
  bool getParameterProperties(VstInt32 i, VstParameterProperties*) override {
    note("getParameterProperties " + std::to_string(i));
    return true;
  }
  VstInt32 getPlugCategory() override {
    note("getPlugCategory");
    return kPlugCategRoomFx;
  }
  bool getEffectName(char* t) override {
    note("getEffectName");
    fill(t);
    return true;
  }
  bool getVendorString(char* t) override {
    note("getVendorString");
    fill(t);
    return true;
  }
  bool getProductString(char* t) override {
    note("getProductString");
    fill(t);
    return true;
  }
  VstInt32 getVendorVersion() override {
    note("getVendorVersion");
    return 1234;
  }
  // The pointer argument is left out of the log because its value would change from run to run.
  VstIntPtr vendorSpecific(VstInt32 a, VstIntPtr b, void*, float f) override {
    note("vendorSpecific " + std::to_string(a) + " " + std::to_string(b) + " " + num(f));
    return 77;
  }
  VstInt32 canDo(char* text) override {
    note("canDo " + std::string(text));
    // In VST terms -1 is a definite no, which differs from the 0 of an unknown feature, so a
    // caller that flattens the answer to true or false is noticed.
    return -1;
  }
  VstInt32 getTailSize() override {
    note("getTailSize");
    return 4410;
  }
  bool setBypass(bool on) override {
    note(std::string("setBypass ") + (on ? "on" : "off"));
    return true;
  }
  bool setProcessPrecision(VstInt32 p) override {
    note("setProcessPrecision " + std::to_string(p));
    // Double precision is refused, which gives tests a false answer as well as a true one.
    return p == kVstProcessPrecision32;
  }
  VstInt32 processEvents(VstEvents* events) override {
    // Only the count is read, so the events themselves may be absent, but the record must not be
    // null.
    note("processEvents " + std::to_string(events->numEvents));
    return 1;
  }
  VstInt32 startProcess() override {
    note("startProcess");
    return 1;
  }
  VstInt32 stopProcess() override {
    note("stopProcess");
    return 1;
  }
  bool beginSetProgram() override {
    note("beginSetProgram");
    return true;
  }
  bool endSetProgram() override {
    note("endSetProgram");
    return true;
  }
  VstInt32 getNumMidiInputChannels() override {
    note("getNumMidiInputChannels");
    return 16;
  }
  VstInt32 getNumMidiOutputChannels() override {
    note("getNumMidiOutputChannels");
    // Differs from the 16 input channels, so a swap of the two queries shows.
    return 3;
  }

  // Every text getter of this class writes this string; a test can replace it to see how longer
  // texts are handled.
  std::string textToWrite = "text";
  char chunk[12] = "chunk bytes";
  int processCalls = 0;
  VstInt32 longestPiece = 0;
  VstInt32 framesProcessed = 0;

 private:
  // Must outlive the effect, whose destructor still writes to it.
  Log& log;
};

}  // namespace fake
