// A menu of entries whose value is the index of the current entry. A left click pops the
// entries up over the frame as its modal view, in columns of a chosen number of entries, the
// current one checked (with kCheckStyle); picking one sets the value and reports inside an
// edit bracket; a click outside the list or Escape closes it without a choice.
#pragma once

#include <vector>

#include "platform/gui/gen4/cmenuitem.h"
#include "platform/gui/gen4/cparamdisplay.h"

namespace qrv::gui {
class OptionMenuPopup;
}

class COptionMenu : public CParamDisplay {
 public:
  COptionMenu(const CRect& size, CControlListener* listener, long tag,
              CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, const long style = 0);
  COptionMenu(const COptionMenu& other);
  ~COptionMenu() override;

  // Takes over the item's reference; index -1 appends.
  CMenuItem* addEntry(CMenuItem* item, long index = -1);
  CMenuItem* addEntry(const char* title, long index = -1, long itemFlags = CMenuItem::kNoFlags);
  CMenuItem* addSeparator(long index = -1);
  CMenuItem* getEntry(long index) const;
  CMenuItem* getCurrent() const { return getEntry(getCurrentIndex()); }
  long getCurrentIndex() const;
  bool setCurrent(long index);
  bool removeEntry(long index);
  bool removeAllEntry();
  long getNbEntries() const { return static_cast<long>(entries.size()); }
  bool checkEntry(long index, bool state);
  void setNbItemsPerColumn(long count) { itemsPerColumn = count; }
  long getNbItemsPerColumn() const { return itemsPerColumn; }
  // The entry of the last pick, -1 before any.
  long getLastResult() const { return lastResult; }

  void setValue(float value) override;
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  bool removed(CView* parent) override;

  // The pop-up while it is shown, else nullptr.
  qrv::gui::OptionMenuPopup* getPopup() const { return popup; }
  // Called by the pop-up.
  void popupChose(long index);
  void closePopup();

  CLASS_METHODS(COptionMenu, CParamDisplay)

 protected:
  void updateRange();

  std::vector<CMenuItem*> entries;
  long itemsPerColumn = -1;
  long lastResult = -1;
  CBitmap* bgWhenClick;
  qrv::gui::OptionMenuPopup* popup = nullptr;
};
