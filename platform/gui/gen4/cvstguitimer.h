// A repeating timer of the toolkit, fired by the editor's idle call (no thread): once started
// it calls back at the first idle at which its interval has passed since the start or the
// last call. It belongs to the run loop of the thread that started it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gui/baseobject.h"
#include "platform/gui/runloop.h"

class CVSTGUITimer : public CBaseObject {
 public:
  using Callback = std::function<void(CVSTGUITimer*)>;

  CVSTGUITimer(Callback callback, std::uint32_t fireTime = 100, bool doStart = false);
  // Calls timerObject->notify(this, kMsgTimer).
  explicit CVSTGUITimer(CBaseObject* timerObject, std::uint32_t fireTime = 100);
  ~CVSTGUITimer() override = default;
  CVSTGUITimer(const CVSTGUITimer&) = delete;
  CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;

  bool start();
  bool stop();
  bool setFireTime(std::uint32_t ms);
  std::uint32_t getFireTime() const { return timer.getInterval(); }
  bool isRunning() const { return timer.isRunning(); }

  static const char* kMsgTimer;

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CVSTGUITimer") == 0 || CBaseObject::isTypeOf(s);
  }
  const char* getClassName() const override { return "CVSTGUITimer"; }

 private:
  void fire();

  Callback callback;
  CBaseObject* target = nullptr;
  qrv::gui::RepeatingTimer timer;
};
