/*
 * Turns an entry function or a shared object into a live AEffect and forwards calls to it. Both
 * factories run the entry through instantiate, which checks the returned record, then attach the
 * instance to the host and wrap it in a Plugin. From then on calls go through the record inside a
 * TestHost::Scope, mostly by way of dispatch. close clears fx, and that null pointer is what makes
 * later calls return zero or empty results.
 */
#include "host/plugin.h"

#include <cstdio>

namespace qrv::host {

namespace {

// Includes the terminator: readers force the last byte to zero, so at most 511 characters come
// back.
constexpr std::size_t kTextBuffer = 512;

// Callers may pass a null error when they don't want the reason.
void fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
}

// The cast prints a negative value as its bit pattern: -1 gives 0xffffffff. Two prefix characters,
// eight digits and the terminator take 11 of the 16 bytes.
std::string hex32(VstInt32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

// Tells fromLibrary whether the code may be unloaded after a failed load; only Untouchable keeps
// it mapped.
enum class Failure { None, NoInstance, Unusable, Untouchable };

// Runs the entry and checks what it returns. An instance with a bad magic is not closed: its
// dispatcher cannot be trusted, so it and its code are left alone.
AEffect* instantiate(VstEntry entry, TestHost& host, const LoadChecks& checks, std::string* error,
                     Failure& failure) {
  failure = Failure::None;
  AEffect* e = nullptr;
  {
    // A plug-in may call the host from inside its entry, before there is an AEffect to recognise
    // it by, so the scope has to be open already.
    TestHost::Scope scope(host);
    e = entry(TestHost::callback());
  }
  if (!e) {
    failure = Failure::NoInstance;
    fail(error, "the entry point returned no instance");
    return nullptr;
  }
  // Checked before the other fields, since a record with the wrong magic may not be laid out as an
  // AEffect at all.
  if (e->magic != kEffectMagic) {
    failure = Failure::Untouchable;
    fail(error, "bad magic " + hex32(e->magic) + " (expected " + hex32(kEffectMagic) + ")");
    return nullptr;
  }
  std::string reason;
  // A later check overwrites an earlier reason, so a missing dispatcher is the one reported when
  // several fail.
  if (checks.requireObject && !e->object) reason = "the instance has no object pointer";
  if (checks.requireUniqueID && e->uniqueID == 0) reason = "the instance has uniqueID 0";
  if (!e->dispatcher) reason = "the instance has no dispatcher";
  if (!reason.empty()) {
    failure = Failure::Unusable;
    fail(error, reason);
    // The magic matched, so a rejected instance is closed the normal way. Without a dispatcher
    // there is nothing to call.
    if (e->dispatcher) {
      TestHost::Scope scope(host);
      e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
    }
    return nullptr;
  }
  return e;
}

}  // namespace

std::unique_ptr<Plugin> Plugin::fromEntry(VstEntry entry, TestHost& host, std::string* error,
                                          LoadChecks checks) {
  if (!entry) {
    fail(error, "no entry point");
    return nullptr;
  }
  Failure failure;
  AEffect* e = instantiate(entry, host, checks, error, failure);
  if (!e) return nullptr;
  // Attached only after the checks pass, so a rejected instance is never registered; close undoes
  // this.
  host.attach(e);
  return std::unique_ptr<Plugin>(new Plugin(e, host));
}

std::unique_ptr<Plugin> Plugin::fromLibrary(const std::string& path, TestHost& host,
                                            std::string* error, LoadChecks checks) {
  // Collected locally so the path can be put in front, whether the loader or instantiate wrote it.
  std::string reason;
  auto library = SharedLibrary::open(path, &reason);
  if (!library) {
    fail(error, path + ": " + reason);
    return nullptr;
  }
  void* symbol = library->symbol("VSTPluginMain");
  if (!symbol) symbol = library->symbol("main");
  if (!symbol) {
    fail(error, path + ": exports neither VSTPluginMain nor main");
    return nullptr;
  }
  Failure failure;
  AEffect* e = instantiate(reinterpret_cast<VstEntry>(symbol), host, checks, &reason, failure);
  if (!e) {
    fail(error, path + ": " + reason);
    // The library would be unloaded on return, while an instance that was not closed may still
    // need its code, for example in a thread it started.
    if (failure == Failure::Untouchable) library->leak();
    return nullptr;
  }
  host.attach(e);
  std::unique_ptr<Plugin> plugin(new Plugin(e, host));
  // The plug-in now holds the library, so the code stays mapped for as long as the instance can be
  // called.
  plugin->library = std::move(library);
  return plugin;
}

// effClose runs code inside the library, so the unload has to come second. After an explicit
// close() the first step does nothing.
Plugin::~Plugin() {
  close();
  library.reset();
}

// A 0 may also mean the instance is closed or has no dispatcher, so callers can't tell that from a
// plug-in answering 0. The scope spans the whole call, which covers host callbacks made from
// within it.
VstIntPtr Plugin::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  if (!fx || !fx->dispatcher) return 0;
  TestHost::Scope scope(testHost);
  return fx->dispatcher(fx, opcode, index, value, ptr, opt);
}

void Plugin::open() { dispatch(effOpen); }

void Plugin::setSampleRate(float hz) {
  // The host is updated first because a plug-in may ask it for the rate while handling the
  // request. setBlockSize keeps the same order.
  testHost.setSampleRate(hz);
  dispatch(effSetSampleRate, 0, 0, nullptr, hz);
}

void Plugin::setBlockSize(VstInt32 frames) {
  testHost.setBlockSize(frames);
  dispatch(effSetBlockSize, 0, frames);
}

// The state travels in value: 1 switches processing on, 0 off.
void Plugin::resume() { dispatch(effMainsChanged, 0, 1); }

void Plugin::suspend() { dispatch(effMainsChanged, 0, 0); }

void Plugin::close() {
  if (!fx) return;
  AEffect* e = fx;
  // Cleared before effClose is sent, so a second close, or the destructor after an explicit one,
  // returns at the top.
  fx = nullptr;
  // Detached first, so an instance reusing the address is never mistaken for this one; the
  // scope still routes the calls made while closing.
  testHost.detach(e);
  TestHost::Scope scope(testHost);
  if (e->dispatcher) e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
}

// Audio calls use the record's own function pointers instead of the dispatcher, so each opens its
// own scope. When the pointer is missing the outputs are left untouched.
void Plugin::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (!fx || !fx->processReplacing) return;
  TestHost::Scope scope(testHost);
  fx->processReplacing(fx, inputs, outputs, frames);
}

void Plugin::process(float** inputs, float** outputs, VstInt32 frames) {
  if (!fx || !fx->process) return;
  TestHost::Scope scope(testHost);
  fx->process(fx, inputs, outputs, frames);
}

void Plugin::processDoubleReplacing(double** inputs, double** outputs, VstInt32 frames) {
  if (!fx || !fx->processDoubleReplacing) return;
  TestHost::Scope scope(testHost);
  fx->processDoubleReplacing(fx, inputs, outputs, frames);
}

VstIntPtr Plugin::processEvents(EventList& events) {
  return dispatch(effProcessEvents, 0, 0, events.get());
}

VstIntPtr Plugin::processEvents(const std::vector<MidiMessage>& messages) {
  // The list lives only until the call returns, so a plug-in has to copy any events it wants to
  // keep.
  EventList events(messages);
  return processEvents(events);
}

void Plugin::setParameter(VstInt32 index, float value) {
  if (!fx || !fx->setParameter) return;
  TestHost::Scope scope(testHost);
  fx->setParameter(fx, index, value);
}

float Plugin::getParameter(VstInt32 index) {
  if (!fx || !fx->getParameter) return 0.f;
  TestHost::Scope scope(testHost);
  return fx->getParameter(fx, index);
}

// The dispatcher's result is ignored, so text counts even if the plug-in returns 0. A request it
// doesn't handle leaves the zeroed buffer alone and gives an empty string.
std::string Plugin::text(VstInt32 opcode, VstInt32 index, VstIntPtr value) {
  char buffer[kTextBuffer] = {};
  dispatch(opcode, index, value, buffer);
  buffer[kTextBuffer - 1] = 0;
  return buffer;
}

std::string Plugin::parameterName(VstInt32 index) { return text(effGetParamName, index); }

std::string Plugin::parameterLabel(VstInt32 index) { return text(effGetParamLabel, index); }

std::string Plugin::parameterDisplay(VstInt32 index) { return text(effGetParamDisplay, index); }

void Plugin::setProgram(VstInt32 program) { dispatch(effSetProgram, 0, program); }

VstInt32 Plugin::program() { return static_cast<VstInt32>(dispatch(effGetProgram)); }

std::string Plugin::programName() { return text(effGetProgramName); }

void Plugin::setProgramName(const std::string& name) {
  dispatch(effSetProgramName, 0, 0, const_cast<char*>(name.c_str()));
}

std::optional<std::string> Plugin::programNameIndexed(VstInt32 index, VstInt32 category) {
  char buffer[kTextBuffer] = {};
  // Here the result does matter: 0 means no such name, while nonzero with an untouched buffer is a
  // valid empty name.
  if (!dispatch(effGetProgramNameIndexed, index, category, buffer)) return std::nullopt;
  buffer[kTextBuffer - 1] = 0;
  return std::string(buffer);
}

std::string Plugin::effectName() { return text(effGetEffectName); }

std::string Plugin::vendorString() { return text(effGetVendorString); }

std::string Plugin::productString() { return text(effGetProductString); }

VstIntPtr Plugin::canDo(const std::string& feature) {
  return dispatch(effCanDo, 0, 0, const_cast<char*>(feature.c_str()));
}

// The plug-in stores a pointer to its own memory in data and returns the byte count. The bytes are
// copied at once because that memory stays the plug-in's and may change on a later call.
std::vector<std::uint8_t> Plugin::chunk(bool preset) {
  void* data = nullptr;
  const VstIntPtr size = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

VstIntPtr Plugin::setChunk(const std::vector<std::uint8_t>& data, bool preset) {
  std::vector<std::uint8_t> copy = data;  // the plug-in gets memory it may not keep
  return dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(copy.size()),
                  copy.empty() ? nullptr : copy.data());
}

// The rectangle belongs to the plug-in, so it is returned by value.
std::optional<ERect> Plugin::editorRect() {
  ERect* rect = nullptr;
  if (!dispatch(effEditGetRect, 0, 0, &rect) || !rect) return std::nullopt;
  return *rect;
}

// The display travels in value and the parent window in ptr.
bool Plugin::openEditor(std::uintptr_t parentWindow, void* display) {
  return dispatch(effEditOpen, 0, reinterpret_cast<VstIntPtr>(display),
                  reinterpret_cast<void*>(parentWindow)) != 0;
}

void Plugin::idleEditor() { dispatch(effEditIdle); }

void Plugin::closeEditor() { dispatch(effEditClose); }

}  // namespace qrv::host
