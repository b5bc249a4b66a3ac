// How the 32-bit knobs and drag strips tell the editor which control is being dragged: the
// editor's value readout follows that control.
#pragma once

class EditReceiver {
 public:
  virtual ~EditReceiver() = default;
  virtual void editStart(long tag) { editTag = tag; }
  virtual void editEnd() { editTag = -1; }
  virtual long editGet() { return editTag; }

 protected:
  long editTag = -1;
};
