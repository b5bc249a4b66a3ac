// The instruction sets the signal path (the block loop and the reverb's block run) is compiled
// for: SSE2, which every x86-64 and every processor the 32-bit plug-in asks for has, and two
// wider sets picked at run time where the processor and the system support them. Each set runs
// the same source with the same IEEE steps, so all give the same bits: packed and scalar
// operations round alike in every encoding, and no fused multiply-add is ever formed (the build
// keeps contraction off, which matters here: AVX-512 makes FMA available). The wider sets only
// save register copies and spills: three-operand forms, and 32 registers. Arithmetic stays
// within 256 bits.
#pragma once

namespace qrv {

enum class VectorIsa : int { kSse2, kAvx2, kAvx512, kCount };

// Target attributes for the wider sets.
#define QRV_TARGET_AVX2 "avx2"
#if defined(__clang__)
// Clang takes no width in the attribute; only the fuzzers are built with it.
#define QRV_TARGET_AVX512 "avx2,avx512f,avx512vl,avx512bw,avx512dq"
#else
#define QRV_TARGET_AVX512 "avx2,avx512f,avx512vl,avx512bw,avx512dq,prefer-vector-width=256"
#endif

// The widest set this processor and its system support.
VectorIsa widestVectorIsa();
// The set in use: the widest, unless useVectorIsa chose another.
VectorIsa vectorIsa();
// Makes `isa` the set in use, if supported (tests compare the sets); false otherwise.
bool useVectorIsa(VectorIsa isa);
const char* vectorIsaName(VectorIsa isa);

}  // namespace qrv
