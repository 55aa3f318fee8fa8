// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resources as the layer keeps them: the tables handed over by RegisterResources,
// looked up by name without regard to case (the latest registration wins); strings (in the
// player's language), bitmaps from
// XPM text, icons, and the system's cursors.
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "os/translation.h"
#include "platform/device_context.h"
#include "platform/host_widgets.h"
#include "platform/internal.h"

// An icon or a cursor: a shape of the system's, or a picture of the program's (XPM text).
struct CursorObject {
  Qt::CursorShape shape = Qt::ArrowCursor;
  const char* const* xpm = nullptr;
};

namespace platform {
namespace {

// A cursor that SetCursor sets goes to the screen only once the program has been busy with it
// set for this long: a wait cursor over work that is done sooner would only flicker, and
// showing one costs the cursor theme's loading (see SettleCursor).
constexpr auto kCursorDelay = std::chrono::milliseconds(200);

struct ResourceState {
  ResourceTables tables;
  std::vector<std::unique_ptr<CursorObject>> icons;  // loaded icons live for the whole run
  HCURSOR current = nullptr;                         // set by SetCursor
  bool overridden = false;                           // `current` is on the screen
  std::optional<Clock::time_point> wantedSince;      // `current` waits to go on the screen
  HCURSOR beforeWanted = nullptr;  // what SetCursor gave back as `current` began to wait
};

ResourceState& Resources() {
  static ResourceState state;
  return state;
}

template <typename Entry>
const Entry* FindByName(const std::vector<Entry>& entries, const char* name) {
  if (!name) return nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (SameName(it->name, name)) return &*it;
  }
  return nullptr;
}

// The system's cursors and icons, named as IDC_ and IDI_ name them.
struct SystemCursor {
  const char* name;
  Qt::CursorShape shape;
};
constexpr SystemCursor kSystemCursors[] = {
    {"@arrow", Qt::ArrowCursor}, {"@cross", Qt::CrossCursor},       {"@wait", Qt::WaitCursor},
    {"@ibeam", Qt::IBeamCursor}, {"@application", Qt::ArrowCursor},
};

HCURSOR SystemCursorNamed(const char* name) {
  static std::array<CursorObject, std::size(kSystemCursors)> cursors = [] {
    std::array<CursorObject, std::size(kSystemCursors)> c;
    for (std::size_t i = 0; i < c.size(); ++i) c[i].shape = kSystemCursors[i].shape;
    return c;
  }();
  for (std::size_t i = 0; i < cursors.size(); ++i) {
    if (SameName(kSystemCursors[i].name, name)) return &cursors[i];
  }
  return nullptr;
}

struct ResetRegistration {
  ResetRegistration() {
    AddResetHook([] {
      RestoreClassCursor();
      Resources().current = nullptr;
    });
  }
};
const ResetRegistration registration;

}  // namespace

const MenuResource* FindMenuResource(const char* name) {
  return FindByName(Resources().tables.menus, name);
}
const AcceleratorResource* FindAcceleratorResource(const char* name) {
  return FindByName(Resources().tables.accelerators, name);
}
const DialogResource* FindDialogResource(const char* name) {
  return FindByName(Resources().tables.dialogs, name);
}
const ImageResource* FindBitmapResource(const char* name) {
  return FindByName(Resources().tables.bitmaps, name);
}
const ImageResource* FindIconResource(const char* name) {
  return FindByName(Resources().tables.icons, name);
}

QIcon MakeIcon(HICON icon) {
  if (!icon || !icon->xpm) return QIcon();
  return QIcon(QPixmap(icon->xpm));
}

QCursor MakeCursor(HCURSOR cursor) {
  if (!cursor) return QCursor(Qt::BlankCursor);
  if (cursor->xpm) return QCursor(QPixmap(cursor->xpm));
  return QCursor(cursor->shape);
}

void RestoreClassCursor() {
  ResourceState& s = Resources();
  s.wantedSince.reset();
  if (!s.overridden) return;
  s.overridden = false;
  s.current = nullptr;
  QGuiApplication::restoreOverrideCursor();
}

bool CursorOnScreen(HCURSOR cursor) {
  const ResourceState& s = Resources();
  return s.overridden && s.current == cursor && QGuiApplication::overrideCursor() != nullptr;
}

void SettleCursor(bool loopTakes) {
  ResourceState& s = Resources();
  if (!s.wantedSince) return;
  if (ClockNow() - *s.wantedSince >= kCursorDelay && QGuiApplication::instance()) {
    s.wantedSince.reset();
    QGuiApplication::setOverrideCursor(MakeCursor(s.current));
    s.overridden = true;
  } else if (loopTakes) {
    // The work was done before the cursor could be seen: the class cursor stays.
    s.wantedSince.reset();
    s.current = nullptr;
  }
}

// Long reads of the file services settle the wait cursor as the loop does; a wait for another
// program's lock also keeps the windows on the screen (os/services.h).
[[maybe_unused]] const bool busyHookInstalled = (os::SetBusyHook([](os::BusyKind kind) {
                                                   SettleCursor(false);
                                                   if (kind == os::BusyKind::kWaiting)
                                                     ShowWindowsWhileWaiting();
                                                 }),
                                                 true);

}  // namespace platform

using namespace platform;

void RegisterResources(const ResourceTables& tables) {
  ResourceTables& mine = Resources().tables;
  auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
  append(mine.strings, tables.strings);
  append(mine.bitmaps, tables.bitmaps);
  append(mine.icons, tables.icons);
  append(mine.menus, tables.menus);
  append(mine.accelerators, tables.accelerators);
  append(mine.dialogs, tables.dialogs);
}

int LoadString(HINSTANCE, UINT id, char* buffer, int bufferMax) {
  if (buffer && bufferMax > 0) buffer[0] = '\0';
  const auto& strings = Resources().tables.strings;
  for (auto it = strings.rbegin(); it != strings.rend(); ++it) {
    if (it->id == id && it->text) return CopyToBuffer(Translate(it->text), buffer, bufferMax);
  }
  return 0;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
  const ImageResource* resource = FindBitmapResource(name);
  if (!resource || !resource->xpm) return nullptr;
  QImage image(resource->xpm);
  if (image.isNull()) return nullptr;
  // Transparent parts of a picture show white, as on a white page.
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      QRgb p = image.pixel(x, y);
      if (qAlpha(p) != 0) opaque.setPixel(x, y, p);
    }
  }
  Pixels pixels;
  pixels.Resize(opaque.width(), opaque.height(), 0xFFFFFFFF);
  for (int y = 0; y < opaque.height(); ++y) {
    std::memcpy(pixels.Row(y), opaque.constScanLine(y), std::size_t(opaque.width()) * 4);
  }
  return NewBitmap(std::move(pixels));
}

std::vector<std::string> BitmapNames() {
  std::vector<std::string> names;
  for (const ImageResource& bitmap : Resources().tables.bitmaps) {
    if (!bitmap.name) continue;
    const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return SameName(name, bitmap.name);
    });
    if (!listed) names.emplace_back(bitmap.name);
  }
  return names;
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
  if (!instance) return SystemCursorNamed(name);
  const ImageResource* resource = FindIconResource(name);
  if (!resource || !resource->xpm) return nullptr;
  auto& icons = Resources().icons;
  for (const auto& icon : icons) {
    if (icon->xpm == resource->xpm) return icon.get();
  }
  auto icon = std::make_unique<CursorObject>();
  icon->xpm = resource->xpm;
  icons.push_back(std::move(icon));
  return icons.back().get();
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  return instance ? nullptr : SystemCursorNamed(name);  // the program has no cursors of its own
}

// The cursor stays until the mouse moves, when the window's class cursor comes back. It goes to
// the screen once the program has been busy for kCursorDelay with it set; one that is on the
// screen already changes at once.
HCURSOR SetCursor(HCURSOR cursor) {
  ResourceState& s = Resources();
  HCURSOR previous = s.current ? s.current : SystemCursorNamed(IDC_ARROW);
  s.current = cursor;
  if (s.overridden) {
    QGuiApplication::changeOverrideCursor(MakeCursor(cursor));
  } else if (!s.wantedSince) {
    s.wantedSince = ClockNow();
    s.beforeWanted = previous;
  } else if (cursor == s.beforeWanted) {
    // Put back before it was ever seen: nothing goes to the screen.
    s.wantedSince.reset();
    s.current = nullptr;
  }
  return previous;
}
