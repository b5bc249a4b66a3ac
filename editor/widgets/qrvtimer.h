// An idle timer: calls an editor's idle thirty times a second on the run loop of the thread that
// created it (the toolkit timer, fired from the run loop, no thread). The plug-in idles from the
// host's idle calls and creates none.
#pragma once

#include <cstdint>

#include "editor/widgets/qrvtimerlistener.h"

class QRV_TQ5N_Timer : public CBaseObject {
 public:
  // 1/30 s, the single-precision 0.033333335 s in the toolkit's whole milliseconds.
  static constexpr std::uint32_t kIntervalMs = 33;

  QRV_TQ5N_Timer();
  // Detaches the listener from the editor before the timer stops.
  ~QRV_TQ5N_Timer() override;
  QRV_TQ5N_Timer(const QRV_TQ5N_Timer&) = delete;
  QRV_TQ5N_Timer& operator=(const QRV_TQ5N_Timer&) = delete;

  // Creates the listener for the editor and starts the repeating timer.
  QRV_TQ5N_Timer* setEditor(AEffGUIEditor* editor);

 private:
  CVSTGUITimer* mTimer = nullptr;
  QRV_TQ5N_TimerListener* mListener = nullptr;
};

// A running timer for the editor, as an untyped handle.
void* createTimer(AEffGUIEditor* editor);
// Releases the handle of createTimer (nullptr allowed); no idle call follows.
void destroyTimer(void* timer);
