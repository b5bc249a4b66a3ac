/*
 * Wraps a RepeatingTimer as a toolkit object: each firing goes through fire(), which passes this
 * timer to the callback or, if there is none, notifies the target.
 */
#include "platform/gui/gen4/cvstguitimer.h"

#include <utility>

const char* CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(Callback callback, std::uint32_t fireTime, bool doStart)
    : callback(std::move(callback)), timer([this] { fire(); }, fireTime) {
  if (doStart) start();
}

CVSTGUITimer::CVSTGUITimer(CBaseObject* timerObject, std::uint32_t fireTime)
    : target(timerObject), timer([this] { fire(); }, fireTime) {}

bool CVSTGUITimer::start() {
  timer.start();
  return true;
}

bool CVSTGUITimer::stop() {
  // Read before stopping, because stopping clears the state that isRunning() reports.
  const bool was = timer.isRunning();
  timer.stop();
  return was;
}

bool CVSTGUITimer::setFireTime(std::uint32_t ms) {
  timer.setInterval(ms);
  // A new interval leaves the due time already set unchanged, so a running timer is restarted and
  // waits the full new interval from now.
  if (timer.isRunning()) timer.start();
  return true;
}

void CVSTGUITimer::fire() {
  // The callback may release this timer.
  CBaseObjectGuard guard(this);
  if (callback) {
    callback(this);
  } else if (target) {
    target->notify(this, kMsgTimer);
  }
}
