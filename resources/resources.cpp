// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

// The tables go in one by one; of two strings with the same number, the later one is used.
void RegisterProgramResources() {
  RegisterResources(StringTable());
  RegisterResources(ImageResources());
  RegisterResources(MenuResources());
  RegisterResources(HighscoreResources());
  RegisterResources(OptionResources());
  RegisterResources(EditorResources());
}
