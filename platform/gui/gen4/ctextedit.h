// A text field edited in place: a left click starts editing (the field takes the keyboard),
// typed characters go in at the caret, Backspace and Delete remove, Return commits (as does a
// click elsewhere), Escape gives up. A commit sets the text and reports inside an edit bracket.
#pragma once

#include <string>

#include "platform/gui/gen4/cparamdisplay.h"

class CTextEdit : public CParamDisplay {
 public:
  // Turns committed text into the value; false keeps the value.
  using StringToValue = bool (*)(const char* text, float& value, void* userData);

  CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text = nullptr,
            CBitmap* background = nullptr, const long style = 0);

  virtual void setText(const char* text);
  const char* getText() const { return text.c_str(); }
  // Copies at most kTextSize - 1 bytes and a terminator.
  void getText(char* out) const;
  void setStringToValueProc(StringToValue proc, void* data = nullptr);

  // Open for typing (not the control's edit bracket, which only spans a commit).
  bool isTyping() const { return typing; }
  const std::string& getEditText() const { return editBuffer; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;
  void takeFocus() override;
  void looseFocus() override;

  CLASS_METHODS(CTextEdit, CParamDisplay)

 protected:
  void startEditing();
  void finishEditing(bool commit);
  // Ends editing through the frame (so that it drops the focus), committing or not.
  void leaveEditing(bool commit);

  std::string text;
  bool hasText = false;  // without text the value's conversion is shown
  StringToValue stringToValue = nullptr;
  void* stringToValueData = nullptr;
  bool typing = false;
  bool cancelled = false;
  std::string editBuffer;
  std::size_t caret = 0;  // byte position in editBuffer
};
