// Where the dispatcher sends each request and what it answers. Built twice: in the default build
// deprecated requests answer 0 and reach nothing; with QRV_VST_DEPRECATED=1 the older handling.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/vst/fakeeffect.h"

namespace {

// Names the argument a request needs, so table rows stay plain data and Pointee::get turns the
// name into an address when the request is sent. None sends null.
enum class Ptr { None, Text, Name, ChunkOut, ChunkIn, Pin, ParamProps, Events, RectOut, Window };

// One dispatcher call and its expected outcome. Rows are filled by position, so reordering the
// fields breaks the tables. Empty calls mean that the request must reach neither the effect nor
// the editor.
struct Request {
  const char* what;
  VstInt32 opcode;
  VstInt32 index = 0;
  VstIntPtr value = 0;
  float opt = 0.f;
  Ptr ptr = Ptr::None;
  std::vector<std::string> calls;  // the virtual calls it must cause, in order
  VstIntPtr answer = 0;
};

// Storage for whatever a request points at.
struct Pointee {
  char text[256] = {};
  char name[8] = "Lead";
  void* chunkOut = nullptr;
  // Five bytes, matching the size 5 that the chunk rows send in value.
  char chunkIn[5] = {1, 2, 3, 4, 5};
  VstPinProperties pin{};
  VstParameterProperties props{};
  VstEvent events[3]{};
  VstEvents* list = nullptr;
  ERect* rect = nullptr;
  // Raw words are used because the list needs room for three event pointers, more than VstEvents
  // declares on x86_64. Eight words are 64 bytes there, against 16 for the header and 24 for the
  // pointers; on i386 they are 32 bytes against 8 and 12.
  std::vector<std::uintptr_t> listStorage = std::vector<std::uintptr_t>(8);

  // Gives the address to send for a request. ChunkOut and RectOut yield the address of a pointer,
  // because those requests answer by storing a pointer through it; the others yield the data
  // itself.
  void* get(Ptr p) {
    switch (p) {
      case Ptr::None:
        return nullptr;
      case Ptr::Text:
        return text;
      case Ptr::Name:
        return name;
      case Ptr::ChunkOut:
        return &chunkOut;
      case Ptr::ChunkIn:
        return chunkIn;
      case Ptr::Pin:
        return &pin;
      case Ptr::ParamProps:
        return &props;
      case Ptr::Events:
        list = reinterpret_cast<VstEvents*>(listStorage.data());
        list->numEvents = 3;
        return list;
      case Ptr::RectOut:
        return &rect;
      case Ptr::Window:
        // Just a recognisable number: 0x1234 is 4660 in decimal, which the rows expect back as
        // "open 4660".
        return reinterpret_cast<void*>(std::uintptr_t{0x1234});
    }
    return nullptr;
  }
};

// Drives one effect through its AEffect record, as a host would. The effect and its editor write
// to the same log, so a single comparison shows which of them was reached and in what order.
class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = new fake::Effect(nullptr, log);
    e = fx->getAeffect();
    // Drops whatever construction may have logged, so tests start from an empty log.
    log.clear();
  }
  void TearDown() override {
    // effClose deletes the effect, and log is still alive at this point. A test that closes the
    // effect itself must set e to null, or this would call through a freed record.
    if (e) e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
  }
  // Once attached, the editor belongs to the effect, which deletes it on close. A test that
  // detaches it takes over the deletion.
  void withEditor() {
    editor = new fake::Editor(fx, log);
    fx->setEditor(editor);
  }
  VstIntPtr send(const Request& r) {
    return e->dispatcher(e, r.opcode, r.index, r.value, pointee.get(r.ptr), r.opt);
  }
  // Clears the log, sends the request and compares both the answer and the full list of calls, so
  // an extra, repeated or reordered call fails as well as an absent one.
  void expectRouted(const Request& r) {
    SCOPED_TRACE(r.what);
    log.clear();
    EXPECT_EQ(send(r), r.answer);
    EXPECT_EQ(log, r.calls);
  }

  fake::Log log;
  fake::Effect* fx = nullptr;
  fake::Editor* editor = nullptr;
  AEffect* e = nullptr;
  // Shared by all requests a test sends, so what one request writes here is still there for the
  // next.
  Pointee pointee;
};

TEST_F(Dispatcher, RoutesEachRequestToItsOperation) {
  // The answer alone is not enough for some rows: setting program 2 and the refused program 3 both
  // answer 0, and only the log tells them apart. Programs run from 0 to 2 and parameters from 0 to
  // 3, so 3 and 4 are the first refused indices. For chunks, index 0 means bank and 1 means
  // preset. An indexed program name passes value before index, hence "-1 1" for index 1 and value
  // -1. The vendor request logs its hexadecimal arguments in decimal.
  const Request table[] = {
      {"open", effOpen, 0, 0, 0, Ptr::None, {"open"}, 0},
      {"set program", effSetProgram, 0, 2, 0, Ptr::None, {"setProgram 2"}, 0},
      {"set program past the last", effSetProgram, 0, 3, 0, Ptr::None, {}, 0},
      {"set program negative", effSetProgram, 0, -1, 0, Ptr::None, {}, 0},
      {"get program", effGetProgram, 0, 0, 0, Ptr::None, {"getProgram"}, 2},
      {"set program name", effSetProgramName, 0, 0, 0, Ptr::Name, {"setProgramName Lead"}, 0},
      {"get program name", effGetProgramName, 0, 0, 0, Ptr::Text, {"getProgramName"}, 0},
      {"parameter label", effGetParamLabel, 3, 0, 0, Ptr::Text, {"getParameterLabel 3"}, 0},
      {"parameter display", effGetParamDisplay, 1, 0, 0, Ptr::Text, {"getParameterDisplay 1"}, 0},
      {"parameter name", effGetParamName, 0, 0, 0, Ptr::Text, {"getParameterName 0"}, 0},
      {"parameter name past the last", effGetParamName, 4, 0, 0, Ptr::Text, {}, 0},
      {"parameter name negative", effGetParamName, -1, 0, 0, Ptr::Text, {}, 0},
      {"sample rate in opt",
       effSetSampleRate,
       0,
       0,
       48000.f,
       Ptr::None,
       {"setSampleRate 48000"},
       0},
      {"block size", effSetBlockSize, 0, 256, 0, Ptr::None, {"setBlockSize 256"}, 0},
      {"resume", effMainsChanged, 0, 1, 0, Ptr::None, {"resume"}, 0},
      {"suspend", effMainsChanged, 0, 0, 0, Ptr::None, {"suspend"}, 0},
      {"bank chunk", effGetChunk, 0, 0, 0, Ptr::ChunkOut, {"getChunk bank"}, 12},
      {"preset chunk", effGetChunk, 1, 0, 0, Ptr::ChunkOut, {"getChunk preset"}, 12},
      {"set bank chunk", effSetChunk, 0, 5, 0, Ptr::ChunkIn, {"setChunk 5 bank"}, 1},
      {"set preset chunk", effSetChunk, 1, 5, 0, Ptr::ChunkIn, {"setChunk 5 preset"}, 1},
      {"events", effProcessEvents, 0, 0, 0, Ptr::Events, {"processEvents 3"}, 1},
      {"automatable", effCanBeAutomated, 0, 0, 0, Ptr::None, {"canParameterBeAutomated 0"}, 1},
      {"not automatable", effCanBeAutomated, 1, 0, 0, Ptr::None, {"canParameterBeAutomated 1"}, 0},
      {"automatable past the last", effCanBeAutomated, 9, 0, 0, Ptr::None, {}, 0},
      {"text to parameter",
       effString2Parameter,
       2,
       0,
       0,
       Ptr::Name,
       {"string2parameter 2 Lead"},
       1},
      {"program name indexed",
       effGetProgramNameIndexed,
       1,
       -1,
       0,
       Ptr::Text,
       {"getProgramNameIndexed -1 1"},
       1},
      {"program name indexed, no such program",
       effGetProgramNameIndexed,
       5,
       0,
       0,
       Ptr::Text,
       {"getProgramNameIndexed 0 5"},
       0},
      {"input pin", effGetInputProperties, 1, 0, 0, Ptr::Pin, {"getInputProperties 1"}, 1},
      {"output pin", effGetOutputProperties, 0, 0, 0, Ptr::Pin, {"getOutputProperties 0"}, 1},
      {"category", effGetPlugCategory, 0, 0, 0, Ptr::None, {"getPlugCategory"}, kPlugCategRoomFx},
      {"bypass on", effSetBypass, 0, 1, 0, Ptr::None, {"setBypass on"}, 1},
      {"bypass off", effSetBypass, 0, 0, 0, Ptr::None, {"setBypass off"}, 1},
      {"effect name", effGetEffectName, 0, 0, 0, Ptr::Text, {"getEffectName"}, 1},
      {"vendor", effGetVendorString, 0, 0, 0, Ptr::Text, {"getVendorString"}, 1},
      {"product", effGetProductString, 0, 0, 0, Ptr::Text, {"getProductString"}, 1},
      {"vendor version", effGetVendorVersion, 0, 0, 0, Ptr::None, {"getVendorVersion"}, 1234},
      {"vendor specific",
       effVendorSpecific,
       0x50726553,
       0x41654373,
       2.f,
       Ptr::None,
       {"vendorSpecific 1349674323 1097155443 2"},
       77},
      {"can do", effCanDo, 0, 0, 0, Ptr::Name, {"canDo Lead"}, -1},
      {"tail", effGetTailSize, 0, 0, 0, Ptr::None, {"getTailSize"}, 4410},
      {"parameter properties",
       effGetParameterProperties,
       2,
       0,
       0,
       Ptr::ParamProps,
       {"getParameterProperties 2"},
       1},
      {"parameter properties past the last",
       effGetParameterProperties,
       4,
       0,
       0,
       Ptr::ParamProps,
       {},
       0},
      {"interface version", effGetVstVersion, 0, 0, 0, Ptr::None, {}, 2400},
      {"begin set program", effBeginSetProgram, 0, 0, 0, Ptr::None, {"beginSetProgram"}, 1},
      {"end set program", effEndSetProgram, 0, 0, 0, Ptr::None, {"endSetProgram"}, 1},
      {"start process", effStartProcess, 0, 0, 0, Ptr::None, {"startProcess"}, 1},
      {"stop process", effStopProcess, 0, 0, 0, Ptr::None, {"stopProcess"}, 1},
      {"total samples", effSetTotalSampleToProcess, 0, 999, 0, Ptr::None, {}, 999},
      {"single precision",
       effSetProcessPrecision,
       0,
       0,
       0,
       Ptr::None,
       {"setProcessPrecision 0"},
       1},
      {"double precision",
       effSetProcessPrecision,
       0,
       1,
       0,
       Ptr::None,
       {"setProcessPrecision 1"},
       0},
      {"MIDI inputs",
       effGetNumMidiInputChannels,
       0,
       0,
       0,
       Ptr::None,
       {"getNumMidiInputChannels"},
       16},
      {"MIDI outputs",
       effGetNumMidiOutputChannels,
       0,
       0,
       0,
       Ptr::None,
       {"getNumMidiOutputChannels"},
       3},
  };
  // All rows run against the same instance in table order, so a row that closes the effect cannot
  // be added here.
  for (const Request& r : table) expectRouted(r);
}

TEST_F(Dispatcher, UnsupportedAndUnknownRequestsAnswerZero) {
  // The numbers at the end try opcodes without a name in this list, including a negative one.
  const VstInt32 opcodes[] = {effOfflineNotify,
                              effOfflinePrepare,
                              effOfflineRun,
                              effProcessVarIo,
                              effSetSpeakerArrangement,
                              effGetSpeakerArrangement,
                              effShellGetNextPlugin,
                              effSetPanLaw,
                              effBeginLoadBank,
                              effBeginLoadProgram,
                              effGetMidiProgramName,
                              effGetCurrentMidiProgram,
                              effGetMidiProgramCategory,
                              effHasMidiProgramsChanged,
                              effGetMidiKeyName,
                              80,
                              1000,
                              -1};
  // With an editor attached, a request wrongly forwarded to it would show up in the log.
  withEditor();
  // A real text buffer is sent, so the 0 cannot be put down to a null pointer.
  for (VstInt32 op : opcodes) expectRouted({"unsupported", op, 0, 0, 0, Ptr::Text, {}, 0});
}

TEST_F(Dispatcher, RequestsWithoutTheirPointerAnswerZeroAndReachNothing) {
  const VstInt32 opcodes[] = {effSetProgramName,
                              effGetProgramName,
                              effGetParamLabel,
                              effGetParamDisplay,
                              effGetParamName,
                              effEditGetRect,
                              effGetChunk,
                              effProcessEvents,
                              effString2Parameter,
                              effGetProgramNameIndexed,
                              effGetInputProperties,
                              effGetOutputProperties,
                              effGetEffectName,
                              effGetVendorString,
                              effGetProductString,
                              effCanDo,
                              effGetParameterProperties};
  // Needed for effEditGetRect: without an editor it would answer 0 anyway and the null pointer
  // would go untested.
  withEditor();
  // Index 0 is in range and value is 5, which leaves the null pointer as the only reason to
  // refuse.
  for (VstInt32 op : opcodes) expectRouted({"null pointer", op, 0, 5, 0, Ptr::None, {}, 0});
}

// A chunk load with nothing to load is refused as a wrong chunk is: -1, and setChunk is not
// reached.
TEST_F(Dispatcher, ChunkLoadsWithoutDataAnswerMinusOne) {
  // A size of zero or below is refused even with a valid pointer, and a null pointer even with a
  // valid size.
  const Request table[] = {
      {"no data", effSetChunk, 0, 5, 0, Ptr::None, {}, -1},
      {"size 0", effSetChunk, 0, 0, 0, Ptr::ChunkIn, {}, -1},
      {"negative size", effSetChunk, 0, -5, 0, Ptr::ChunkIn, {}, -1},
  };
  for (const Request& r : table) expectRouted(r);
  // Only where VstIntPtr is wider than 32 bits can a host send such a size. The value is
  // 2147483648, one more than a VstInt32 holds, so it must be checked before any narrowing.
  if constexpr (sizeof(VstIntPtr) > sizeof(VstInt32)) {
    const auto past = static_cast<VstIntPtr>(std::numeric_limits<VstInt32>::max()) + 1;
    expectRouted({"size past 32 bits", effSetChunk, 1, past, 0, Ptr::ChunkIn, {}, -1});
  }
}

TEST_F(Dispatcher, EditorRequestsGoToTheEditor) {
  // Key rows show how the arguments are handed on: index, value and opt arrive in that order, so
  // 'a', 11 and 8 are logged as "keyDown 97 11 8". The closing row expects "editor close", which
  // differs from the plain "close" that the effect logs for effClose.
  const Request table[] = {
      {"rect", effEditGetRect, 0, 0, 0, Ptr::RectOut, {"getRect"}, 1},
      {"open on the parent window", effEditOpen, 0, 0, 0, Ptr::Window, {"open 4660"}, 1},
      {"idle", effEditIdle, 0, 0, 0, Ptr::None, {"idle"}, 1},
      {"key down", effEditKeyDown, 'a', 11, 8.f, Ptr::None, {"keyDown 97 11 8"}, 1},
      {"key up", effEditKeyUp, 'b', 0, 1.f, Ptr::None, {"keyUp 98 0 1"}, 1},
      {"knob mode", effSetEditKnobMode, 0, 2, 0, Ptr::None, {"knobMode 2"}, 1},
      {"close", effEditClose, 0, 0, 0, Ptr::None, {"editor close"}, 1},
  };
  withEditor();
  for (const Request& r : table) expectRouted(r);
}

TEST_F(Dispatcher, EditorRequestsWithoutAnEditorAnswerZero) {
  const VstInt32 opcodes[] = {effEditGetRect, effEditOpen,  effEditClose,      effEditIdle,
                              effEditKeyDown, effEditKeyUp, effSetEditKnobMode};
  // The pointer is valid for the rect request, so the absent editor is what makes it answer 0.
  for (VstInt32 op : opcodes) expectRouted({"no editor", op, 0, 0, 0, Ptr::RectOut, {}, 0});
  // Refusing must also leave the host's pointer alone, not only answer 0.
  EXPECT_EQ(pointee.rect, nullptr);
}

TEST_F(Dispatcher, EditorOpenAnswersWhetherItOpened) {
  withEditor();
  // Makes the fake refuse. The open call must still reach it, as the log shows, and its refusal
  // must come back as 0 instead of the usual 1.
  editor->opens = false;
  expectRouted({"refused", effEditOpen, 0, 0, 0, Ptr::Window, {"open 4660"}, 0});
}

TEST_F(Dispatcher, EditorRectStaysValidAndFollowsTheEditor) {
  withEditor();
  ERect* first = nullptr;
  ASSERT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &first, 0.f), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->right - first->left, 400);
  EXPECT_EQ(first->bottom - first->top, 300);

  // ERect is ordered top, left, bottom, right, so this is 500 wide and 200 high.
  editor->rect = ERect{0, 0, 200, 500};
  ERect* second = nullptr;
  ASSERT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &second, 0.f), 1);
  // The address must not change between requests; a host holding the first pointer sees the new
  // size through it.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->right, 500);

  // The host may keep the pointer after the editor is gone.
  fx->setEditor(nullptr);
  // Detached first, since an attached editor would be deleted again at effClose. The check that
  // follows works only if the rect is stored outside the editor.
  delete editor;
  EXPECT_EQ(first->right, 500);
}

// A Request without its pointer, which the test fills in. The expected calls and answer apply only
// to the build with the switch on.
struct DeprecatedRequest {
  const char* what;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
  std::vector<std::string> calls;  // with QRV_VST_DEPRECATED=1
  VstIntPtr answer;                // with QRV_VST_DEPRECATED=1
};

TEST_F(Dispatcher, DeprecatedRequestsFollowTheBuildSwitch) {
  // The row for block size and rate is the one request here that must cause two calls, size first:
  // value carries the 128 and opt the 96000.
  const DeprecatedRequest table[] = {
      {"vu", effGetVu, 0, 0, 0, {}, 0},
      {"editor draw", effEditDraw, 0, 0, 0, {"draw"}, 0},
      {"editor mouse", effEditMouse, 3, 4, 0, {"mouse 3 4"}, 1},
      {"editor key", effEditKey, 0, 65, 0, {"key 65"}, 1},
      {"editor top", effEditTop, 0, 0, 0, {"top"}, 0},
      {"editor sleep", effEditSleep, 0, 0, 0, {"sleep"}, 0},
      {"identify", effIdentify, 0, 0, 0, {}, 0x4E764566},
      {"program categories", effGetNumProgramCategories, 0, 0, 0, {}, 1},
      {"copy program", effCopyProgram, 1, 0, 0, {}, 0},
      {"connect input", effConnectInput, 0, 1, 0, {}, 1},
      {"connect output", effConnectOutput, 1, 1, 0, {}, 1},
      {"current position", effGetCurrentPosition, 0, 0, 0, {}, 0},
      {"destination buffer", effGetDestinationBuffer, 0, 0, 0, {}, 0},
      {"block size and rate",
       effSetBlockSizeAndSampleRate,
       0,
       128,
       96000.f,
       {"setBlockSize 128", "setSampleRate 96000"},
       1},
      {"error text", effGetErrorText, 0, 0, 0, {}, 0},
      {"idle", effIdle, 0, 0, 0, {}, 0},
      {"icon", effGetIcon, 0, 0, 0, {}, 0},
      {"view position", effSetViewPosition, 0, 10, 0, {}, 0},
      {"keys required", effKeysRequired, 0, 0, 0, {}, 1},
  };
  // Also matters in the default build: the draw, mouse, key, top and sleep rows then prove that an
  // attached editor is left alone.
  withEditor();
  for (const DeprecatedRequest& d : table) {
    // Starts with the default build's expectation, no calls and answer 0; the table's columns
    // replace it only when the switch is on.
    Request r{d.what, d.opcode, d.index, d.value, d.opt, Ptr::Text, {}, 0};
    // An ordinary if, so the macro has to expand to a value such as 0 or 1, and the table is
    // compiled in both builds.
    if (QRV_VST_DEPRECATED) {
      r.calls = d.calls;
      r.answer = d.answer;
    }
    expectRouted(r);
  }
}

TEST_F(Dispatcher, CloseDeletesTheInstanceAndItsEditor) {
  withEditor();
  log.clear();
  EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.f), 1);
  // The record went away with the effect; null keeps TearDown from dispatching through it.
  e = nullptr;
  // The order is part of the contract: close runs while the effect is whole, and the editor is
  // destroyed only after the effect's own destructor has logged.
  EXPECT_EQ(log, (fake::Log{"close", "~Effect", "~Editor"}));
}

TEST_F(Dispatcher, ChunkRequestHandsOutTheEffectsOwnBuffer) {
  void* data = nullptr;
  ASSERT_EQ(e->dispatcher(e, effGetChunk, 0, 0, &data, 0.f), 12);
  // The answer is the length in bytes and the address comes back through ptr. No copy is made, so
  // the buffer stays the effect's and the host must not free it.
  EXPECT_EQ(data, static_cast<void*>(fx->chunk));
}

// Every text request, with a host buffer of exactly its size followed by guard bytes.
struct TextCase {
  // The size counts the terminator: 25 leaves room for 24 characters of a program name.
  const char* what;
  VstInt32 opcode;
  std::size_t size;
};

constexpr TextCase kTextCases[] = {
    {"program name", effGetProgramName, 25},
    {"indexed program name", effGetProgramNameIndexed, 25},
    {"parameter label", effGetParamLabel, 24},
    {"parameter display", effGetParamDisplay, 24},
    {"parameter name", effGetParamName, 24},
    {"effect name", effGetEffectName, 32},
    {"vendor", effGetVendorString, 64},
    {"product", effGetProductString, 64},
};

TEST_F(Dispatcher, LongTextsAreCutToTheHostBufferAndTerminated) {
  constexpr std::size_t kGuard = 32;
  // Longer than the largest host buffer in the table, 64 bytes, so all the rows have to cut.
  fx->textToWrite = std::string(255, 'x');
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.what);
    // The fill is non-zero, so a terminator that was not written cannot go unnoticed. For a
    // program name the buffer is 57 bytes: 24 characters, the terminator at byte 24, and guards
    // from 25 to 56.
    std::vector<char> buffer(c.size + kGuard, '\xAA');
    e->dispatcher(e, c.opcode, 0, 0, buffer.data(), 0.f);
    EXPECT_EQ(std::string(buffer.data()), std::string(c.size - 1, 'x'));
    for (std::size_t i = c.size; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], '\xAA') << "byte " << i;
  }
}

TEST_F(Dispatcher, ShortTextsArriveWhole) {
  fx->textToWrite = "Feedback";
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.what);
    // No guard bytes are needed here. The non-zero fill means the effect has to write the
    // terminator after the eight characters itself.
    std::vector<char> buffer(c.size, '\xAA');
    e->dispatcher(e, c.opcode, 0, 0, buffer.data(), 0.f);
    EXPECT_STREQ(buffer.data(), "Feedback");
  }
}

TEST_F(Dispatcher, ProgramNameFromTheHostIsReadNoFurtherThan24Characters) {
  // Forty characters against a limit of 24, so reading on to a terminator would run past the
  // vector, and any later cut would show as extra letters in the log.
  std::vector<char> name(40, 'n');  // no terminator anywhere
  e->dispatcher(e, effSetProgramName, 0, 0, name.data(), 0.f);
  EXPECT_EQ(log, (fake::Log{"setProgramName " + std::string(24, 'n')}));
}

}  // namespace
