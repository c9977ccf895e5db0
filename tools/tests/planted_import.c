/* A program that imports a function of a later Windows (Vista): the import
 * check must refuse it, naming the function. */
#include <windows.h>

/* Declared here: the headers of Windows 95 and NT 4 do not offer it. */
__declspec(dllimport) ULONGLONG WINAPI GetTickCount64(void);

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  return (int)(GetTickCount64() & 1);
}
