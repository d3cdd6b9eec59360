#include <cstdio>

// The desktop host is not built yet: the program only says so.
int main() {
  std::puts("The desktop program is not built yet.");
  return 0;
}
