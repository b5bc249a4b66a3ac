// The list an option menu pops up: a view over the whole frame (so that a click outside the
// list closes it) that draws the entries in columns.
#pragma once

#include <vector>

#include "platform/gui/gen4/cview.h"

class COptionMenu;

namespace qrv::gui {

class OptionMenuPopup : public CView {
 public:
  // frameSize: the frame's rectangle; anchor: the menu's rectangle in frame coordinates.
  OptionMenuPopup(COptionMenu* menu, const CRect& frameSize, const CRect& anchor);

  // The list, and one entry's row, in frame coordinates.
  const CRect& getListRect() const { return list; }
  CRect entryRect(long index) const;
  // The entry under `where`, -1 for none.
  long entryAt(const CPoint& where) const;
  long getHighlight() const { return highlight; }
  long getColumns() const { return columns; }
  long getRows() const { return rows; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;
  // The menu is gone: the pop-up only waits to be released.
  void detach() { menu = nullptr; }

 private:
  bool choosable(long index) const;
  void setHighlight(long index);

  COptionMenu* menu;
  long count;
  long rows = 1;
  long columns = 1;
  CCoord rowHeight = 16;
  CCoord fontSize = 12;
  std::vector<CCoord> columnLeft;  // plus the right edge of the last column
  CRect list;
  long highlight = -1;
  bool pressedInList = false;
};

}  // namespace qrv::gui
