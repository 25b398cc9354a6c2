#include <cstdio>

int main() {
  std::fputs("tkrx: nothing to run yet\n", stderr);
  return 255;
}
