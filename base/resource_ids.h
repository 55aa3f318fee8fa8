// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers that tie the resource tables of resources/ to the procedures that use them:
// menu and accelerator commands, dialog control ids, string-table numbers and help contexts.
// Every such number has its name here and nowhere else; the tables and the procedures both
// use the names, so a number cannot drift apart between them.
//
// Ranges, by kind:
//   commands          101-106 Game, 126-129 View, 151 Edit, 176-179 and 183-184 Options,
//                     201-205 Help, 226-232 the editor's File, 276-279 the editor's Help
//   control ids       501-502 Fieldmetrics, 526 Level, 551-552 player, 576-582 viewer,
//                     601-603 file boxes, 626-645 figure editor, 646-649 playtest, 660-676
//                     statistics, 680-685 keys; IDOK and IDCANCEL are the layer's own
//   string numbers    0-6 names and captions, 16-26 option, start-up, file and key errors, 32-39
//                     game texts, 48-56 figure file errors, 64-72 figure editor, 80 warning,
//                     96-112 what screen readers are told of the game's windows, 113-120 the
//                     Hall of Fame's and the settings' problems and columns, 130-139 replays,
//                     140-150 the statistics, 180-192 the Keys dialog
//   help contexts     the "@number" of a topic in tumbix.hlp
#pragma once

#include "platform/platform.h"

// Commands of the main menu; the accelerator table and the field window send them too.
enum MainCommand : UINT {
  kStartCommand = 101,
  kStopCommand = 102,
  kPauseCommand = 103,
  kChangeFiguresCommand = 104,
  kQuitCommand = 105,
  kDemoCommand = 106,
  kHighscoreCommand = 126,
  kViewFiguresCommand = 127,
  kStatisticsCommand = 128,
  kWatchCommand = 129,  // plays replayToWatch (highscore/replay_file.h) in the field window
  kEditFiguresCommand = 151,
  kTraditionalCommand = 176,
  kFieldmetricsCommand = 177,
  kLevelCommand = 178,
  kShadowingCommand = 179,
  kBlockMarksCommand = 183,
  kKeysCommand = 184,
  kHelpIndexCommand = 201,
  kHelpKeyboardCommand = 202,
  kHelpCommandsCommand = 203,
  kHelpOnHelpCommand = 204,
  kAboutCommand = 205,
};

// Commands of the figure editor's menu.
enum EditorCommand : UINT {
  kEditorNewCommand = 226,
  kEditorOpenCommand = 227,
  kEditorSaveCommand = 228,
  kEditorSaveAsCommand = 229,
  kEditorViewCommand = 230,
  kEditorQuitCommand = 231,
  kEditorPlaytestCommand = 232,
  kEditorHelpIndexCommand = 276,
  kEditorHelpEditingCommand = 277,
  kEditorHelpCommandsCommand = 278,
  kEditorHelpOnHelpCommand = 279,
};

// Control ids of the option dialogs ("MetricsBox", "LevelsBox").
inline constexpr int kWidthField = 501;       // the field's width in cells
inline constexpr int kHeightField = 502;      // the field's height in cells
inline constexpr int kStartLevelField = 526;  // the level at which the next game starts

// Control ids of the player dialog ("PlayerBox").
inline constexpr int kPlayerNameField = 551;
inline constexpr int kPlayerMottoField = 552;

// Control ids of the figure viewer ("FigViewBox").
inline constexpr int kViewerPreview = 576;     // static that the turn is painted into
inline constexpr int kViewerLevel = 577;       // static: the figure's first level
inline constexpr int kViewerPoints = 578;      // static: the points of the current turn
inline constexpr int kViewerNextFigure = 579;  // push button "&Next Figure"
inline constexpr int kViewerPrevFigure = 580;  // push button "&Previous Figure"
inline constexpr int kViewerTurn = 581;        // push button "&Turn"
inline constexpr int kViewerBitmapName = 582;  // static: the figure's bitmap name

// Control ids of the file boxes ("FileOpenBox", "FileSaveBox").
inline constexpr int kFileNameField = 601;      // the name or pattern typed, at most 80 characters
inline constexpr int kFileList = 602;           // open box only: files, subdirectories, drives
inline constexpr int kFileDirectoryText = 603;  // the current directory

// Control ids of the figure editor ("FigEditBox"). The four turns have one control of each
// kind, numbered from the first by turn.
inline constexpr int kFirstGridPlace = 626;    // 626 + turn: placeholder of the turn's grid
inline constexpr int kFigureNumberText = 630;  // number of the current figure from 1, 0 for none
inline constexpr int kFirstPreview = 631;      // 631 + turn: preview of the turn
inline constexpr int kFirstPointsField = 635;  // 635 + turn: points of the turn
inline constexpr int kFigureLevelField = 639;
inline constexpr int kBitmapField = 640;
inline constexpr int kAddButton = 641;
inline constexpr int kDeleteButton = 642;
inline constexpr int kWipeButton = 643;
inline constexpr int kNextButton = 644;
inline constexpr int kPreviousButton = 645;

// Control ids of the playtest ("PlaytestBox"); the three parts the program paints stand in the
// places of their placeholders.
inline constexpr int kPlaytestStatus = 646;     // static: what is played, then the last line
inline constexpr int kPlaytestProgress = 647;   // placeholder of the progress bar
inline constexpr int kPlaytestTable = 648;      // placeholder of the table of the figures
inline constexpr int kPlaytestHistogram = 649;  // placeholder of the histogram of lines
// The playtest's choices, filled with the options it was opened with; OK ("Start") plays them.
inline constexpr int kPlaytestGamesField = 690;
inline constexpr int kPlaytestLevelField = 691;
inline constexpr int kPlaytestWidthField = 692;
inline constexpr int kPlaytestHeightField = 693;
inline constexpr int kPlaytestSeedField = 694;

// Control ids of the statistics ("StatisticsBox"): the statics that show the numbers, each
// behind its label, the list of the pieces of each figure and the placeholder of the chart.
inline constexpr int kStatisticsGames = 660;
inline constexpr int kStatisticsPieces = 661;
inline constexpr int kStatisticsLines = 662;
inline constexpr int kStatisticsTime = 663;
inline constexpr int kFirstBestScore = 664;    // 664 + level: the best score, level 0 traditional
inline constexpr int kFigurePiecesList = 675;  // list box: the pieces of each figure
inline constexpr int kScoreChart = 676;        // placeholder of the chart of the last scores

// String-table numbers. The comment names what the caller fills in.
enum StringNumber : UINT {
  kClassNameText = 0,       // the main window's class name
  kMainCaption = 1,         // the main window's caption
  kErrorCaption = 2,        // caption of error boxes
  kPlaygroundCaption = 3,   // the field window's caption
  kInformationCaption = 4,  // caption of information and question boxes
  kNoNameText = 5,          // "<noname>": a set or document without a file name
  kNoneText = 6,            // "<none>": a figure without a bitmap name
  kWidthRangeText = 16,     // lowest, highest
  kHeightRangeText = 17,    // lowest, highest
  kLevelRangeText = 18,     // lowest, highest
  kTooManyTimersText = 19,
  kHighscoreNotFoundText = 20,
  kHighscoreNotSavedText = 21,    // the file's full path, the reason
  kHighscoreUnreadableText = 22,  // the file's full path, the reason
  kHighscoreNumberText = 23,      // reason: the line of a field that is no number
  kHighscoreInstalledText = 24,   // reason: the installed file, which is only read
  kKeyNotKnownText = 25,          // the setting, its value, the name of the default key
  kKeyBoundTwiceText = 26,        // the key's name, the two settings
  kHighscoreNulText = 27,         // reason: the line of a NUL byte in the file
  kHighscoreTooLargeText = 28,    // reason: the line of a number too large for its field
  kHighscoreCutShortText = 29,    // reason: the line of an entry that the file ends inside
  kPauseText = 32,
  kThatsItText = 33,
  kLevelCaption = 34,
  kLinesCaption = 35,
  kScoutCaption = 36,
  kScoreCaption = 37,
  kGameAbortedText = 38,
  kHallCaption = 39,
  kDemoCaption = 40,
  kKeywordExpectedText = 48,       // figure count, "LAST", "NOTLAST"
  kInvalidLevelText = 49,          // place in the sorted set, level
  kKeywordExpectedSpareText = 50,  // as 48; kept in the table, not loaded
  kDescriptionExpectedText = 52,   // figure count
  kNoFirstLevelText = 53,
  kErrorInFigureFileText = 54,  // file name
  kNullFigureText = 55,         // place in the sorted set
  kNumberExpectedText = 56,     // line, column
  kInvalidPointsText = 57,      // place in the sorted set, points, turn from 1
  kEditorCaption = 64,
  kSaveQuestionText = 65,  // the document's name
  kReallyCancelText = 66,
  kReallyQuestionText = 67,  // the verb, kDeleteWord or kWipeWord
  kDeleteWord = 68,
  kWipeWord = 69,
  kSetIsFullText = 70,        // the largest number of figures
  kSaveFailedText = 71,       // the file's full path
  kPlaytestRunningText = 72,  // games, width, height
  kSaveRefusedSetText = 73,   // the document's name
  kHistogramGamesText = 74,   // the games of the tallest bar
  kHistogramLinesText = 75,   // a number of lines, as text
  kHistogramAxisText = 76,
  kAllAtLimitText = 77,     // the piece limit
  kNoValidBitmapText = 80,  // place in the sorted set, bitmap name
  // What screen readers are told of the game's windows (96-112).
  kNextFigureName = 96,      // the figure's number from 1, its colour
  kNoNextFigureName = 97,    // before figures are loaded
  kFieldName = 98,           // the playground
  kShadowName = 99,          // the shadow bar
  kStackDescription = 100,   // rows the stack is high, rows of the field, holes under blocks
  kFigureDescription = 101,  // figure number, leftmost column from 1, turn from 1
  kBlueName = 104,           // the colours of the shipped blocks, by their bitmaps' names
  kGreenName = 105,
  kLightGreyName = 106,
  kGreyName = 107,
  kRedName = 108,
  kMagentaName = 109,
  kYellowName = 110,
  kBlackName = 111,
  kCellName = 112,  // a cell of the figure editor's grids: turn, row and column, from 1
  // The statistics file and window (140-150).
  kStatisticsUnreadableText = 140,  // the file's full path, the reason
  kStatisticsNotSavedText = 141,    // the file's full path, the reason
  kStatisticsWordText = 142,        // reason: the unknown word, its line
  kStatisticsNumberText = 143,      // reason: the line of a word that is no number
  kStatisticsRangeText = 144,       // reason: the line of a number too large for its place
  kStatisticsTwiceText = 145,       // reason: the word, the line where it stands a second time
  kStatisticsCountText = 146,       // reason: the line with too few or too many numbers
  kStatisticsNulText = 147,         // reason: the line of a NUL byte
  kFigurePiecesText = 148,          // a line of the list: figure number, pieces (both as text)
  kScoreChartName = 149,            // the scores of the last games, oldest first, as text
  kNoGamesText = 150,
  // 113-119: an empty Hall of Fame where others write, the settings told at start-up, and the
  // Hall of Fame's columns as a screen reader reads them.
  kHighscoreEmptySharedText = 113,  // reason: a file without entries in a shared place
  kSettingsUnreadableText = 114,    // the settings file's full path, the reason
  kSettingsTooLargeText = 115,      // reason: the largest settings file in bytes
  kZoomSettingText = 116,           // the value, the largest zoom
  kRepeatSettingText = 117,         // the setting, its value, the longest repeat in milliseconds
  kNameColumnTitle = 118,
  kDateColumnTitle = 119,
  kMottoColumnTitle = 120,
  // Replays (130-139): why a file is refused, and the caption of a Watch.
  kReplayRefusedText = 130,  // the file's path, the reason
  kReplayNotReplayReason = 131,
  kReplayVersionReason = 132,  // the file's version
  kReplayLineReason = 133,     // the line from 1
  kReplayEndReason = 134,
  kReplayOtherSetReason = 135,  // the game's figure file
  kReplayCaption = 136,         // the player's name
  kReplayLastCaption = 137,
  kNoReplayText = 138,
  kReplayWhilePlayingText = 139,
  // The Keys dialog (180-199).
  kKeysHintText = 180,
  kPressKeyText = 181,  // the action's name
  kKeyEscapeText = 182,
  kKeyFunctionText = 183,  // the key's name, "F1" to "F12"
  kKeyNotChoosableText = 184,
  kKeyInUseText = 185,      // the key's name, the name of the action that has it
  kKeyTakenText = 186,      // the key's name, the action's name
  kKeysNotSavedText = 187,  // the settings file's path, the reason
  // The actions' names, in the order of PlayerAction (base/player_keys.h).
  kMoveLeftName = 188,
  kMoveRightName = 189,
  kTurnBackName = 190,
  kTurnOnName = 191,
  kDropName = 192,
  // The playtest's choices (193-199).
  kGamesRangeText = 193,            // lowest, highest
  kSeedRangeText = 194,             // lowest, highest (unsigned long)
  kPlaytestLevelRunningText = 195,  // games, level, width, height
  kPlaytestReadyText = 196,
};

// The Keys dialog ("KeysBox"): the field of each action, kFirstKeyField + PlayerAction
// (base/player_keys.h), and the line that prompts and says why a key was refused.
inline constexpr int kFirstKeyField = 680;
inline constexpr int kKeysStatus = 685;

// Help contexts: the topics of tumbix.hlp that commands open directly.
enum HelpContext : DWORD {
  kKeyboardContext = 256,
  kCommandsContext = 272,
  kDemoContext = 384,
  kEditorIndexContext = 512,
  kEditorCommandsContext = 528,
  kEditingContext = 544,
};
