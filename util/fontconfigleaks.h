// Fontconfig, which cairo's text drawing starts, keeps allocations it never frees; under
// LeakSanitizer they would fail every program that draws text, or that loads a plug-in whose
// editor does (the plug-in's own suppression is hidden inside it). Included by exactly one
// source file of each such program.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QRV_FONTCONFIG_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRV_FONTCONFIG_LSAN 1
#endif
#endif
#ifdef QRV_FONTCONFIG_LSAN
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
