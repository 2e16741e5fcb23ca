// The program's entry: the platform calls WinMain, which hands the real toolkit and
// the real Windows routines to Main. Main ends the program on every path.
#include <windows.h>

#include "platform/win32/win32_app.h"
#include "platform/win32/win32_system.h"
#include "startup/modSaver.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  win32::Win32App app(instance);
  win32::Win32System system;
  modSaver::Main(app, system);
}
