// SPDX-License-Identifier: GPL-3.0-or-later
// Templates in the player's language, with the catalogues the build compiled (German): the
// layer shows a dialog's caption, labels and buttons translated, leaves what the program or the
// player owns (fields, statics it fills) as it is, and grows a dialog across where a translated
// text is longer than its control; with English texts every dialog keeps its template's size
// exactly.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/translation.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

constexpr int kField = 601, kFilled = 602;

BOOL EndingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
    EndDialog(dialog, int(wParam));
  return message == WM_INITDIALOG;
}

// What a dialog showed: its width and its controls' texts and widths, in template order.
struct ShownControl {
  std::string text;
  int width;
};
struct ShownDialog {
  std::string caption;
  int width = 0;
  std::vector<ShownControl> controls;
};

ShownDialog RunAndLook(const char* name) {
  ShownDialog shown;
  platform_test::QueueDialogScript([&shown](HWND dialog) {
    platform::Window* w = platform::FromHandle(dialog);
    char caption[128] = {};
    GetWindowText(dialog, caption, sizeof caption);
    shown.caption = caption;
    RECT client;
    GetClientRect(dialog, &client);
    shown.width = client.right;
    for (platform::Window* child : w->children) {
      shown.controls.push_back({child->text, child->rect.right - child->rect.left});
    }
  });
  DialogBox(ProgramInstance(), name, nullptr, EndingProc);
  return shown;
}

int TextWidth(const std::string& text) {
  return QFontMetrics(platform::SystemFont(false))
      .horizontalAdvance(QString::fromStdString(text).remove(QLatin1Char('&')));
}

class TranslatedTemplates : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResourceTables tables;
    // Narrow on purpose: "Width:" and "Cancel" just fit in English, "Breite:" and "Abbrechen"
    // do not.
    tables.dialogs.push_back(DialogResource{
        "TranslatedBox",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        10,
        10,
        90,
        40,
        "Fieldmetrics",
        nullptr,
        {
            {"STATIC", "Width:", -1, 2, 4, 24, 8, SS_RIGHT},
            {"EDIT", "Width:", kField, 28, 2, 30, 12, WS_BORDER | WS_TABSTOP},
            {"STATIC", "Width:", kFilled, 60, 4, 28, 8, SS_LEFT},
            {"BUTTON", "OK", IDOK, 2, 22, 28, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {"BUTTON", "Cancel", IDCANCEL, 32, 22, 28, 14, BS_PUSHBUTTON | WS_TABSTOP},
        }});
    RegisterResources(tables);
  }
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    Speak("C");
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  // Starts the catalogues in `language` (through LANGUAGE, "C" for English).
  static void Speak(const char* language) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    setenv("LANGUAGE", language, 1);
    StartTranslations(LocaleFolderOf(std::filesystem::path(TUMBIX_PROGRAM).parent_path().string()));
  }

  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(TranslatedTemplates, EnglishDialogsKeepTheTemplatesTextsAndSize) {
  Speak("C");
  const ShownDialog shown = RunAndLook("TranslatedBox");
  EXPECT_EQ(shown.caption, "Fieldmetrics");
  EXPECT_EQ(shown.width, 90 * platform::DialogBaseUnits().x / 4);
  ASSERT_EQ(shown.controls.size(), 5u);
  EXPECT_EQ(shown.controls[0].text, "Width:");
  EXPECT_EQ(shown.controls[4].text, "Cancel");
  EXPECT_EQ(shown.controls[4].width, 28 * platform::DialogBaseUnits().x / 4);
}

TEST_F(TranslatedTemplates, GermanDialogsShowGermanLabelsAndButtonsThatFit) {
  Speak("de");
  const ShownDialog shown = RunAndLook("TranslatedBox");
  EXPECT_EQ(shown.caption, "Feldgröße");
  ASSERT_EQ(shown.controls.size(), 5u);
  EXPECT_EQ(shown.controls[0].text, "Breite:");
  EXPECT_EQ(shown.controls[1].text, "Width:") << "a field's text is the player's, not translated";
  EXPECT_EQ(shown.controls[2].text, "Width:") << "a static the program fills is not translated";
  EXPECT_EQ(shown.controls[4].text, "Abbrechen");
  EXPECT_GT(shown.width, 90 * platform::DialogBaseUnits().x / 4) << "the dialog did not grow";
  for (int i : {0, 4}) {
    EXPECT_GE(shown.controls[i].width, TextWidth(shown.controls[i].text))
        << "\"" << shown.controls[i].text << "\" is cut";
  }
}

}  // namespace
