/*
 * Edits a copy of the text and takes it over on commit. Editing starts and ends with the keyboard
 * focus: a click asks the frame for it, takeFocus opens the edit and looseFocus closes it, while a
 * field without a frame calls the same steps directly. Keys change editBuffer and caret, which
 * stays a byte position on a UTF-8 character boundary. The committed text remains untouched until
 * finishEditing, which also converts it to a value and reports to the listener.
 */
#include "platform/gui/gen4/ctextedit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gui/gen4/cframe.h"
#include "platform/gui/utf8.h"

namespace {

// Inserts at byte `at`, which need not be the end of the string.
void appendUtf8(std::string& s, std::size_t at, std::int32_t cp) {
  s.insert(at, qrv::gui::utf8Bytes(cp));
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// Steps back over continuation bytes to the lead byte. In "aé" (61 C3 A9), position 3 goes past A9
// to C3 and returns 1; nextChar takes 1 back to 3.
std::size_t previousChar(const std::string& s, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && isContinuation(s[at])) --at;
  return at;
}

std::size_t nextChar(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && isContinuation(s[at])) ++at;
  return at;
}

}  // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt,
                     CBitmap* background, const long style)
    : CParamDisplay(size, background, style) {
  // The base constructor is given neither the listener nor the tag, so both are set here.
  this->listener = listener;
  this->tag = tag;
  if (txt) setText(txt);
}

void CTextEdit::setText(const char* newText) {
  text = newText ? newText : "";
  hasText = true;
  setDirty(true);
}

void CTextEdit::getText(char* out) const {
  if (!out) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kTextSize - 1));
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

void CTextEdit::setStringToValueProc(StringToValue proc, void* data) {
  stringToValue = proc;
  stringToValueData = data;
}

void CTextEdit::draw(CDrawContext* context) {
  if (!typing) {
    // Until a text has been set or committed, the base class draws the value instead.
    if (!hasText) {
      CParamDisplay::draw(context);
      return;
    }
    if (!(style & kNoDrawStyle)) {
      drawBack(context);
      if (!(style & kNoTextStyle)) drawText(context, text.c_str(), size);
    } else if (pBackground) {
      pBackground->draw(context, size, backOffset);
    }
    setDirty(false);
    return;
  }
  // Editing: always a visible field, the text and the caret.
  context->setFillColor(backColor);
  context->drawRect(size, kDrawFilled);
  context->setLineWidth(1);
  context->setFrameColor(frameColor);
  context->drawRect(size, kDrawStroked);
  context->setFont(fontID);
  context->setFontColor(fontColor);
  CRect inner = size;
  inner.inset(2, 0);
  context->drawString(editBuffer.c_str(), inner, horiTxtAlign, bAntialias);
  const CCoord total = context->getStringWidth(editBuffer.c_str());
  const CCoord before = context->getStringWidth(editBuffer.substr(0, caret).c_str());
  // The caret's x is the start of the aligned text plus the width before the caret. For a field
  // from 10 to 110 the inner width is 96; centred text 40 wide starts at 12 + 28 = 40, and with 10
  // of it before the caret the line is at 50.
  CCoord start = inner.left;
  if (horiTxtAlign == kCenterText) start = inner.left + (inner.getWidth() - total) / 2;
  if (horiTxtAlign == kRightText) start = inner.right - total;
  const CCoord x = std::round(start + before);
  context->drawLine(CPoint(x, size.top + 2), CPoint(x, size.bottom - 3));
  setDirty(false);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (!typing) {
    if (pParentFrame) {
      pParentFrame->setFocusView(this);
    } else {
      startEditing();
    }
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus() { startEditing(); }

// Losing the focus commits unless leaveEditing has marked the edit as cancelled, which is why a
// click elsewhere keeps the typed text.
void CTextEdit::looseFocus() { finishEditing(!cancelled); }

void CTextEdit::startEditing() {
  if (typing) return;
  typing = true;
  cancelled = false;
  editBuffer = text;
  caret = editBuffer.size();
  invalid();
}

void CTextEdit::finishEditing(bool commit) {
  if (!typing) return;
  // Cleared before the listener is called, so that a focus change made from there finds the edit
  // closed and does not commit twice.
  typing = false;
  cancelled = false;
  invalid();
  if (!commit) return;
  text = editBuffer;
  hasText = true;
  // Starts from the current value, which stays when there is no converter or it returns false. The
  // commit is reported either way, because the text may have changed.
  float v = value;
  if (stringToValue && stringToValue(text.c_str(), v, stringToValueData)) setValue(v);
  beginEdit();
  valueChanged();
  endEdit();
}

void CTextEdit::leaveEditing(bool commit) {
  // looseFocus takes no argument, so the choice has to be stored before the focus is dropped.
  cancelled = !commit;
  if (pParentFrame && pParentFrame->getFocusView() == this) {
    pParentFrame->setFocusView(nullptr);  // calls looseFocus
  } else {
    finishEditing(commit);
  }
}

long CTextEdit::onKeyDown(VstKeyCode& key) {
  if (!typing) return -1;
  switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
      leaveEditing(true);
      return 1;
    case VKEY_ESCAPE:
      leaveEditing(false);
      return 1;
    case VKEY_BACK:
      if (caret > 0) {
        const std::size_t from = previousChar(editBuffer, caret);
        editBuffer.erase(from, caret - from);
        caret = from;
      }
      break;
    case VKEY_DELETE:
      // At the end of the text nextChar returns the caret itself, so nothing is erased.
      editBuffer.erase(caret, nextChar(editBuffer, caret) - caret);
      break;
    case VKEY_LEFT:
      caret = previousChar(editBuffer, caret);
      break;
    case VKEY_RIGHT:
      caret = nextChar(editBuffer, caret);
      break;
    case VKEY_HOME:
      caret = 0;
      break;
    case VKEY_END:
      caret = editBuffer.size();
      break;
    default: {
      // A chord with Ctrl, Alt or Super is a command, not text.
      if (key.modifier & (MODIFIER_CONTROL | MODIFIER_ALTERNATE | MODIFIER_COMMAND)) return -1;
      // A space may arrive as a virtual key without a character. Control codes, zero and negative
      // values are refused below with -1, which marks the key as unused.
      const std::int32_t c = key.virt == VKEY_SPACE && key.character == 0 ? ' ' : key.character;
      if (c < 0x20 || c == 0x7f) return -1;
      appendUtf8(editBuffer, caret, c);
      caret = nextChar(editBuffer, caret);
      break;
    }
  }
  invalid();
  return 1;
}
