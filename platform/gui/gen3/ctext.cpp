/*
 * Implements the text controls: a value display, an editable field and a pop-up menu, which share
 * drawWithText for their looks. The field edits a copy of its text while it has the focus, and
 * finish commits or drops that copy. The menu opens a MenuList as the frame's modal view, follows
 * the mouse with a polling loop and stores the chosen index as its value. listRect, entryAt and
 * MenuList::draw have to agree on one layout of rows and columns.
 */
#include "platform/gui/gen3/ctext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gui/gen3/cframe.h"
#include "platform/gui/utf8.h"
#include "platform/gui/valuedisplaytext.h"

namespace {

// `out` must have room for kTextSize bytes; longer text is cut to one byte less, leaving room for
// the terminator.
void copyText(char* out, const std::string& text) {
  const std::size_t n = std::min(text.size(), std::size_t{CParamDisplay::kTextSize - 1});
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// The start of the last UTF-8 character of `text`.
std::size_t lastCharacter(const std::string& text) {
  // Steps back over continuation bytes (binary 10xxxxxx) to reach the lead byte. For "a" followed
  // by a two-byte character the index goes from 3 to 2 and the result is 1, so erasing from there
  // leaves "a". Empty text gives 0.
  std::size_t i = text.size();
  while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i;
  return i > 0 ? i - 1 : 0;
}

// The pop-up list of a menu while it is open: the frame's modal view, drawn over the panel.
class MenuList : public CView {
 public:
  MenuList(COptionMenu* menu, const CRect& list, long checked, long style)
      : CView(list), menu(menu), checked(checked), style(style) {}

  void setHighlight(long entry) {
    // The tracking loop calls this on each turn, so an unchanged entry must not cause a redraw.
    if (entry == highlight) return;
    highlight = entry;
    setDirty(true);
  }

  void draw(CDrawContext* context) override {
    context->setFillColor(CColor(240, 240, 236, 255));
    context->drawRect(size, kDrawFilled);
    context->setFrameColor(CColor(60, 60, 60, 255));
    context->drawRect(size, kDrawStroked);
    context->setFont(kNormalFontVerySmall);
    // At least 1, because the loop divides by it.
    const long perColumn = std::max(1L, menu->getNbItemsPerColumn());
    char text[CParamDisplay::kTextSize];
    for (long i = 0; i < menu->getNbEntries(); ++i) {
      // Entries run down each column before the next one starts: with 10 per column, entry 23 is
      // in column 2, row 3, counted from 0.
      const CCoord x = size.left + static_cast<CCoord>(i / perColumn) * COptionMenu::kColumnWidth;
      const CCoord y = size.top + static_cast<CCoord>(i % perColumn) * COptionMenu::kRowHeight;
      const CRect row(x, y, x + COptionMenu::kColumnWidth, y + COptionMenu::kRowHeight);
      if (i == highlight) {
        context->setFillColor(CColor(60, 90, 160, 255));
        context->drawRect(row, kDrawFilled);
      }
      context->setFontColor(i == highlight ? kWhiteCColor : kBlackCColor);
      menu->getEntry(i, text);
      // The 14 pixels for the mark are kept on each row, so checked and unchecked texts line up.
      const bool check = (style & kCheckStyle) && i == checked;
      context->drawString(check ? "\u2713" : "",
                          CRect(row.left, row.top, row.left + 14, row.bottom));
      context->drawString(text, CRect(row.left + 14, row.top, row.right - 2, row.bottom),
                          kLeftText);
    }
    setDirty(false);
  }

 private:
  COptionMenu* menu;
  long checked;
  long style;
  long highlight = -1;
};

}  // namespace

// Starts without a listener and with tag 0; CTextEdit and COptionMenu set theirs in their own
// constructors.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, long style)
    : CControl(size, nullptr, 0, background), font(kNormalFontSmall), style(style) {}

void CParamDisplay::valueText(char* text) const {
  qrv::gui::valueDisplayText(value, text, kTextSize, convert, convertWithData, convertData);
}

void CParamDisplay::drawWithText(CDrawContext* context, const char* text) {
  // A bitmap replaces both fill and frame, and a transparent display without a bitmap draws
  // neither.
  if (pBackground) {
    pBackground->draw(context, size, offset);
  } else if (!transparent) {
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
    if (!(style & kNoFrame)) {
      context->setFrameColor(frameColor);
      context->drawRect(size, kDrawStroked);
    }
  }
  if (!(style & kNoTextStyle)) {
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(text, size, align);
  }
  setDirty(false);
}

void CParamDisplay::draw(CDrawContext* context) {
  char text[kTextSize];
  valueText(text);
  drawWithText(context, text);
}

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text,
                     CBitmap* background, long style)
    : CParamDisplay(size, background, style) {
  setListener(listener);
  setTag(tag);
  setText(text);
}

void CTextEdit::setText(const char* text) {
  // Reads at most kTextSize - 1 bytes and takes null as empty. During typing the field goes on
  // showing `edited`, and a commit then replaces the text set here.
  shown = text ? std::string(text, strnlen(text, kTextSize - 1)) : std::string();
  setDirty(true);
}

void CTextEdit::getText(char* out) const { copyText(out, shown); }

void CTextEdit::draw(CDrawContext* context) {
  // The bar stands for the cursor, which stays at the end because typing and erasing work only
  // there.
  drawWithText(context, (typing ? edited + "|" : shown).c_str());
}

void CTextEdit::mouse(CDrawContext* /*context*/, CPoint& /*where*/, long buttons) {
  // Here -1 is refused rather than looked up, and a press during typing leaves the edit as it is.
  if (!mouseEnabled || buttons == -1 || !(buttons & kLButton) || typing) return;
  if (pParentFrame) pParentFrame->setFocusView(this);
}

void CTextEdit::takeFocus() {
  typing = true;
  cancelled = false;
  // Typing changes this copy alone, so Escape can leave `shown` as it was.
  edited = shown;
  setDirty(true);
}

// Losing the focus in another way than Escape, such as by a press elsewhere, commits the text.
void CTextEdit::looseFocus() { finish(!cancelled); }

long CTextEdit::onKeyDown(VstKeyCode& key) {
  if (!typing) return -1;
  if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER || key.virt == VKEY_ESCAPE) {
    // Has to be set before the focus moves, since looseFocus reads it to choose between commit and
    // cancel.
    cancelled = key.virt == VKEY_ESCAPE;
    if (pParentFrame) {
      pParentFrame->setFocusView(nullptr);
    } else {
      finish(!cancelled);
    }
    return 1;
  }
  if (key.virt == VKEY_BACK) {
    if (!edited.empty()) edited.erase(lastCharacter(edited));
  } else if (key.character >= 0x20 && key.virt == 0) {
    // The limit counts bytes, not characters. A character that does not fit is refused whole
    // instead of being cut, and the key still counts as handled.
    const std::string longer = edited + qrv::gui::utf8Bytes(key.character);
    if (longer.size() < kTextSize) edited = longer;
  } else if (key.virt == VKEY_SPACE && edited.size() + 1 < kTextSize) {
    // A space that comes as a virtual key fails the `virt == 0` test above, so it is added here.
    edited += ' ';
  } else {
    return -1;
  }
  setDirty(true);
  return 1;
}

void CTextEdit::finish(bool commit) {
  // Makes a second call harmless. Because `typing` is cleared before the listener runs, a focus
  // change made by the listener cannot commit twice.
  if (!typing) return;
  typing = false;
  setDirty(true);
  if (!commit) return;
  shown = edited;
  // A commit has no mouse gesture to supply a context, so one is made for the listener and
  // released afterwards; without a frame the listener gets null.
  CDrawContext* context = pParentFrame ? pParentFrame->createDrawContext() : nullptr;
  beginEdit();
  // The numeric value is untouched by typing; the listener finds the new text through getText.
  valueChanged(context);
  endEdit();
  if (context) context->forget();
}

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag,
                         CBitmap* background, CBitmap* bgWhenClick, long style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick) {
  setListener(listener);
  setTag(tag);
  if (bgWhenClick) bgWhenClick->remember();
  updateRange();
}

COptionMenu::~COptionMenu() {
  if (bgWhenClick) bgWhenClick->forget();
}

void COptionMenu::updateRange() {
  vmin = 0.f;
  // The value is an entry's index: five entries give a range of 0 to 4, and an empty menu 0 to 0
  // rather than -1.
  vmax = static_cast<float>(std::max(0L, getNbEntries() - 1));
}

bool COptionMenu::addEntry(const char* text, long index) {
  // An index equal to the count adds at the end, as a negative one does. The value does not follow
  // an insertion: with value 2, a new entry at 0 makes it select what was entry 1.
  if (index > getNbEntries()) return false;
  const std::string entry = text ? text : "";
  if (index < 0) {
    entries.push_back(entry);
  } else {
    entries.insert(entries.begin() + index, entry);
  }
  updateRange();
  return true;
}

bool COptionMenu::setEntry(long index, const char* text) {
  if (index < 0 || index >= getNbEntries()) return false;
  entries[static_cast<std::size_t>(index)] = text ? text : "";
  setDirty(true);
  return true;
}

bool COptionMenu::getEntry(long index, char* text) const {
  if (index < 0 || index >= getNbEntries()) {
    // The buffer is emptied on failure too, so draw can show the result without checking it.
    if (text) text[0] = '\0';
    return false;
  }
  if (text) copyText(text, entries[static_cast<std::size_t>(index)]);
  return true;
}

bool COptionMenu::removeAllEntry() {
  entries.clear();
  updateRange();
  value = 0.f;
  return true;
}

long COptionMenu::getCurrent() const { return std::lround(value); }

bool COptionMenu::setCurrent(long index) {
  if (index < 0 || index >= getNbEntries()) return false;
  // Sets the value without telling the listener.
  value = static_cast<float>(index);
  return true;
}

CRect COptionMenu::listRect(const CRect& frameSize) const {
  const long n = std::max(1L, getNbEntries());
  const long perColumn = itemsPerColumn > 0 ? itemsPerColumn : n;
  // Rounded up so that a partly filled column counts: 23 entries at 10 per column need 3 columns,
  // and the list is 10 rows high.
  const long columns = (n + perColumn - 1) / perColumn;
  const CCoord w = static_cast<CCoord>(columns) * kColumnWidth;
  const CCoord h = static_cast<CCoord>(std::min(n, perColumn)) * kRowHeight;
  CRect list(size.left, size.bottom, size.left + w, size.bottom + h);
  // Kept inside the frame where it fits: moved left and up as needed.
  if (list.right > frameSize.right)
    list.offset(std::max(frameSize.left - list.left, frameSize.right - list.right), 0);
  // The shift stops at the frame's top. A list from 200 to 600 in a frame 300 high would need -300
  // but moves by -200, so its first rows stay visible and the end runs over the bottom.
  if (list.bottom > frameSize.bottom)
    list.offset(0, std::max(frameSize.top - list.top, frameSize.bottom - list.bottom));
  return list;
}

// The inverse of the placement in MenuList::draw; a change to one needs the same change in the
// other.
long COptionMenu::entryAt(const CRect& list, const CPoint& where) const {
  if (!list.pointInside(where)) return -1;
  const long perColumn = itemsPerColumn > 0 ? itemsPerColumn : std::max(1L, getNbEntries());
  const auto column = static_cast<long>((where.x - list.left) / kColumnWidth);
  const auto row = static_cast<long>((where.y - list.top) / kRowHeight);
  if (row >= perColumn) return -1;
  const long index = column * perColumn + row;
  // The last column may have empty rows: with 23 entries at 10 per column, column 2, row 5 gives
  // 25 and so no entry.
  return index < getNbEntries() ? index : -1;
}

void COptionMenu::draw(CDrawContext* context) {
  if (style & kNoDrawStyle) {
    // Nothing is drawn, but the flag is still cleared, or the menu would stay dirty.
    setDirty(false);
    return;
  }
  char text[kTextSize];
  getEntry(getCurrent(), text);
  drawWithText(context, text);
}

long COptionMenu::trackUntilRelease(CDrawContext* context, const CRect& list, const CPoint& from) {
  // Null when the modal view is not a menu list; tracking then works without a highlight.
  auto* shown = dynamic_cast<MenuList*>(pParentFrame->getModalView());
  long entry = -1;
  bool moved = false;
  do {
    CPoint p;
    context->getMouseLocation(p);
    // Until the pointer leaves `from` no entry counts, so a click in place chooses nothing even
    // where the list was moved over the menu. Once it has moved, returning to that point does
    // count.
    moved = moved || p != from;
    entry = moved ? entryAt(list, p) : -1;
    if (shown) shown->setHighlight(entry);
    doIdleStuff();
  } while (context->getMouseButtons() & kLButton);
  return entry;
}

void COptionMenu::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  buttons = buttonsOf(context, buttons);
  if (!mouseEnabled || !(buttons & kLButton) || !pParentFrame || !context || entries.empty()) {
    return;
  }
  // The loops below run events and timers, which may release the menu.
  CBaseObjectGuard guard(this);
  const CRect list = listRect(pParentFrame->getViewSize());
  // The frame takes over the list and releases it when the modal view is set back to null.
  if (!pParentFrame->setModalView(new MenuList(this, list, getCurrent(), style))) return;
  CPoint p;
  context->getMouseLocation(p);
  long chosen = trackUntilRelease(context, list, p);
  const CPoint pressedAt = p;
  context->getMouseLocation(p);
  // A drag released away from both the menu and the list, by contrast, closes it without a choice.
  if (chosen < 0 && (size.pointInside(p) || p == pressedAt)) {
    // A click that stayed on the menu leaves the list open until the next press.
    while (!(context->getMouseButtons() & kLButton) && pParentFrame->hasMouseInput()) {
      doIdleStuff();
    }
    // If the wait ended because no more input can come, there is no press to follow. The starting
    // point (-1, -1) differs from a pointer on the list, so the entry under this press counts at
    // once.
    if (context->getMouseButtons() & kLButton)
      chosen = trackUntilRelease(context, list, CPoint(-1, -1));
  }
  // The frame pointer is tested again because the idle work may have detached the menu. The list
  // closes before the listener is called, which leaves the listener free to open a modal view.
  if (pParentFrame) pParentFrame->setModalView(nullptr);
  if (chosen < 0 || !pParentFrame) return;
  // Choosing the entry that was already current is reported as well, as no comparison is made.
  value = static_cast<float>(chosen);
  beginEdit();
  valueChanged(context);
  endEdit();
  setDirty(true);
}
