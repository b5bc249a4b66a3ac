/*
 * Ties a repeating toolkit timer to an editor through a listener; both are made by the first
 * setEditor and released in the destructor, and a later setEditor only changes the target.
 */
#include "editor/widgets/qrvtimer.h"

QRV_TQ5N_Timer::QRV_TQ5N_Timer() = default;

QRV_TQ5N_Timer::~QRV_TQ5N_Timer() {
  if (mListener) mListener->setEditor(nullptr);
  if (mTimer) {
    mTimer->stop();
    mTimer->forget();
  }
  if (mListener) mListener->forget();
}

QRV_TQ5N_Timer* QRV_TQ5N_Timer::setEditor(AEffGUIEditor* editor) {
  if (!mListener) mListener = new QRV_TQ5N_TimerListener;
  mListener->setEditor(editor);
  if (!mTimer) {
    mTimer = new CVSTGUITimer(mListener, kIntervalMs);
    mTimer->start();
  }
  return this;
}

void* createTimer(AEffGUIEditor* editor) {
  auto* timer = new QRV_TQ5N_Timer;
  return timer->setEditor(editor);
}

void destroyTimer(void* timer) {
  // The cast must name the type that createTimer turned into the untyped handle.
  if (timer) static_cast<QRV_TQ5N_Timer*>(timer)->forget();
}
