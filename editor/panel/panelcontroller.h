// The panel's behaviour without a toolkit: the routing of control changes to the effect, the
// parameter mirror and link state, and the idle call's value readout, meters and bypass lamp.
// It talks to the controls through a ControlPort and to the effect and host through an
// EditPort (editor/panel/ports.h); an editor of each toolkit generation is a thin adapter that
// owns one controller and implements the two ports.
//
// Threads. The effect calls setParameter, setTempo, unLink and doLink from any thread: the user
// interface, host automation, MIDI delivery and (setTempo) the audio thread, while the user
// interface may be opening or closing the panel. Those calls never touch a control: a control
// read on another thread may be one that the closing panel is releasing, and a lock around the
// panel would make the audio thread wait for an opening or a drawing. Instead each call stores
// the control value it wants shown into a per-tag atomic cell, marks the cell and sets a
// summary flag (three atomic stores: no lock, no allocation, no system call); `linked` is an
// atomic flag. applyPending, on the user-interface thread, moves the marked cells to the
// controls before the frame draws; per tag the last value stored wins. The routing's own
// control updates go through the same cells, so an older value left by another thread cannot
// override them. An opening editor calls discardPending before it reads the effect's values,
// so nothing from before the opening overrides those, and a change racing with the opening is
// applied at the first idle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "editor/panel/ports.h"
#include "editor/panel/tags.h"

class QRV;

namespace qrv::panel {

// Where the 32-bit editor's routing differs; the defaults are the 64-bit editor's.
struct RoutingStyle {
  // The routing's own edits (a linked partner, the link copies, the stepped parameters): false,
  // each in an edit bracket of its own; true, through the effect's capture form.
  bool captureOwnEdits = false;
  // The link button counts as on for any value but 0 (else for the upper half of the range).
  bool linkOnAnyNonZero = false;
  // A stepper acts only when its button reports a value other than 0.
  bool stepOnlyWhenPressed = false;
  // The reporting control is marked for redraw after a parameter control or stepper is handled.
  bool markReportingControl = false;
  // The controls' edit brackets keep the tag under edit (else the editor sets it itself).
  bool bracketsKeepEditTag = true;
  // Opening takes the link state from the effect's link test (else it keeps its value).
  bool relinkOnOpen = true;
};

class PanelController {
 public:
  PanelController(QRV& effect, ControlPort& controls, EditPort& edits, RoutingStyle style = {});
  PanelController(const PanelController&) = delete;
  PanelController& operator=(const PanelController&) = delete;

  // Routing (user-interface thread). A change of the control of `tag` to `value`; `step` is a
  // stepper button's step (1, 10 or 100), ignored for other tags.
  void valueChanged(long tag, float value, float step = 1.f);
  void beginEdit(long tag);
  void endEdit(long tag);
  long editTag() const { return editing; }
  void setEditTag(long tag) { editing = tag; }

  // Mirror (any thread): the control of the parameter, the tempo strip and the link button
  // follow the effect.
  void setParameter(int index, float value);
  void setTempo(float tempoNorm);
  void unLink();
  void doLink();
  bool linked() const { return isLinked.load(std::memory_order_acquire); }

  // Opening (user-interface thread): drops what other threads left, sets the link state from
  // the effect's link test (RoutingStyle::relinkOnOpen), and starts the readout's blink shown.
  // Returns the link state.
  bool opened();
  // The control values the panel opens with: the effect's values through the strip law.
  float initialValue(long tag) const;
  // What other threads and the routing left for the controls.
  void applyPending();
  void discardPending();

  // The idle call's panel work, with the editor's tick count in milliseconds: the value readout
  // with its blink, the level meters with their fall, the bypass lamp.
  void idle(std::uint32_t now);
  // The tick count the meters fall from (the editor's construction time at first).
  void startTicks(std::uint32_t now);

 private:
  float param(int index) const;
  bool noteMode(int modeParam) const;
  void ownEdit(int index, float value);
  // A value shown by the routing: at once, and left in the cell too.
  void show(long tag, float value);
  void post(long tag, float value);

  void routeModeSwitch(int own, float v);
  void routeRangeSwitch(int own, float v);
  void routeTimeStrip(int own, float s);
  void routeLink(float value);
  void routeStepper(long tag, float step);

  bool queryReadout(std::uint32_t now);
  void queryDelay(int side, std::uint32_t now);
  void queryLfo();
  void query(long tag);
  void clearReadout();
  void showReadout();
  void refreshMeters(std::uint32_t now);
  void set(long tag, float v) { controls.set(tag, v); }
  bool allExist(std::initializer_list<long> tags) const;

  QRV& effect;
  ControlPort& controls;
  EditPort& edits;
  const RoutingStyle style;

  const float meterFloor;
  const float meterFallMs = 500.f;
  const float invLn16;

  // Out-cells of the effect's readout and meter queries; their contents carry over from one
  // idle call to the next.
  std::unique_ptr<long> lcdValue;
  std::unique_ptr<long> pointCode;
  std::unique_ptr<long> displayMode;
  std::unique_ptr<long> noteNum;
  std::unique_ptr<long> noteDen;
  std::unique_ptr<bool> isSigned;
  std::unique_ptr<float> headroomL;
  std::unique_ptr<float> headroomR;

  std::uint32_t lastMeterTicks = 0;
  std::uint32_t lastBlinkTicks = 0;
  bool blinkOn = true;
  std::atomic<bool> isLinked{false};
  long editing = -1;

  // Values other threads (and the routing) left for the controls, one cell per tag.
  std::atomic<float> pendingValue[qrv::editor::kNumEditorTags];
  std::atomic<bool> pendingSet[qrv::editor::kNumEditorTags];
  std::atomic<bool> anyPending{false};
};

}  // namespace qrv::panel
