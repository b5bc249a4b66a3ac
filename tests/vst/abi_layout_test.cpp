// Record layouts as hosts read them: one row per field, (record, field, x86_64 offset, i386
// offset), checked at compile time for the ABI being built. Compiled for i386 as well (syntax
// only), so both columns are enforced.
#include <cstddef>

#include "platform/vst/aeffect.h"

namespace {

// Chooses the column for the whole build by pointer width alone: 8-byte pointers take the x86_64
// numbers, anything else takes the i386 ones.
constexpr bool kLP64 = sizeof(void*) == 8;
// kLP64 is false for any width other than 8, so without this check an ABI with, say, 2-byte
// pointers would be silently compared against the i386 column.
static_assert(sizeof(void*) == 8 || sizeof(void*) == 4, "only x86_64 and i386 are described");

}  // namespace

// Compares the field with one column only; the other is enforced when the file is compiled for
// that ABI. For AEffect::dispatcher the condition becomes offsetof == 8 with 8-byte pointers and
// offsetof == 4 otherwise. The cast gives the literal the unsigned type of offsetof. Stringizing
// the arguments makes a failure name the field, as in "AEffect::dispatcher is not where hosts read
// it". The semicolon is part of the macro, so rows are written without one.
#define QRV_FIELD(record, field, x86_64, i386)                                              \
  static_assert(offsetof(record, field) == static_cast<std::size_t>(kLP64 ? x86_64 : i386), \
                #record "::" #field " is not where hosts read it");
// Covers what offsets cannot show: the extent of the last field and any padding after it.
// AEffect's future starts at 136 and the record ends at 192, so shortening that field would leave
// all the offsets intact and fail only here.
#define QRV_SIZE(record, x86_64, i386)                                             \
  static_assert(sizeof(record) == static_cast<std::size_t>(kLP64 ? x86_64 : i386), \
                "sizeof(" #record ") differs from the hosts' layout");

// Columns drift apart where pointer-sized fields or their alignment come in. The four bytes of
// magic are followed by padding on x86_64, which puts dispatcher at 8 instead of 4; flags at 56
// likewise leaves a gap before resvd1 at 64, while i386 goes straight from 36 to 40. Records whose
// two columns agree, such as VstTimeInfo, must keep to fields of the same size on both ABIs.
// Inserting or reordering a field shifts the rows after it, so a failure often points just past
// the real change.
QRV_FIELD(AEffect, magic, 0, 0)
QRV_FIELD(AEffect, dispatcher, 8, 4)
QRV_FIELD(AEffect, process, 16, 8)
QRV_FIELD(AEffect, setParameter, 24, 12)
QRV_FIELD(AEffect, getParameter, 32, 16)
QRV_FIELD(AEffect, numPrograms, 40, 20)
QRV_FIELD(AEffect, numParams, 44, 24)
QRV_FIELD(AEffect, numInputs, 48, 28)
QRV_FIELD(AEffect, numOutputs, 52, 32)
QRV_FIELD(AEffect, flags, 56, 36)
QRV_FIELD(AEffect, resvd1, 64, 40)
QRV_FIELD(AEffect, resvd2, 72, 44)
QRV_FIELD(AEffect, initialDelay, 80, 48)
QRV_FIELD(AEffect, realQualities, 84, 52)
QRV_FIELD(AEffect, offQualities, 88, 56)
QRV_FIELD(AEffect, ioRatio, 92, 60)
QRV_FIELD(AEffect, object, 96, 64)
QRV_FIELD(AEffect, user, 104, 68)
QRV_FIELD(AEffect, uniqueID, 112, 72)
QRV_FIELD(AEffect, version, 116, 76)
QRV_FIELD(AEffect, processReplacing, 120, 80)
QRV_FIELD(AEffect, processDoubleReplacing, 128, 84)
QRV_FIELD(AEffect, future, 136, 88)
QRV_SIZE(AEffect, 192, 144)

QRV_FIELD(VstTimeInfo, samplePos, 0, 0)
QRV_FIELD(VstTimeInfo, sampleRate, 8, 8)
QRV_FIELD(VstTimeInfo, nanoSeconds, 16, 16)
QRV_FIELD(VstTimeInfo, ppqPos, 24, 24)
QRV_FIELD(VstTimeInfo, tempo, 32, 32)
QRV_FIELD(VstTimeInfo, barStartPos, 40, 40)
QRV_FIELD(VstTimeInfo, cycleStartPos, 48, 48)
QRV_FIELD(VstTimeInfo, cycleEndPos, 56, 56)
QRV_FIELD(VstTimeInfo, timeSigNumerator, 64, 64)
QRV_FIELD(VstTimeInfo, timeSigDenominator, 68, 68)
QRV_FIELD(VstTimeInfo, smpteOffset, 72, 72)
QRV_FIELD(VstTimeInfo, smpteFrameRate, 76, 76)
QRV_FIELD(VstTimeInfo, samplesToNextClock, 80, 80)
QRV_FIELD(VstTimeInfo, flags, 84, 84)
QRV_SIZE(VstTimeInfo, 88, 88)

QRV_FIELD(VstEvents, numEvents, 0, 0)
QRV_FIELD(VstEvents, reserved, 8, 4)
QRV_FIELD(VstEvents, events, 16, 8)
QRV_SIZE(VstEvents, 32, 16)

QRV_FIELD(VstEvent, type, 0, 0)
QRV_FIELD(VstEvent, byteSize, 4, 4)
QRV_FIELD(VstEvent, deltaFrames, 8, 8)
QRV_FIELD(VstEvent, flags, 12, 12)
QRV_FIELD(VstEvent, data, 16, 16)
QRV_SIZE(VstEvent, 32, 32)

QRV_FIELD(VstMidiEvent, type, 0, 0)
QRV_FIELD(VstMidiEvent, byteSize, 4, 4)
QRV_FIELD(VstMidiEvent, deltaFrames, 8, 8)
QRV_FIELD(VstMidiEvent, flags, 12, 12)
QRV_FIELD(VstMidiEvent, noteLength, 16, 16)
QRV_FIELD(VstMidiEvent, noteOffset, 20, 20)
QRV_FIELD(VstMidiEvent, midiData, 24, 24)
QRV_FIELD(VstMidiEvent, detune, 28, 28)
QRV_FIELD(VstMidiEvent, noteOffVelocity, 29, 29)
QRV_FIELD(VstMidiEvent, reserved1, 30, 30)
QRV_FIELD(VstMidiEvent, reserved2, 31, 31)
QRV_SIZE(VstMidiEvent, 32, 32)

QRV_FIELD(VstMidiSysexEvent, type, 0, 0)
QRV_FIELD(VstMidiSysexEvent, byteSize, 4, 4)
QRV_FIELD(VstMidiSysexEvent, deltaFrames, 8, 8)
QRV_FIELD(VstMidiSysexEvent, flags, 12, 12)
QRV_FIELD(VstMidiSysexEvent, dumpBytes, 16, 16)
QRV_FIELD(VstMidiSysexEvent, resvd1, 24, 20)
QRV_FIELD(VstMidiSysexEvent, sysexDump, 32, 24)
QRV_FIELD(VstMidiSysexEvent, resvd2, 40, 28)
QRV_SIZE(VstMidiSysexEvent, 48, 32)

QRV_FIELD(ERect, top, 0, 0)
QRV_FIELD(ERect, left, 2, 2)
QRV_FIELD(ERect, bottom, 4, 4)
QRV_FIELD(ERect, right, 6, 6)
QRV_SIZE(ERect, 8, 8)

QRV_FIELD(VstPinProperties, label, 0, 0)
QRV_FIELD(VstPinProperties, flags, 64, 64)
QRV_FIELD(VstPinProperties, arrangementType, 68, 68)
QRV_FIELD(VstPinProperties, shortLabel, 72, 72)
QRV_FIELD(VstPinProperties, future, 80, 80)
QRV_SIZE(VstPinProperties, 128, 128)

QRV_FIELD(VstParameterProperties, stepFloat, 0, 0)
QRV_FIELD(VstParameterProperties, smallStepFloat, 4, 4)
QRV_FIELD(VstParameterProperties, largeStepFloat, 8, 8)
QRV_FIELD(VstParameterProperties, label, 12, 12)
QRV_FIELD(VstParameterProperties, flags, 76, 76)
QRV_FIELD(VstParameterProperties, minInteger, 80, 80)
QRV_FIELD(VstParameterProperties, maxInteger, 84, 84)
QRV_FIELD(VstParameterProperties, stepInteger, 88, 88)
QRV_FIELD(VstParameterProperties, largeStepInteger, 92, 92)
QRV_FIELD(VstParameterProperties, shortLabel, 96, 96)
QRV_FIELD(VstParameterProperties, displayIndex, 104, 104)
QRV_FIELD(VstParameterProperties, category, 106, 106)
QRV_FIELD(VstParameterProperties, numParametersInCategory, 108, 108)
QRV_FIELD(VstParameterProperties, reserved, 110, 110)
QRV_FIELD(VstParameterProperties, categoryLabel, 112, 112)
QRV_FIELD(VstParameterProperties, future, 136, 136)
QRV_SIZE(VstParameterProperties, 152, 152)

static_assert(kEffectMagic == 0x56737450, "the magic is 'VstP' packed first-character-highest");
