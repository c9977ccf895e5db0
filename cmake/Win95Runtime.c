/* Built into each program that ships (tarvex_shipped_program in
 * TarvexBuild.cmake), not part of Tarvex itself.
 *
 * The locks of the win32 thread model's runtime (libgcc: the unwinder, the
 * emulated thread-local storage, static initialisation) wait on semaphores it
 * makes with CreateSemaphoreW. Windows 95, 98 and ME have that function only
 * as a stub that fails, and a lock without its semaphore no longer holds once
 * two threads meet at it. The runtime's import of it is answered here with
 * CreateSemaphoreA, which every Windows has: the runtime never names its
 * semaphores. */
#include <windows.h>

static HANDLE WINAPI unnamedSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount,
                                      LPCWSTR name) {
  if (name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  return CreateSemaphoreA(attributes, initialCount, maximumCount, NULL);
}

/* The import's address cell, under the name the runtime's code refers to. */
#ifdef _WIN64
#define IMPORT_CELL "__imp_CreateSemaphoreW"
#else
#define IMPORT_CELL "__imp__CreateSemaphoreW@16"
#endif
HANDLE(WINAPI* const createSemaphoreImport)
(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR) __asm__(IMPORT_CELL) = unnamedSemaphore;
