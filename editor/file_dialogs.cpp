// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/file_dialogs.h"

#include <cstring>
#include <vector>

#include "base/window_helpers.h"

namespace {

// The name field takes 80 characters, kept whole.
constexpr int kNameLimit = 80;

// The state of the one file dialog that is open (never both at once), set up by the Choose...
// call and read back by it when the dialog has ended.
//   pattern    the open dialog's file pattern, replaced by each pattern the user types; the save
//              dialog's initial name
//   extension  added to a name that is not found (open) or has none (save)
//   kinds      the DDL_ kinds of entries of the open dialog's list
//   name       the name being built, the result
//   record     every OpenFile of the dialog fills this record; the caller's record gets it
//              only when a file was chosen
struct FileDialogState {
  std::string pattern;
  std::string extension;
  UINT kinds = 0;
  std::string name;
  OFSTRUCT record;
};

FileDialogState chooser;

// Runs the dialog and hands its result to the caller.
int RunFileDialog(HWND owner, const char* templateName, DLGPROC procedure, std::string& name,
                  OFSTRUCT& openFile) {
  chooser.name.clear();
  chooser.record = OFSTRUCT{};
  if (RunDialog(templateName, owner, procedure) != 1) return 0;
  name = chooser.name;
  openFile = chooser.record;
  return 1;
}

std::string NameField(HWND dialog) { return DialogItemText(dialog, kFileNameField); }

// DlgDirList over a copy of `path`: on success the dialog has moved to the path's directory,
// and `left` gets what DlgDirList left of the path, its pattern.
bool ListPath(HWND dialog, const std::string& path, int listBox, UINT kinds, std::string* left) {
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  if (DlgDirList(dialog, buffer.data(), listBox, kFileDirectoryText, kinds) == 0) return false;
  if (left != nullptr) *left = buffer.data();
  return true;
}

// Lists the pattern in the path, takes it as the new pattern and shows it; gives whether the
// path was valid.
bool ListNewPattern(HWND dialog, const std::string& path) {
  std::string left;
  if (!ListPath(dialog, path, kFileList, chooser.kinds, &left)) return false;
  chooser.pattern = left;
  SetDlgItemText(dialog, kFileNameField, chooser.pattern.c_str());
  return true;
}

bool HasWildcard(const std::string& name) {
  return FindChar(name.c_str(), '*') != nullptr || FindChar(name.c_str(), '?') != nullptr;
}

// The part of a full path behind its last '/'; a file in the root directory has its '/' first.
const char* BaseOfPath(const char* path) {
  const char* slash = FindLastChar(path, '/');
  if (slash != nullptr) return AnsiNext(slash);
  return path[0] == '/' ? path + 1 : path;
}

// The name of the file that the record names, in the display character set.
std::string NameInRecord() {
  const char* base = BaseOfPath(chooser.record.path.c_str());
  std::vector<char> name(std::strlen(base) + 1);
  OemToAnsi(base, name.data());
  return name.data();
}

// The file that the record names is the result.
void EndWithChosenFile(HWND dialog) {
  chooser.name = NameInRecord();
  EndDialog(dialog, 1);
}

// The accept button (1) can be used only while the name field holds text.
void OnNameFieldCommand(HWND dialog, WORD code) {
  if (code != EN_CHANGE) return;
  const LRESULT length = SendDlgItemMessage(dialog, kFileNameField, WM_GETTEXTLENGTH, 0, 0);
  EnableWindow(GetDlgItem(dialog, IDOK), length > 0 ? TRUE : FALSE);
}

void StartNameField(HWND dialog, const std::string& text) {
  LimitField(dialog, kFileNameField, kNameLimit);
  SetDlgItemText(dialog, kFileNameField, text.c_str());
}

// --- The open dialog -------------------------------------------------------------------------

void OnOpenInit(HWND dialog) {
  ListPath(dialog, chooser.pattern, kFileList, chooser.kinds, &chooser.pattern);
  StartNameField(dialog, chooser.pattern);
}

// The selected entry as a name; a subdirectory or drive with the pattern behind it. Gives
// whether it is a subdirectory or drive.
bool SelectedEntry(HWND dialog, std::string* name) {
  char entry[128];
  const bool directory = DlgDirSelect(dialog, entry, kFileList) != 0;
  *name = entry;
  if (directory) *name += chooser.pattern;
  return directory;
}

void OnListCommand(HWND dialog, WORD code) {
  std::string name;
  const bool directory = SelectedEntry(dialog, &name);
  if (code == LBN_SELCHANGE) {
    SetDlgItemText(dialog, kFileNameField, name.c_str());
  } else if (directory) {
    if (!ListNewPattern(dialog, name)) MessageBeep(0);
  } else {
    SetDlgItemText(dialog, kFileNameField, name.c_str());
    SendMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(IDOK, BN_CLICKED));
  }
}

// Does the file exist, as typed or with the default extension? The record then names it. The
// list shows files whatever the case of their extension, so a typed name finds them so too;
// a file whose name matches exactly wins over one whose extension differs in case.
bool FindTypedFile(const std::string& typed) {
  const std::string names[] = {typed, typed + chooser.extension};
  for (const std::string& name : names) {
    if (OpenFile(name.c_str(), &chooser.record, OF_EXIST) != HFILE_ERROR) return true;
  }
  for (const std::string& name : names) {
    const std::string found = FindExtensionInAnyCase(name);
    if (!found.empty() && OpenFile(found.c_str(), &chooser.record, OF_EXIST) != HFILE_ERROR)
      return true;
  }
  return false;
}

// A pattern is listed, a directory entered, a file chosen; anything else beeps and the dialog
// stays open with the name as typed.
void OnOpenAccept(HWND dialog) {
  const std::string typed = NameField(dialog);
  std::string name = typed;
  if (!name.empty() && name.back() == '/') name += chooser.pattern;
  if (HasWildcard(name)) {
    if (!ListNewPattern(dialog, name)) MessageBeep(0);
    return;
  }
  if (ListNewPattern(dialog, name + "/" + chooser.pattern)) return;
  if (!FindTypedFile(typed)) {
    MessageBeep(0);
    return;
  }
  EndWithChosenFile(dialog);
}

// --- The save dialog -------------------------------------------------------------------------

// Moves to the directory that the initial name names, if any, and shows where the dialog is.
void OnSaveInit(HWND dialog) {
  ListPath(dialog, chooser.pattern, 0, 0, &chooser.pattern);
  StartNameField(dialog, chooser.pattern);
}

// A name that can be a file's: it names something inside a directory and holds no wildcard,
// which this file system would take literally.
bool IsFileName(const std::string& name) {
  if (name.empty() || HasWildcard(name)) return false;
  if (OpenFile(name.c_str(), &chooser.record, OF_PARSE) == HFILE_ERROR) return false;
  return *BaseOfPath(chooser.record.path.c_str()) != '\0';
}

// Is the file one that can be written: an existing one opened to be sure, a new one whose
// folder may be written? Nothing is made here: the file appears only when the save goes ahead.
bool MayWrite(const std::string& name) {
  if (OpenFile(name.c_str(), &chooser.record, OF_EXIST | OF_WRITE) != HFILE_ERROR) return true;
  return CanCreateFile(name.c_str()) &&
         OpenFile(name.c_str(), &chooser.record, OF_PARSE) != HFILE_ERROR;
}

void OnSaveAccept(HWND dialog) {
  std::string name = NameField(dialog);
  if (!IsFileName(name)) {
    MessageBeep(0);
    return;
  }
  if (FindChar(BaseOfPath(chooser.record.path.c_str()), '.') == nullptr) {
    // The default extension is appended; a file that has it in another case is that file.
    name += chooser.extension;
    if (OpenFile(name.c_str(), &chooser.record, OF_EXIST) == HFILE_ERROR) {
      const std::string found = FindExtensionInAnyCase(name);
      if (!found.empty()) name = found;
    }
  }
  if (!MayWrite(name)) {
    MessageBeep(0);
    return;
  }
  EndWithChosenFile(dialog);
}

// --- Both dialogs ------------------------------------------------------------------------------

// What makes each dialog its own: its start, its list (the open dialog's), its accept button.
struct FileDialogKind {
  void (*init)(HWND dialog);
  bool hasList;
  void (*accept)(HWND dialog);
};

constexpr FileDialogKind kOpenDialog = {OnOpenInit, true, OnOpenAccept};
constexpr FileDialogKind kSaveDialog = {OnSaveInit, false, OnSaveAccept};

BOOL OnCommand(const FileDialogKind& kind, HWND dialog, WPARAM wParam, LPARAM lParam) {
  const WORD code = HIWORD(lParam);
  switch (LOWORD(wParam)) {
    case kFileNameField: OnNameFieldCommand(dialog, code); return TRUE;
    case kFileList:
      if (!kind.hasList || (code != LBN_SELCHANGE && code != LBN_DBLCLK)) return FALSE;
      OnListCommand(dialog, code);
      return TRUE;
    case IDOK: kind.accept(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

// WM_INITDIALOG answers TRUE: the dialog manager gives the focus to the first control with a
// tab stop, the name field, with its whole text selected, so that what the player types
// replaces the pattern or name.
BOOL FileDialogMessage(const FileDialogKind& kind, HWND dialog, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: kind.init(dialog); return TRUE;
    case WM_COMMAND: return OnCommand(kind, dialog, wParam, lParam);
    default: return FALSE;
  }
}

}  // namespace

int ChooseFileToOpen(HWND owner, const char* pattern, const char* defaultExtension, UINT kinds,
                     std::string& name, OFSTRUCT& openFile) {
  chooser.pattern = pattern;
  chooser.extension = defaultExtension;
  chooser.kinds = kinds;
  return RunFileDialog(owner, "FileOpenBox", FILEOPENDLGPROC, name, openFile);
}

int ChooseFileToSave(HWND owner, const char* initialName, const char* defaultExtension,
                     std::string& name, OFSTRUCT& openFile) {
  chooser.pattern = initialName;
  chooser.extension = defaultExtension;
  chooser.kinds = 0;
  return RunFileDialog(owner, "FileSaveBox", FILESAVEDLGPROC, name, openFile);
}

BOOL FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return FileDialogMessage(kOpenDialog, dialog, message, wParam, lParam);
}

BOOL FILESAVEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return FileDialogMessage(kSaveDialog, dialog, message, wParam, lParam);
}

const char* FindChar(const char* text, char c) {
  for (const char* place = text; *place != '\0'; place = AnsiNext(place)) {
    if (*place == c) return place;
  }
  return nullptr;
}

const char* FindLastChar(const char* text, char c) {
  for (const char* place = AnsiPrev(text, text + std::strlen(text)); place > text;
       place = AnsiPrev(text, place)) {
    if (*place == c) return place;
  }
  return nullptr;
}
