// Program entry of kestrel: converts VB6 modules to Delphi units.
#include <cstdio>
#include <string>
#include <vector>

#include "driver/Driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kestrel::RunKestrel(args, stdout, stderr);
}
