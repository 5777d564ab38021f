// artgen OUTDIR: writes the game's default art, sounds and music into OUTDIR.
#include <cstdio>
#include <exception>
#include <string>

#include "audio/audio.h"
#include "pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR\n");
    return 2;
  }
  try {
    artgen::write_pictures(argv[1]);
    artgen::write_audio(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
