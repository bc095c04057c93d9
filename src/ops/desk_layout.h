#pragma once
// The desk window's rectangles in dialog units (x, y, width, height), control by control
// in template order. The resource compiler reads them for dialog 102 of
// ui/win32/ruduvive.rc, the Qt window and the tests through ops/desk_window.h, so this
// file holds nothing but defines.

#define DESK_WINDOW_SIZE 447, 178

#define DESK_CLOSE_PLACE 382, 81, 50, 25
#define DESK_LIST_PLACE 7, 7, 433, 55
#define DESK_RETURN_PLACE 15, 67, 34, 38
#define DESK_DISCARD_PLACE 69, 68, 34, 38
#define DESK_SOURCE_FOLDER_PLACE 146, 68, 34, 38
#define DESK_BACKUP_FOLDER_PLACE 193, 68, 34, 38
#define DESK_OPEN_WITH_PLACE 240, 68, 34, 38
#define DESK_CLOCK_PLACE 368, 66, 64, 12
#define DESK_ABOUT_PLACE 299, 68, 34, 38

// The team view under the buttons: what colleagues hold, and a line of its news.
#define DESK_TEAM_LIST_PLACE 7, 112, 433, 50
#define DESK_TEAM_STATUS_PLACE 7, 165, 433, 10
