// The in-process test harness: a host (TestHost) and plug-in instances driven through the
// binary interface (Plugin), from an entry function or from a .so file.
#pragma once

#include "host/eventlist.h"
#include "host/plugin.h"
#include "host/testhost.h"
