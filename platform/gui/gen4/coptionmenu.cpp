/*
 * A menu control keeps reference-counted entries and uses its value as the index of the current
 * one. A left press builds a pop-up view as large as the frame, which lays the entries out in
 * columns and becomes the frame's modal view. Mouse and key events there move a highlight, close
 * the pop-up or hand an index back to the menu, which takes the pop-up down before it sets the
 * value and reports. Menu and pop-up point at each other, so closing cuts the link before any
 * reference is released.
 */
#include "platform/gui/gen4/coptionmenu.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gen4/cframe.h"
#include "platform/gui/gen4/optionmenupopup.h"

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag,
                         CBitmap* background, CBitmap* bgWhenClick, const long style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick) {
  // The base constructor passes no listener and tag 0 to CControl, so both are set here.
  this->listener = listener;
  this->tag = tag;
  if (bgWhenClick) bgWhenClick->remember();
  updateRange();
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other),
      itemsPerColumn(other.itemsPerColumn),
      lastResult(other.lastResult),
      bgWhenClick(other.bgWhenClick) {
  // Entries are cloned, so each menu releases its own items; an open pop-up is not carried over.
  for (const CMenuItem* item : other.entries) entries.push_back(new CMenuItem(*item));
  if (bgWhenClick) bgWhenClick->remember();
}

COptionMenu::~COptionMenu() {
  // The pop-up reads the entries through this menu, so it goes before they are released.
  closePopup();
  for (CMenuItem* item : entries) item->forget();
  if (bgWhenClick) bgWhenClick->forget();
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, long index) {
  if (!item) return nullptr;
  // Any index outside the list appends: with 3 entries, -1 and 7 both add at the end, while 1
  // inserts before the second.
  if (index < 0 || index > getNbEntries()) {
    entries.push_back(item);
  } else {
    entries.insert(entries.begin() + index, item);
  }
  updateRange();
  return item;
}

CMenuItem* COptionMenu::addEntry(const char* title, long index, long itemFlags) {
  // "-" is the usual way of asking for a separator.
  if (title && std::strcmp(title, "-") == 0) itemFlags |= CMenuItem::kSeparator;
  return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(long index) {
  return addEntry(new CMenuItem("", CMenuItem::kSeparator), index);
}

CMenuItem* COptionMenu::getEntry(long index) const {
  if (index < 0 || index >= getNbEntries()) return nullptr;
  return entries[static_cast<std::size_t>(index)];
}

long COptionMenu::getCurrentIndex() const {
  // The early return also keeps clamp from getting an upper bound of -1, below its lower one. With
  // 3 entries a value of 2.6 rounds to 3 and is clamped to 2.
  if (entries.empty()) return -1;
  return std::clamp(std::lround(value.load()), 0L, getNbEntries() - 1);
}

// Only stores the value; unlike popupChose it opens no edit bracket and tells no listener.
bool COptionMenu::setCurrent(long index) {
  if (index < 0 || index >= getNbEntries()) return false;
  value = static_cast<float>(index);
  return true;
}

bool COptionMenu::removeEntry(long index) {
  if (index < 0 || index >= getNbEntries()) return false;
  entries[static_cast<std::size_t>(index)]->forget();
  entries.erase(entries.begin() + index);
  updateRange();
  return true;
}

bool COptionMenu::removeAllEntry() {
  for (CMenuItem* item : entries) item->forget();
  entries.clear();
  updateRange();
  return true;
}

bool COptionMenu::checkEntry(long index, bool state) {
  CMenuItem* item = getEntry(index);
  if (!item) return false;
  item->setChecked(state);
  return true;
}

// Must follow each change to the number of entries: 4 entries give a range of 0 to 3, none or one
// gives 0 to 0. The value then passes through setValue again under the new limits.
void COptionMenu::updateRange() {
  vmin = 0;
  vmax = static_cast<float>(std::max(0L, getNbEntries() - 1));
  setValue(value);
}

void COptionMenu::setValue(float v) { CParamDisplay::setValue(v); }

void COptionMenu::draw(CDrawContext* context) {
  CBitmap* back = popup && bgWhenClick ? bgWhenClick : pBackground;
  if (style & kNoDrawStyle) {
    if (back) back->draw(context, size, backOffset);
    setDirty(false);
    return;
  }
  if (back) {
    back->draw(context, size, backOffset);
  } else {
    drawBack(context);
  }
  if (!(style & kNoTextStyle)) {
    // The title of the current entry takes the place of the base class's value text; an empty menu
    // shows none.
    if (const CMenuItem* item = getCurrent()) drawText(context, item->getTitle(), size);
  }
  setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // The press is swallowed when the pop-up is already up, the menu is in no frame, or there is
  // nothing to list.
  if (popup || !pParentFrame || entries.empty()) {
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // The pop-up works in frame coordinates, so the menu's corner is converted before it serves as
  // the anchor.
  CPoint topLeft = size.getTopLeft();
  localToFrame(topLeft);
  auto* p = new qrv::gui::OptionMenuPopup(this, pParentFrame->getViewSize(),
                                          CRect(topLeft, size.getSize()));
  // One reference for the frame (its modal view), one for this menu.
  p->remember();
  // If the frame refuses the view, both references are given back and popup stays null, so the
  // next press can try again.
  if (!pParentFrame->setModalView(p)) {
    p->forget();
    p->forget();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  popup = p;
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::closePopup() {
  if (!popup) return;
  qrv::gui::OptionMenuPopup* p = popup;
  // Cleared first, so a nested call returns at once; the menu's own reference keeps p alive until
  // the last forget.
  popup = nullptr;
  p->detach();
  if (pParentFrame && pParentFrame->getModalView() == p) {
    pParentFrame->setModalView(nullptr);
    p->forget();  // the reference the frame held comes back with the removal
  }
  p->forget();
  invalid();
}

// Closing comes first, so the listener is called with the pop-up already gone. lastResult is set
// before the report, and picking the current entry again reports too.
void COptionMenu::popupChose(long index) {
  closePopup();
  lastResult = index;
  beginEdit();
  setValue(static_cast<float>(index));
  valueChanged();
  endEdit();
  invalid();
}

bool COptionMenu::removed(CView* parent) {
  // closePopup needs pParentFrame to take down the modal view, so it runs before the base class
  // handles the removal.
  closePopup();
  return CParamDisplay::removed(parent);
}

namespace qrv::gui {
namespace {

constexpr CCoord kBorder = 2;
constexpr CCoord kTextGap = 8;
const CColor kListBack{245, 245, 245, 255};
const CColor kListFrame{90, 90, 90, 255};
const CColor kHighlight{60, 110, 190, 255};
const CColor kDisabledText{150, 150, 150, 255};

}  // namespace

// The entry count, row height and column positions are worked out once here, so the menu's entries
// have to stay as they are while the pop-up exists.
OptionMenuPopup::OptionMenuPopup(COptionMenu* menu, const CRect& frameSize, const CRect& anchor)
    : CView(frameSize), menu(menu), count(menu->getNbEntries()) {
  const long perColumn = menu->getNbItemsPerColumn();
  const long n = std::max(count, 1L);
  // Seven entries at 3 per column give 3 rows and (7 + 2) / 3 = 3 columns; a count of 0 or less
  // means a single column. n is at least 1, so rows is never a zero divisor.
  rows = perColumn > 0 ? std::min(perColumn, n) : n;
  columns = (n + rows - 1) / rows;
  const CFontRef font = menu->getFont() ? menu->getFont() : kNormalFont;
  fontSize = font->getSize() > 0 ? font->getSize() : 12;
  rowHeight = fontSize + 4;
  // The list stays inside the frame: rows shrink (and their text) when there are many.
  const CCoord room = frameSize.getHeight() - 2 * kBorder;
  // With 25 rows of 16 and room for 200, the height drops to 8 and the font to 6. Rows stop
  // shrinking at 6, so a very long list can still overrun the frame.
  if (rows * rowHeight > room) rowHeight = std::max<CCoord>(6, std::floor(room / rows));
  fontSize = std::min(fontSize, rowHeight - 2);

  // A one-pixel surface is enough for a context that only measures the titles.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  auto* measure = new CDrawContext(scratch);
  cairo_surface_destroy(scratch);
  measure->setFont(font, fontSize);
  CCoord x = kBorder;
  // columnLeft holds offsets from the list's left edge, with one extra at the end so that column c
  // spans c to c + 1. With rows 16 high and a widest title of 40.3, the first column runs from 2
  // to 2 + 16 + 41 + 8 = 67.
  for (long col = 0; col < columns; ++col) {
    columnLeft.push_back(x);
    CCoord widest = 0;
    for (long i = col * rows; i < std::min(count, (col + 1) * rows); ++i) {
      widest = std::max(widest, measure->getStringWidth(menu->getEntry(i)->getTitle()));
    }
    x += rowHeight + std::ceil(widest) + kTextGap;
  }
  columnLeft.push_back(x);
  measure->forget();

  const CCoord width = x + kBorder;
  const CCoord height = static_cast<CCoord>(rows) * rowHeight + 2 * kBorder;
  CCoord left = anchor.left;
  CCoord top = anchor.bottom;
  // The list hangs below the menu unless it would leave the frame: a height of 100 under an anchor
  // at 380 in a frame ending at 400 moves up to 300. It does not start before the frame's left or
  // top edge.
  if (left + width > frameSize.right) left = std::max(frameSize.left, frameSize.right - width);
  if (top + height > frameSize.bottom) top = std::max(frameSize.top, frameSize.bottom - height);
  list = CRect(left, top, left + width, top + height);
}

CRect OptionMenuPopup::entryRect(long index) const {
  if (index < 0 || index >= count) return {};
  // Entries run down a column before moving to the next: with 3 rows, index 4 is column 1, row 1.
  const auto col = static_cast<std::size_t>(index / rows);
  const long row = index % rows;
  const CCoord top = list.top + kBorder + static_cast<CCoord>(row) * rowHeight;
  return CRect(list.left + columnLeft[col], top, list.left + columnLeft[col + 1], top + rowHeight);
}

// The inverse of entryRect; the border and the blank cells after the last entry give -1. With 7
// entries in 3 rows, column 2, row 1 would be index 7 and is refused.
long OptionMenuPopup::entryAt(const CPoint& where) const {
  if (!list.pointInside(where)) return -1;
  const CCoord x = where.x - list.left;
  // floor turns a point in the top border into row -1, where plain truncation would make it row 0.
  const long row = static_cast<long>(std::floor((where.y - list.top - kBorder) / rowHeight));
  if (row < 0 || row >= rows) return -1;
  for (long col = 0; col < columns; ++col) {
    const auto c = static_cast<std::size_t>(col);
    if (x >= columnLeft[c] && x < columnLeft[c + 1]) {
      const long index = col * rows + row;
      return index < count ? index : -1;
    }
  }
  return -1;
}

bool OptionMenuPopup::choosable(long index) const {
  if (!menu) return false;
  const CMenuItem* item = menu->getEntry(index);
  return item && item->isEnabled() && !item->isSeparator() && !item->isTitle();
}

void OptionMenuPopup::setHighlight(long index) {
  // Separators, titles and disabled entries clear the highlight, so Return can't pick them.
  if (!choosable(index)) index = -1;
  if (index == highlight) return;
  highlight = index;
  invalidRect(list);
}

void OptionMenuPopup::draw(CDrawContext* context) {
  setDirty(false);
  if (!menu) return;
  context->setFillColor(kListBack);
  context->drawRect(list, kDrawFilled);
  context->setLineWidth(1);
  context->setFrameColor(kListFrame);
  context->drawRect(list, kDrawStroked);
  const CFontRef font = menu->getFont() ? menu->getFont() : kNormalFont;
  context->setFont(font, fontSize);
  // Without kCheckStyle only entries checked by themselves get a tick.
  const long current = (menu->getStyle() & kCheckStyle) ? menu->getCurrentIndex() : -1;
  for (long i = 0; i < count; ++i) {
    const CMenuItem* item = menu->getEntry(i);
    const CRect r = entryRect(i);
    if (item->isSeparator()) {
      context->setFrameColor(kListFrame);
      const CCoord y = std::floor(r.getCenter().y);
      context->drawLine(CPoint(r.left + 2, y), CPoint(r.right - 3, y));
      continue;
    }
    const bool hot = i == highlight;
    if (hot) {
      context->setFillColor(kHighlight);
      context->drawRect(r, kDrawFilled);
    }
    const CColor ink = hot ? kWhiteCColor : item->isEnabled() ? kBlackCColor : kDisabledText;
    if (i == current || item->isChecked()) {
      // A tick in the square left of the title.
      const CCoord s = rowHeight;
      context->setFrameColor(ink);
      context->setLineWidth(std::max<CCoord>(1, std::floor(s / 8)));
      context->drawLine(CPoint(r.left + s * 0.25, r.top + s * 0.5),
                        CPoint(r.left + s * 0.42, r.top + s * 0.72));
      context->drawLine(CPoint(r.left + s * 0.42, r.top + s * 0.72),
                        CPoint(r.left + s * 0.78, r.top + s * 0.28));
      context->setLineWidth(1);
    }
    context->setFontColor(ink);
    CRect text = r;
    // Skips the tick's square, which the column width allows for.
    text.left += rowHeight;
    context->drawString(item->getTitle(), text, kLeftText);
  }
  context->setFrameColor(kListFrame);
  for (long col = 1; col < columns; ++col) {
    const CCoord x = list.left + columnLeft[static_cast<std::size_t>(col)];
    context->drawLine(CPoint(x, list.top + 1), CPoint(x, list.bottom - 2));
  }
}

CMouseEventResult OptionMenuPopup::onMouseDown(CPoint& where, const CButtonState&) {
  if (!menu) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (!list.pointInside(where)) {
    // This may release the last reference to the pop-up, so no member is touched afterwards.
    menu->closePopup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // A release picks an entry only after a press inside the list; one whose press began elsewhere
  // does nothing.
  pressedInList = true;
  setHighlight(entryAt(where));
  return kMouseEventHandled;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&) {
  setHighlight(entryAt(where));
  return kMouseEventHandled;
}

CMouseEventResult OptionMenuPopup::onMouseUp(CPoint& where, const CButtonState&) {
  const bool wasPressed = pressedInList;
  pressedInList = false;
  const long index = entryAt(where);
  // The flag is already cleared and the index read, because popupChose may free this object.
  if (wasPressed && menu && choosable(index)) menu->popupChose(index);
  return kMouseEventHandled;
}

long OptionMenuPopup::onKeyDown(VstKeyCode& keyCode) {
  if (!menu) return -1;
  switch (keyCode.virt) {
    case VKEY_ESCAPE:
      menu->closePopup();
      return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
      // With nothing highlighted the key is still consumed and the list stays open.
      if (choosable(highlight)) menu->popupChose(highlight);
      return 1;
    case VKEY_UP:
    case VKEY_DOWN: {
      const long direction = keyCode.virt == VKEY_UP ? -1 : 1;
      // With no highlight, Down starts before the first entry and Up after the last. Entries that
      // can't be chosen are stepped over; running off either end leaves the highlight alone, with
      // no wrap.
      long i = highlight < 0 ? (direction > 0 ? -1 : count) : highlight;
      do {
        i += direction;
      } while (i >= 0 && i < count && !choosable(i));
      if (i >= 0 && i < count) setHighlight(i);
      return 1;
    }
    default:
      return -1;
  }
}

}  // namespace qrv::gui
