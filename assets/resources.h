/* Resource ids shared by the resource script and the windows that show the pictures.
   Plain macros, since the resource compiler reads this file too. */
#ifndef QUILLSTONE_RESOURCES_H
#define QUILLSTONE_RESOURCES_H

#define IDI_QUILLSTONE 1
#define IDI_QUILLSTONE_IMAGE 30001

#define IDS_NAME 1
#define IDS_APP_TITLE 2
#define IDS_PROJECT_NAME 3
#define IDS_EXE_NAME 4

#define IDB_TITLEBAR 101
#define IDB_SPEECH 102
#define IDB_CORVALE 103
#define IDB_ROMANCE 104
#define IDB_WAR 105
#define IDB_SPEARS 106
#define IDB_FILM 107
#define IDB_EMBERLARK 108
#define IDB_LOVE 109
#define IDB_VICTORY 110
#define IDB_HALVEK 111
#define IDB_OSTRANE 112
#define IDB_INTRO 113

#endif
