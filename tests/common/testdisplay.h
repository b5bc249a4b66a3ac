// A connection to an X server for the tests that need one: DISPLAY when it is set, else the
// program's own Xvfb, started at the first call and stopped at exit (DISPLAY names it from then
// on). nullptr when neither can be had.
#pragma once

#include <X11/Xlib.h>

namespace qrv::test {

Display* openTestDisplay();

}  // namespace qrv::test
