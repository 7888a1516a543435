/* The peer the games are measured against: a minimal ncurses program.
 *
 *   minimal_curses             shows "Name? ", reads a line and ends (start-up and memory)
 *   minimal_curses PAGES_FILE  draws the file's first page, waits for a key, draws the second
 *                              page over it, waits for a key and ends (bytes of a page)
 *
 * A pages file holds two pages of 25 rows by 80 cells, each cell three bytes: the character
 * (ASCII), the foreground (ANSI colour index 0-15) and the background (0-7). */
#include <curses.h>
#include <stdio.h>
#include <string.h>

enum { kRows = 25, kColumns = 80, kCellBytes = 3 };

static short pair_of[16][8];
static short next_pair = 1;

static chtype Attributes(int foreground, int background) {
  chtype bright = 0;
  if (COLORS < 16 && foreground >= 8) {
    foreground -= 8;
    bright = A_BOLD;
  }
  if (pair_of[foreground][background] == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, (short)foreground, (short)background);
    pair_of[foreground][background] = next_pair++;
  }
  return COLOR_PAIR(pair_of[foreground][background]) | bright;
}

static void DrawPage(const unsigned char* page) {
  erase();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const unsigned char* cell = page + (row * kColumns + column) * kCellBytes;
      mvaddch(row, column, (chtype)cell[0] | Attributes(cell[1] & 15, cell[2] & 7));
    }
  }
  move(0, 0);
  refresh();
}

static int ShowPages(const char* path) {
  static unsigned char pages[2][kRows * kColumns * kCellBytes];
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 1;
  const size_t got = fread(pages, 1, sizeof pages, file);
  fclose(file);
  if (got != sizeof pages) return 1;
  initscr();
  raw();
  noecho();
  start_color();
  DrawPage(pages[0]);
  getch();
  DrawPage(pages[1]);
  getch();
  endwin();
  return 0;
}

static int AskName(void) {
  char name[256];
  initscr();
  cbreak();
  mvaddstr(0, 0, "Name? ");
  refresh();
  getnstr(name, (int)sizeof name - 1);
  endwin();
  return 0;
}

int main(int argc, char** argv) {
  return argc > 1 ? ShowPages(argv[1]) : AskName();
}
