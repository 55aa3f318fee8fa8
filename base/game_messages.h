// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own messages. All are sent with SendMessage unless the comment says posted.
#pragma once

#include "platform/platform.h"

inline constexpr UINT GM_START = WM_USER + 100;           // field: start a game at the shown level
inline constexpr UINT GM_STOP = WM_USER + 101;            // field, playground, shadow bar
inline constexpr UINT GM_PAUSE = WM_USER + 102;           // field: toggle the pause flag
inline constexpr UINT GM_GAMEOVER = WM_USER + 103;        // field, posted to itself
inline constexpr UINT GM_RELEASEFIGURES = WM_USER + 104;  // field: free the game's figure set
inline constexpr UINT GM_SETMETRICS = WM_USER + 105;      // lParam: width (low), height (high)
inline constexpr UINT GM_SETVALUE = WM_USER + 106;        // value windows: wParam is the number
inline constexpr UINT GM_NEWPIECE = WM_USER + 107;        // playground, shadow bar
inline constexpr UINT GM_MOVEPIECE = WM_USER + 108;       // playground, shadow bar
inline constexpr UINT GM_NEXTLEVEL = WM_USER + 109;       // field, posted by the row removal
inline constexpr UINT GM_SETLEVEL = WM_USER + 110;        // field: prepare level wParam
inline constexpr UINT GM_SHADOW = WM_USER + 112;          // field: shadow bar on (1) or off (0)
inline constexpr UINT GM_DEMO = WM_USER + 113;            // field: start a Demo at the shown level
inline constexpr UINT GM_WATCH =
    WM_USER + 120;  // field: watch replayToWatch (highscore/replay_file.h)
// Main window, from the field window after it took a new size: fit the frame to its children.
inline constexpr UINT GM_FITTOCHILDREN = WM_USER + 114;
