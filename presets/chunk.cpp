// The host chunk: the whole bank, the current preset number and the MIDI assignments.
#include "presets/presetsystemeffect.h"

// The chunk image lands with the chunk reader and writer; until then the host saves nothing.
VstInt32 CPresetSystemEffect::getChunk(void** data, bool /*isPreset*/) {
  *data = chunkBuffer;
  return 0;
}

VstInt32 CPresetSystemEffect::setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/) {
  return 0;
}
