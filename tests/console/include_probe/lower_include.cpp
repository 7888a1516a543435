// Built with the include folders of input/: a room it uses is in reach.
#include "keys/key_decoder.hpp"
#include "screen/text_screen.hpp"

int LowerIncludeProbe() {
  return console::TextScreen::kRows;
}
