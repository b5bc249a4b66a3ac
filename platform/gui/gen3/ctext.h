// The 3.x generation's text controls: a value shown as text, a text field, and a pop-up menu.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/font.h"
#include "platform/gui/gen3/ccontrol.h"

// Display styles (bits).
enum : long {
  kShadowText = 0x004,
  k3DIn = 0x008,
  k3DOut = 0x010,
  kCheckStyle = 0x400,    // the pop-up marks the current entry
  kNoTextStyle = 0x800,   // no text drawn
  kNoDrawStyle = 0x1000,  // the control draws nothing itself
  kNoFrame = 0x2000,
};

// A value shown as text: the conversion turns the value into the text (else "%2.2f"), drawn
// centred (or aligned) in the font colour over the background bitmap, taken from the control's
// offset, or over the back colour with a frame.
class CParamDisplay : public CControl {
 public:
  using StringConvert = void (*)(float value, char* text);
  using StringConvertWithData = void (*)(float value, char* text, void* data);
  // Room for a conversion's text, terminator included.
  static constexpr int kTextSize = 256;

  CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);

  void draw(CDrawContext* context) override;
  void setFont(CFontRef f) { font = f; }
  void setFontColor(const CColor& c) { fontColor = c; }
  void setBackColor(const CColor& c) { backColor = c; }
  void setFrameColor(const CColor& c) { frameColor = c; }
  void setHoriAlign(CHoriTxtAlign a) { align = a; }
  void setStyle(long s) { style = s; }
  long getStyle() const { return style; }
  void setStringConvert(StringConvert c) { convert = c; }
  void setStringConvert(StringConvertWithData c, void* data) {
    convertWithData = c;
    convertData = data;
  }

 protected:
  // Background, back colour and frame as the style says; then `text` unless kNoTextStyle.
  void drawWithText(CDrawContext* context, const char* text);
  void valueText(char* text) const;

  CFontRef font;
  CColor fontColor = kWhiteCColor;
  CColor backColor = kBlackCColor;
  CColor frameColor = kBlackCColor;
  CHoriTxtAlign align = kCenterText;
  long style;
  StringConvert convert = nullptr;
  StringConvertWithData convertWithData = nullptr;
  void* convertData = nullptr;
};

// A text field: a left press starts editing (the field takes the keyboard); characters go in
// at the end, Backspace removes the last one, Return or a press elsewhere commits, Escape gives
// up. A commit sets the text and tells the listener.
class CTextEdit : public CParamDisplay {
 public:
  CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text = nullptr,
            CBitmap* background = nullptr, long style = 0);

  void setText(const char* text);
  // Copies at most kTextSize - 1 bytes and a terminator.
  void getText(char* out) const;
  const std::string& text() const { return shown; }
  bool isTyping() const { return typing; }

  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  long onKeyDown(VstKeyCode& key) override;
  void takeFocus() override;
  void looseFocus() override;

 private:
  void finish(bool commit);

  std::string shown;
  std::string edited;
  bool typing = false;
  bool cancelled = false;
};

// A menu whose value is the index of its current entry. A left press pops the entries up over
// the frame in columns of `setNbItemsPerColumn` entries; the entry under the pointer when the
// button goes up is chosen (after a click that stays on the menu, the next click chooses).
class COptionMenu : public CParamDisplay {
 public:
  COptionMenu(const CRect& size, CControlListener* listener, long tag,
              CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, long style = 0);
  ~COptionMenu() override;

  // index -1 appends; false past the end.
  bool addEntry(const char* text, long index = -1);
  bool setEntry(long index, const char* text);
  bool getEntry(long index, char* text) const;
  bool removeAllEntry();
  long getNbEntries() const { return static_cast<long>(entries.size()); }
  long getCurrent() const;
  bool getCurrent(char* text) const { return getEntry(getCurrent(), text); }
  bool setCurrent(long index);
  void setNbItemsPerColumn(long n) { itemsPerColumn = n; }
  long getNbItemsPerColumn() const { return itemsPerColumn; }
  // The entry shown at `where` of an open pop-up whose list is at `list`; -1 for none.
  long entryAt(const CRect& list, const CPoint& where) const;
  // The pop-up's list for a frame of `frameSize`, placed below the menu where it fits.
  CRect listRect(const CRect& frameSize) const;
  static constexpr CCoord kRowHeight = 10;
  static constexpr CCoord kColumnWidth = 120;

  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 private:
  void updateRange();
  // Tracks the button until it goes up; answers the entry under the pointer then, or -1 when
  // the pointer never left `from` (a click on a menu that its list covers chooses nothing).
  long trackUntilRelease(CDrawContext* context, const CRect& list, const CPoint& from);

  std::vector<std::string> entries;
  long itemsPerColumn = -1;
  CBitmap* bgWhenClick;
};

// A click area that shows a picture over the frame as its modal view: a left press sets the
// value to the maximum, shows the view and tells the listener; unSplash takes the view away,
// sets the minimum and tells the listener again.
class CSplashScreen : public CControl {
 public:
  CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                const CRect& toDisplay, const CPoint& offset);

  void draw(CDrawContext* /*context*/) override { setDirty(false); }
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  virtual void unSplash(CDrawContext* context = nullptr);
  const CRect& getDisplayArea() const { return toDisplay; }

 protected:
  // The view shown; the frame takes it as its modal view.
  virtual CView* createSplashView();

  CRect toDisplay;
};
