// SPDX-License-Identifier: GPL-3.0-or-later
// Device contexts and the objects drawn with them (bitmaps, brushes, pens, fonts), as the
// drawing and painting units of the layer share them. Qt-free.
#pragma once

#include "platform/internal.h"
#include "platform/test_hooks/test_records.h"

// A bitmap, brush, pen or font. Stock objects live for the whole run and are never deleted.
struct GdiObject {
  enum class Kind { Bitmap, Brush, Pen, Font };
  Kind kind = Kind::Brush;
  bool stock = false;
  bool hollow = false;      // the null brush or pen: draws nothing
  COLORREF colour = 0;      // brush and pen
  int width = 1;            // pen
  bool fixedPitch = false;  // font: the fixed system font
  platform::Pixels pixels;  // bitmap
  int selections = 0;       // device contexts that have it selected: it cannot be deleted then
};

// A device context draws into a window's backing image (from GetDC or BeginPaint, clipped to the
// client area or the update rectangle) or into the bitmap selected into a memory context.
struct DeviceContext {
  enum class Kind { Window, Paint, Memory };
  Kind kind = Kind::Memory;
  platform::Window* window = nullptr;  // Window and Paint
  GdiObject* bitmap = nullptr;         // Memory
  RECT clip;                           // Window and Paint, client coordinates
  GdiObject* brush = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* font = nullptr;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backgroundColour = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position;
};

namespace platform {

HDC NewDeviceContext(DeviceContext::Kind kind, Window* window, const RECT& clip);
void FreeDeviceContext(HDC hdc);
DeviceContext* ContextFromHandle(HDC hdc);
GdiObject* ObjectFromHandle(HGDIOBJ object);
HBITMAP NewBitmap(Pixels pixels);

// The counters of what was drawn, which the test hooks read.
PaintCounts& MutableCounts();

}  // namespace platform
