// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

// The string table: texts loaded by number. The callers fill in %d, %u, %lu and %s. The
// numbers are grouped by use: 0-6 names and captions, 16-20 option and start-up errors, 21-24 the
// highscore file's failed read or rewrite, 25-26 the player's keys, 32-39 game texts, 48-56
// figure file errors, 64-72 figure editor, 80 figure file warning.
ResourceTables StringTable() {
  // Only the strings are filled in; the menus, dialogs, bitmaps and the other lists of the tables
  // stay empty, so registering this table adds texts and nothing else.
  ResourceTables tables;
  // Each entry pairs a number with its text. The placeholders are a contract with the callers:
  // their count, order and type must match the arguments passed, so %lu needs an unsigned long
  // where %u takes an unsigned int. With 6 and 29 the width text becomes "Width can range from 6
  // through 29!", which the option dialog tests compare letter for letter, so a new wording has to
  // be changed there too. The constant kHighscoreNotFound in shell/settings.cpp spells out the
  // number 20 instead of using a name from here, so renumbering the start-up errors must reach
  // that file as well.
  tables.strings = {
      {kClassNameText, "Tumbix"},
      {kMainCaption, "Tumbix"},
      {kErrorCaption, "Error"},
      {kPlaygroundCaption, "Playground"},
      {kInformationCaption, "Information"},
      {kNoNameText, "<noname>"},
      {kNoneText, "<none>"},
      {kWidthRangeText, "Width can range from %d through %d!"},
      {kHeightRangeText, "Height can range from %d through %d!"},
      {kLevelRangeText, "Level can range from %d through %d!"},
      {kTooManyTimersText, "Too many clocks or timers!"},
      {kHighscoreNotFoundText, "Highscore (TUMBIX.HSC) not found!"},
      {kHighscoreNotSavedText, "Highscore (%s) could not be saved: %s."},
      {kHighscoreUnreadableText, "Highscore (%s) cannot be read: %s."},
      {kHighscoreNumberText, "no number where one belongs in line %lu"},
      {kHighscoreInstalledText,
       "the installed file is never written, and your own copy could not be made"},
      {kKeyNotKnownText, "Setting %s: \"%s\" is not a key that can move the figures; %s is used."},
      {kKeyBoundTwiceText, "Key %s is set for both %s and %s; the default keys are used."},
      {kPauseText, "P A U S E"},
      {kThatsItText, "That's it!"},
      {kLevelCaption, "Level"},
      {kLinesCaption, "Lines"},
      {kScoutCaption, "Scout"},
      {kScoreCaption, "Score"},
      {kGameAbortedText, "Game aborted!"},
      {kHallCaption, "Hall Of Fame"},
      {kDemoCaption, "Tumbix - Demo"},
      {kKeywordExpectedText, "Figure %u: %s or %s expected."},
      {kInvalidLevelText, "Figure %u: Invalid level %u."},
      {kKeywordExpectedSpareText, "Figure %u: %s or %s expected."},
      {kDescriptionExpectedText, "Figure %u: Figure description expected."},
      {kNoFirstLevelText, "At least one figure must start at level 1."},
      {kErrorInFigureFileText, "Error in figure file \"%s\"."},
      {kNullFigureText, "Figure %u: Null figure."},
      {kNumberExpectedText, "Number expected in line %lu column %lu."},
      {kEditorCaption, "Figure Editor"},
      {kSaveQuestionText, "%s not saved. Save?"},
      {kReallyCancelText, "Figures have been modified. Really cancel?"},
      {kReallyQuestionText, "Do you really want to %s this figure?"},
      {kDeleteWord, "delete"},
      {kWipeWord, "wipe"},
      {kSetIsFullText, "A figure set holds at most %u figures: no figure was added."},
      {kSaveFailedText, "The figures could not be saved in \"%s\"; the file on disk is as it was."},
      {kSaveRefusedSetText,
       "The game would not load the figures of %s as they are. Save them all the same?"},
      {kHistogramGamesText, "%d games"},
      {kHistogramLinesText, "%s lines"},
      {kHistogramAxisText, "lines of a game"},
      {kAllAtLimitText,
       "Every game reached the limit of %d pieces: the figures never filled the field."},
      {kPlaytestRunningText, "Playing %d games in the traditional mode on %d by %d ..."},
      {kNoValidBitmapText, "Warning: Figure %u have no valid bitmap (%s)!"},
  };
  // The tables are returned by value, so every call builds a fresh set and a caller may change its
  // copy without touching the next one.
  return tables;
}
