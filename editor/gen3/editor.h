// The plug-in's editor in the 32-bit build, on the 3.x toolkit: the 875 x 171 panel over the
// 32-bit panel art, with the preset bar of its base along the bottom. What the panel does
// (routing, mirror and link state, readout, meters and lamp) is the toolkit-free
// qrv::panel::PanelController in its 32-bit style; this class builds the controls from one
// table, implements the controller's two ports and forwards the toolkit's and the effect's
// calls. The knobs and strips tell it the control under edit through EditReceiver.
#pragma once

#include <cstdint>

#include "editor/gen3/editreceiver.h"
#include "editor/gen3/presetsystemeditor.h"
#include "editor/panel/panelcontroller.h"
#include "editor/panel/tags.h"
#include "effect/qrveditorhooks.h"

class QRV;

class Editor : public CPresetSystemEditor, public EditReceiver, public QRVEditorHooks {
 public:
  // Sets the linear knob mode and the panel rectangle; the editor lives as long as the effect.
  explicit Editor(QRV* effect);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  ~Editor() override;

  // The mirror (any thread).
  void setParameter(int index, float value) override;
  void setTempo(float tempoNorm) override;
  void unLink() override;
  // Nothing links again in this build: after any preset change the channels count as unlinked.
  void doLink() override {}

  // The panel in the host's window (an X11 window id; nullptr: offscreen); false, and nothing
  // built, without that window or an X server.
  bool open(void* ptr) override;
  void close() override;
  // The toolkit's idle, then (unless the about view is up) the panel's readout, meters and
  // lamp and the preset bar's readout and hover.
  void idle() override;

  void valueChanged(CDrawContext* context, CControl* control) override;
  void editStart(long tag) override;
  void editEnd() override;

  // The control of a tag 0 to 70, null for none or while closed.
  CControl* control(long tag) const;
  bool linkedState() const { return panel.linked(); }

 private:
  // Both of the controller's ports over this editor's controls and its effect.
  struct Ports final : qrv::panel::ControlPort, qrv::panel::EditPort {
    explicit Ports(Editor& e) : editor(e) {}
    // The effect and the host.
    void automate(int index, float v) override;
    void capture(int index, float v) override;
    void beginEdit(int index) override;
    void endEdit(int index) override;
    // The controls by tag, and the pointer.
    bool exists(long tag) const override;
    float value(long tag) const override;
    void set(long tag, float v) override;
    void dirty(long tag) override;
    long controlAt(double x, double y) const override;
    bool pointer(double& x, double& y) const override;
    Editor& editor;
  };

  void createControls();

  QRV* effectQrv;
  CControl* controls[qrv::editor::kNumEditorTags] = {};
  Ports ports{*this};
  qrv::panel::PanelController panel;
};
