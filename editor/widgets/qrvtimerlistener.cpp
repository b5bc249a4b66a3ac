/*
 * Turns the toolkit timer's message into an idle call on the current editor.
 */
#include "editor/widgets/qrvtimerlistener.h"

#include <cstring>

QRV_TQ5N_TimerListener::QRV_TQ5N_TimerListener() = default;

QRV_TQ5N_TimerListener::~QRV_TQ5N_TimerListener() = default;

QRV_TQ5N_TimerListener* QRV_TQ5N_TimerListener::setEditor(AEffGUIEditor* editor) {
  mEditor = editor;
  return this;
}

void QRV_TQ5N_TimerListener::timerProc(CVSTGUITimer* /*timer*/) {
  if (mEditor) mEditor->idle();
}

CMessageResult QRV_TQ5N_TimerListener::notify(CBaseObject* sender, const char* message) {
  if (!message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0) return kMessageUnknown;
  // A sender of another type casts to null, which makes no difference here: timerProc ignores its
  // argument.
  timerProc(dynamic_cast<CVSTGUITimer*>(sender));
  return kMessageNotified;
}
