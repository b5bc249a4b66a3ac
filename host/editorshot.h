// A plug-in's editor drawn to a PNG file as it stands: opened as the only child of a window of
// ours on an X display, idled as a host idles it, and read back from the X server. Works for
// any plug-in whose editor lives in an X11 child window.
#pragma once

#include <string>

#include "host/plugin.h"

namespace qrv::host {

// The display: an Xvfb of this process's own when one starts (it lives until the process
// ends, since a plug-in may keep its own connection to it open), else DISPLAY. Throws
// UsageError when the plug-in has no editor, there is no display, or the file cannot be written.
void writeEditorPng(Plugin& plugin, const std::string& path);

}  // namespace qrv::host
