// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/figure_document.h"

#include <string>

#include "base/resource_ids.h"
#include "base/texts.h"
#include "editor/file_dialogs.h"
#include "figures/figure_file.h"

FigureDocument figureDocument;

namespace {

// What the file dialogs offer and add to a name without extension.
constexpr const char* kFigurePattern = "*.fig";
constexpr const char* kFigureExtension = ".fig";
constexpr UINT kListedKinds = DDL_DRIVES | DDL_DIRECTORY;

constexpr std::uint16_t kLowestLevel = 1;
constexpr std::uint16_t kHighestLevel = 10;

FigureRecord& CurrentFigure() { return figureDocument.set.records[figureDocument.current]; }

// Makes the record a blank figure, deleting the bitmap it had.
void MakeBlank(FigureRecord& record) {
  if (record.bitmap != nullptr) DeleteObject(record.bitmap);
  record = FigureRecord{};
  record.level = kLowestLevel;
  record.bitmap = LoadFigureBitmap(std::nullopt);
}

// The edits start a new set on an empty document, and mark the document changed.
FigureRecord& FigureToEdit() {
  if (figureDocument.set.count == 0) StartFigureSet();
  figureDocument.modified = true;
  return CurrentFigure();
}

bool UserAgrees(UINT verb) { return QuestionBox(kReallyQuestionText, LoadText(verb)) == IDYES; }

}  // namespace

void ClearDocument() {
  figureDocument.set = FigureSet{};
  figureDocument.current = 0;
  figureDocument.modified = false;
}

void FreeDocument() {
  FreeFigureSet(figureDocument.set);
  figureDocument.set.fileName.reset();
  ClearDocument();
}

void StartFigureSet() {
  FigureSet& set = figureDocument.set;
  set.records.assign(1, FigureRecord{});
  MakeBlank(set.records[0]);
  set.count = 1;
  set.fileName.reset();
  figureDocument.current = 0;
}

int AddFigure() {
  FigureSet& set = figureDocument.set;
  if (set.count == 0) {
    StartFigureSet();
    return 1;
  }
  if (set.count == kMaxFigures) {
    ErrorBox(LoadText(kSetIsFullText), static_cast<unsigned>(kMaxFigures));
    return 0;
  }
  set.records.emplace_back();
  MakeBlank(set.records.back());
  ++set.count;
  figureDocument.current = static_cast<std::uint8_t>(set.count - 1);
  figureDocument.modified = true;
  return 1;
}

int DeleteFigure() {
  if (!UserAgrees(kDeleteWord)) return 0;
  FigureSet& set = figureDocument.set;
  std::uint8_t& current = figureDocument.current;
  if (CurrentFigure().bitmap != nullptr) DeleteObject(CurrentFigure().bitmap);
  set.records.erase(set.records.begin() + current);
  --set.count;
  if (set.count == 0) {
    set.records.clear();
    current = 0;
  } else if (current == set.count) {
    --current;
  }
  figureDocument.modified = true;
  return 1;
}

int WipeFigure() {
  if (!UserAgrees(kWipeWord)) return 0;
  MakeBlank(CurrentFigure());
  figureDocument.modified = true;
  return 1;
}

void NextFigure() {
  const unsigned count = figureDocument.set.count;
  figureDocument.current = static_cast<std::uint8_t>((figureDocument.current + 1) % count);
}

void PreviousFigure() {
  const unsigned count = figureDocument.set.count;
  figureDocument.current = static_cast<std::uint8_t>((figureDocument.current + count - 1) % count);
}

void SetFigureCell(int turn, int row, int column, bool on) {
  std::uint32_t& mask = FigureToEdit().turns[turn];
  if (on)
    mask |= CellBit(row, column);
  else
    mask &= ~CellBit(row, column);
}

void SetFigureLevel(UINT number, BOOL isNumber) {
  std::uint16_t& level = FigureToEdit().level;
  level = isNumber ? static_cast<std::uint16_t>(number) : kLowestLevel;
  if (level < kLowestLevel || level > kHighestLevel) level = kLowestLevel;
}

void SetFigurePoints(int turn, UINT number, BOOL isNumber) {
  const std::uint16_t points = isNumber ? static_cast<std::uint16_t>(number) : 0;
  FigureToEdit().points[turn] = static_cast<std::int16_t>(points);
}

void SetFigureBitmap(const char* text) {
  FigureRecord& record = FigureToEdit();
  record.bitmapName = std::string(text);
  if (record.bitmap != nullptr) DeleteObject(record.bitmap);
  record.bitmap = LoadFigureBitmap(record.bitmapName);
}

std::string DocumentName() {
  const auto& fileName = figureDocument.set.fileName;
  return fileName ? *fileName : LoadText(kNoNameText);
}

int OpenDocument(HWND owner) {
  std::string name;
  if (!ChooseFileToOpen(owner, kFigurePattern, kFigureExtension, kListedKinds, name,
                        figureDocument.openFile)) {
    return 0;
  }
  FreeDocument();
  // The record's full path names the chosen file wherever the current directory stands.
  if (!LoadFigureFile(figureDocument.openFile.path.c_str(), false, figureDocument.set)) return 0;
  for (FigureRecord& record : figureDocument.set.records) {
    record.bitmap = LoadFigureBitmap(record.bitmapName);
  }
  figureDocument.set.fileName = BaseFileName(name.c_str());
  figureDocument.modified = false;
  figureDocument.current = 0;
  return 1;
}

namespace {

// Writes the set into the file of `record`, which the document then names `name`: a set the
// game would refuse is saved only when the player says so, after the boxes that say what the
// game would find, as it would say it. Gives 0 when nothing was written.
int SaveInto(OFSTRUCT& record, const std::string& name) {
  if (!CheckFigureSet(figureDocument.set.records) &&
      QuestionBox(kSaveRefusedSetText, name) != IDYES) {
    return 0;
  }
  if (!WriteFigureFile(figureDocument.set.records, record)) {
    ErrorBox(LoadText(kSaveFailedText), record.path.c_str());
    return 0;
  }
  figureDocument.modified = false;
  return 1;
}

}  // namespace

int SaveDocument() { return SaveInto(figureDocument.openFile, DocumentName()); }

int SaveDocumentAs(HWND owner) {
  std::string name;
  // A named document's box opens in the document's own folder with its name; an unnamed one's
  // where the Open box was left, with the pattern the Open box shows.
  const char* initial = figureDocument.set.fileName && figureDocument.openFile.szPathName[0] != '\0'
                            ? figureDocument.openFile.szPathName
                            : kFigurePattern;
  // The document takes the chosen file and name only once the set is saved there.
  OFSTRUCT chosen = figureDocument.openFile;
  if (!ChooseFileToSave(owner, initial, kFigureExtension, name, chosen)) return 0;
  const std::string fileName = BaseFileName(name.c_str());
  if (!SaveInto(chosen, fileName)) return 0;
  figureDocument.openFile = std::move(chosen);
  figureDocument.set.fileName = fileName;
  return 1;
}
