// A structural check of a binary property list before libplist sees it. libplist follows every
// object reference anew and recursively: a file of a few hundred bytes whose containers share or
// nest deeply would exhaust memory or the stack of the host's thread.
#pragma once

#include <cstddef>

namespace qrv::prefs {

// True when data is a binary property list ("bplist00") whose top object is a dictionary, every
// object and reference lies inside the file, dictionary keys are strings, strings are well
// formed (ASCII below 0x80, UTF-16 with paired surrogates, no U+0000), and the tree that the
// references span stays small and shallow.
bool isSafePreferencesPlist(const unsigned char* data, std::size_t size);

}  // namespace qrv::prefs
