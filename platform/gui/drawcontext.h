// Drawing of the toolkit, on a cairo image surface: colours, lines, rectangles, ellipses, text
// and bitmaps, within a clip rectangle. Coordinates are relative to the context's offset, which
// containers move to their own origin while their children draw.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/gui/baseobject.h"
#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"

class CBitmap;

namespace qrv::gui {
// Where a context of a polling toolkit reads the mouse: the frame it draws for.
class MouseReader {
 public:
  virtual ~MouseReader() = default;
  // The button and modifier word of the frame's toolkit generation.
  virtual long currentMouseButtons() = 0;
  // Frame coordinates; false when unknown.
  virtual bool currentMouseLocation(CPoint& where) = 0;
};
}  // namespace qrv::gui

enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };
enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };
enum CLineStyle { kLineSolid = 0, kLineOnOffDash };
enum CDrawMode { kAliasing = 0, kAntiAliasing };

class CDrawContext : public CBaseObject {
 public:
  // Draws on `surface`, an image surface; the context holds a reference to it.
  explicit CDrawContext(cairo_surface_t* surface);
  ~CDrawContext() override;
  CDrawContext(const CDrawContext&) = delete;
  CDrawContext& operator=(const CDrawContext&) = delete;

  void setLineWidth(CCoord width) { lineWidth = width; }
  CCoord getLineWidth() const { return lineWidth; }
  void setLineStyle(CLineStyle style) { lineStyle = style; }
  CLineStyle getLineStyle() const { return lineStyle; }
  void setDrawMode(CDrawMode mode) { drawMode = mode; }
  CDrawMode getDrawMode() const { return drawMode; }

  void setFrameColor(const CColor& color) { frameColor = color; }
  CColor getFrameColor() const { return frameColor; }
  void setFillColor(const CColor& color) { fillColor = color; }
  CColor getFillColor() const { return fillColor; }
  void setFontColor(const CColor& color) { fontColor = color; }
  CColor getFontColor() const { return fontColor; }
  // size 0 keeps the font's own size, style -1 the font's own style.
  void setFont(const CFontRef font, const CCoord& size = 0, const std::int32_t& style = -1);
  CFontRef getFont() const { return font; }
  CCoord getFontSize() const { return fontSize; }
  // Multiplies every opacity drawn from now on.
  void setGlobalAlpha(float alpha) { globalAlpha = alpha; }
  float getGlobalAlpha() const { return globalAlpha; }

  void moveTo(const CPoint& point) { penPosition = point; }
  void lineTo(const CPoint& point);
  void drawLine(const CPoint& start, const CPoint& end);
  void drawRect(const CRect& rect, const CDrawStyle style = kDrawStroked);
  void drawEllipse(const CRect& rect, const CDrawStyle style = kDrawStroked);
  void drawPolygon(const CPoint* points, std::int32_t count, const CDrawStyle style = kDrawStroked);
  // Clears to full transparency.
  void clearRect(const CRect& rect);

  // Text in the font colour, vertically centred in `rect` and clipped to it.
  void drawString(const char* text, const CRect& rect, const CHoriTxtAlign align = kCenterText,
                  bool antialias = true);
  // Text with its baseline starting at `where`.
  void drawString(const char* text, const CPoint& where, bool antialias = true);
  CCoord getStringWidth(const char* text);

  void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                  float alpha = 1.f);

  void setClipRect(const CRect& clip);
  CRect& getClipRect(CRect& clip) const;
  void resetClipRect();
  void setOffset(const CPoint& offset);
  const CPoint& getOffset() const { return offset; }

  // The mouse as the frame this context draws for reads it now; no buttons and the origin for
  // a context of no frame. The location is relative to the context's offset.
  void setMouseReader(qrv::gui::MouseReader* reader) { mouseReader = reader; }
  long getMouseButtons() { return mouseReader ? mouseReader->currentMouseButtons() : 0; }
  void getMouseLocation(CPoint& where);

  cairo_t* getCairo() const { return cr; }
  cairo_surface_t* getSurface() const { return surface; }

  bool isTypeOf(const char* n) const override {
    return std::strcmp(n, "CDrawContext") == 0 || CBaseObject::isTypeOf(n);
  }
  const char* getClassName() const override { return "CDrawContext"; }

 private:
  void setSource(const CColor& color, float alpha = 1.f);
  void applyStroke();
  void applyFont(bool antialias);
  void applyClip();
  // Half-pixel shift that puts odd-width lines on pixel centres.
  CCoord strokeShift() const;

  cairo_surface_t* surface;
  cairo_t* cr;
  CCoord lineWidth = 1;
  CLineStyle lineStyle = kLineSolid;
  CDrawMode drawMode = kAntiAliasing;
  CColor frameColor = kBlackCColor;
  CColor fillColor = kWhiteCColor;
  CColor fontColor = kBlackCColor;
  CFontRef font = nullptr;
  CCoord fontSize = 12;
  std::int32_t fontStyle = 0;
  float globalAlpha = 1.f;
  CPoint penPosition;
  CPoint offset;
  CRect clipRect;  // in surface coordinates
  qrv::gui::MouseReader* mouseReader = nullptr;
};
