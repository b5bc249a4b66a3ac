// What the idle timer calls: the idle of the editor it was given, or nothing once detached.
#pragma once

#include "platform/gui/baseobject.h"
#include "platform/gui/gen4/aeffguieditor.h"
#include "platform/gui/gen4/cvstguitimer.h"

class QRV_TQ5N_TimerListener : public CBaseObject {
 public:
  QRV_TQ5N_TimerListener();
  ~QRV_TQ5N_TimerListener() override;
  QRV_TQ5N_TimerListener(const QRV_TQ5N_TimerListener&) = delete;
  QRV_TQ5N_TimerListener& operator=(const QRV_TQ5N_TimerListener&) = delete;

  // nullptr detaches. Not owned.
  QRV_TQ5N_TimerListener* setEditor(AEffGUIEditor* editor);
  AEffGUIEditor* getEditor() const { return mEditor; }
  void timerProc(CVSTGUITimer* timer);
  // The toolkit timer's call.
  CMessageResult notify(CBaseObject* sender, const char* message) override;

 private:
  AEffGUIEditor* mEditor = nullptr;
};
