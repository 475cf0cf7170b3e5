// velmor_tool_probe: a stand-in for a tool the program starts through the
// shell (the controller's driver switch). It writes the arguments the C
// runtime split its command line into, one a line, to a file beside itself
// named after it with ".args" added, and ends with status 0.

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  char self[MAX_PATH + 8] = {};
  const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 2;
  lstrcatA(self, ".args");
  std::FILE* out = std::fopen(self, "wb");
  if (!out) return 2;
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return 0;
}
