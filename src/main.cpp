#include <cstdio>

int main() {
  std::puts("Deep Rig");
  return 0;
}
