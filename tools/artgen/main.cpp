// artgen OUTDIR: writes the game's default art, sounds and music into OUTDIR.
#include <cstdio>
#include <string>

#include "audio/audio.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR\n");
    return 2;
  }
  artgen::write_audio(argv[1]);
  return 0;
}
