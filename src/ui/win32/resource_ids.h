#pragma once
// The ids of the desk's resources and of the controls of its dialogs. Read by the
// resource compiler as well as by the code, so it holds nothing but defines.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_FILER_DIALOG 102
// The progress window of a copy that may be stopped, and of one that may not.
#define IDD_PROGRESS 103
#define IDD_PROGRESS_TO_THE_END 104
// The snapshots of one file, to restore one of them.
#define IDD_RESTORE 105
#define IDR_MAINFRAME 128

#define IDB_RETURN 141
#define IDB_DISCARD 142
#define IDB_SOURCE_FOLDER 145
#define IDB_BACKUP_FOLDER 146
#define IDB_OPEN_WITH 147
#define IDB_ABOUT 148

// The picture of a list row whose work copy has no icon.
#define IDI_STAND_IN 200

#define IDC_INCLUDE_LIST 1000
#define IDC_RETURN 1008
#define IDC_DISCARD 1009
#define IDC_SOURCE_FOLDER 1010
#define IDC_BACKUP_FOLDER 1011
#define IDC_OPEN_WITH 1012
#define IDC_CLOCK 1013
#define IDC_ABOUT 1014
// A hidden label just before the clock: the system's accessibility layer names an edit
// control after the label before it, and the clock's own text is the time.
#define IDC_CLOCK_NAME 1015
// The team view under the buttons, and its line of news.
#define IDC_TEAM_LIST 1016
#define IDC_TEAM_STATUS 1017

#define IDC_PROGRESS_HEADING 1020
#define IDC_PROGRESS_BAR 1021
#define IDC_PROGRESS_AMOUNT 1022
#define IDC_PROGRESS_RATE 1023
#define IDC_PROGRESS_TIME_LEFT 1024
#define IDC_PROGRESS_NOTE 1025

#define IDC_RESTORE_FILE 1030
#define IDC_RESTORE_LIST 1031

#define IDC_ABOUT_VERSION 1040
#define IDC_ABOUT_CREDIT 1041
#define IDC_ABOUT_LICENCE 1042

// The About entry of the system menu; the system keeps the low four bits of a command.
#define IDM_ABOUTBOX 0x0010
// The row's context menu entries.
#define IDM_RESTORE 0x8001
#define IDM_OPEN 0x8002
#define IDM_OPEN_WITH 0x8003
#define IDM_SOURCE_FOLDER 0x8004
#define IDM_RETURN 0x8005
#define IDM_DISCARD 0x8006
#define IDM_ROW_ABOUT 0x8007
// The team view's context menu; the folders to remove follow from IDM_REMOVE_FOLDER.
#define IDM_CANCEL_WAIT 0x8101
#define IDM_ADD_FOLDER 0x8102
#define IDM_REMOVE_FOLDER 0x8200
