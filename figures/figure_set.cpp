// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/figure_set.h"

#include <new>
#include <utility>

// Moves figures out of the reader's linked list into one contiguous array and looks after the
// bitmaps that go with them. Building a set strips the bitmap and name from each node it takes, so
// from then on freeing the set, and not the list, deletes those bitmaps. The single set defined
// here answers the lookups by figure number from its count and records until it is released.
FigureSet gameFigures;

bool BuildFigureSet(FigureNode* list, std::uint8_t count, FigureSet& set) {
  std::vector<FigureRecord> records;
  try {
    records.reserve(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // After the reservation nothing can fail: moving a record does not allocate.
  for (FigureNode* node = list; node != nullptr && records.size() < count;
       node = node->next.get()) {
    records.push_back(std::move(node->record));
    // Moving copies the plain handle and leaves the optional name engaged, so both are cleared by
    // hand. Otherwise FreeFigureList with its contents would delete a bitmap that the set now
    // owns.
    node->record.bitmap = nullptr;
    node->record.bitmapName.reset();
  }
  set.records = std::move(records);
  set.count = static_cast<std::uint8_t>(set.records.size());
  return true;
}

void FreeFigureList(std::unique_ptr<FigureNode>& list, bool withContents) {
  // Unlinked one at a time, so that a long list is not freed by deep recursion.
  while (list) {
    std::unique_ptr<FigureNode> head = std::move(list);
    list = std::move(head->next);
    if (withContents && head->record.bitmap != nullptr) {
      DeleteObject(head->record.bitmap);
    }
  }
}

void FreeFigureSet(FigureSet& set) {
  for (auto record = set.records.rbegin(); record != set.records.rend(); ++record) {
    if (record->bitmap != nullptr) {
      DeleteObject(record->bitmap);
    }
  }
  set.records.clear();
  set.records.shrink_to_fit();
  set.count = 0;
}

HBITMAP LoadFigureBitmap(const std::optional<std::string>& name, bool* fellBack) {
  HBITMAP bitmap = name ? LoadBitmap(ProgramInstance(), name->c_str()) : nullptr;
  if (fellBack != nullptr) {
    *fellBack = bitmap == nullptr;
  }
  return bitmap != nullptr ? bitmap : LoadBitmap(ProgramInstance(), "BlackBox");
}

void ReleaseGameFigures() {
  gameFigures.fileName.reset();
  FreeFigureSet(gameFigures);
}

std::uint8_t GameFigureCount() { return gameFigures.count; }

HBITMAP GameFigureBitmap(unsigned n) {
  if (n < 1 || n > gameFigures.count) {
    return nullptr;
  }
  return gameFigures.records[n - 1].bitmap;
}
