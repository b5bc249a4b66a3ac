// Text exchanged through the dispatcher. The effect always writes into a local buffer; only a
// bounded, terminated copy reaches the host's buffer, whose real size is unknown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/vst/aeffect.h"

namespace qrv::vst {

constexpr std::size_t kLocalTextBytes = 256;
constexpr char kUnwritten = '\x7f';

struct TextLimit {
  VstInt32 opcode;
  std::size_t bytes;  // written to the host at most, terminator included
};

// Program names get 24 characters and a NUL because hosts show 24-character names.
inline constexpr TextLimit kTextLimits[] = {
    {effGetProgramName, 25},  {effGetProgramNameIndexed, 25}, {effGetParamLabel, 24},
    {effGetParamDisplay, 24}, {effGetParamName, 24},          {effGetEffectName, 32},
    {effGetVendorString, 64}, {effGetProductString, 64},
};

constexpr std::size_t kProgramNameBytes = 25;  // effSetProgramName's local copy

constexpr std::size_t textLimit(VstInt32 opcode) {
  for (const TextLimit& limit : kTextLimits)
    if (limit.opcode == opcode) return limit.bytes;
  return 1;  // an opcode without a row gets only the terminator
}

// Copies at most bytes - 1 characters of src, then a terminator. Reads src no further than that.
inline void copyBounded(char* dest, const char* src, std::size_t bytes) {
  if (!dest || bytes == 0) return;
  std::size_t n = 0;
  if (src)
    while (n + 1 < bytes && src[n] != 0) {
      dest[n] = src[n];
      ++n;
    }
  dest[n] = 0;
}

// Runs fill(char* local) on a local buffer and copies the text it wrote to the host's buffer
// within the opcode's limit; when fill wrote nothing the host's buffer is left as it was.
// Answers fill's result, or 0 without a host buffer.
template <class Fill>
VstIntPtr replyText(VstInt32 opcode, void* hostBuffer, Fill&& fill) {
  if (!hostBuffer) return 0;
  // A query that writes changes some byte before the last, if only with its terminator.
  char local[kLocalTextBytes];
  std::memset(local, kUnwritten, sizeof local - 1);
  local[kLocalTextBytes - 1] = 0;
  const VstIntPtr answer = fill(local);
  local[kLocalTextBytes - 1] = 0;
  char* const end = local + kLocalTextBytes - 1;
  if (std::find_if(local, end, [](char c) { return c != kUnwritten; }) == end) return answer;
  copyBounded(static_cast<char*>(hostBuffer), local, textLimit(opcode));
  return answer;
}

}  // namespace qrv::vst
