// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerator tables: keys that stand for menu commands.
//
// TranslateAccelerator compares a key message with the table's entries: the virtual key and
// exactly the Shift, Ctrl and Alt keys of the entry must be down (the key messages carry the
// modifier state in bits of lParam, see internal.h). A match sends WM_COMMAND with the
// entry's command (lParam's high word 1, as for every accelerator) to the window, unless the
// window's menu has an item of that command that is greyed: then the key is left alone, and
// its message goes on to the window as an ordinary key.
#include <memory>
#include <vector>

#include "platform/internal.h"
#include "platform/menus.h"

struct AcceleratorTable {
  const AcceleratorResource* resource = nullptr;
  std::vector<AcceleratorEntry> entries;
};

namespace {

// One table per resource, loaded on first use and kept for the run: the program loads its
// table once, and a table is a few bytes.
std::vector<std::unique_ptr<AcceleratorTable>>& Tables() {
  static std::vector<std::unique_ptr<AcceleratorTable>> tables;
  return tables;
}

bool IsKnownTable(HACCEL table) {
  for (auto& known : Tables())
    if (known.get() == table) return true;
  return false;
}

BYTE ModifiersOf(LPARAM lParam) {
  BYTE modifiers = 0;
  if ((lParam & platform::KEY_SHIFT_BIT) != 0) modifiers |= FSHIFT;
  if ((lParam & platform::KEY_CONTROL_BIT) != 0) modifiers |= FCONTROL;
  if ((lParam & platform::KEY_ALT_BIT) != 0) modifiers |= FALT;
  return modifiers;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
  const AcceleratorResource* resource = platform::FindAcceleratorResource(name);
  if (resource == nullptr) return nullptr;
  for (auto& table : Tables())
    if (table->resource == resource) return table.get();
  auto table = std::make_unique<AcceleratorTable>();
  table->resource = resource;
  table->entries = resource->entries;
  Tables().push_back(std::move(table));
  return Tables().back().get();
}

int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg) {
  if (msg == nullptr || !IsKnownTable(table) || !IsWindow(hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const BYTE modifiers = ModifiersOf(msg->lParam);
  for (const AcceleratorEntry& entry : table->entries) {
    if ((entry.flags & FVIRTKEY) == 0 || entry.key != msg->wParam) continue;
    if ((entry.flags & (FSHIFT | FCONTROL | FALT)) != modifiers) continue;
    if (IsMenuCommandGreyed(GetMenu(hwnd), entry.command)) return FALSE;
    SendMessage(hwnd, WM_COMMAND, entry.command, MAKELPARAM(0, 1));
    return TRUE;
  }
  return FALSE;
}
