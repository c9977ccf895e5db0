// A library that is not HTML Help, to stand where hhctrl.ocx is looked for.
extern "C" __declspec(dllexport) int foreignLibrary() { return 1; }
