/*
 * Wraps libvterm as an emulated terminal. Bytes go in through Feed, libvterm updates its own grid,
 * and the readers ask that grid for a cell when called, so no cell is cached here. Cursor
 * visibility and shape, the alternate screen and the bells arrive through callbacks instead, which
 * write into modes_ while the bytes are parsed. Positions count from 1 for callers and are
 * converted to and from libvterm's, which count from 0.
 */
#include "support/vterm_screen.hpp"

#include <vterm.h>

#include <stdexcept>

namespace support {
namespace {

// The user pointer is the address of modes_ given at registration. Returning 1 accepts the
// property, the ignored ones too; on 0 libvterm would not store the new value in its own state.
int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto& modes = *static_cast<VTermScreen::Modes*>(user);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
      modes.cursor_visible = value->boolean != 0;
      break;
    case VTERM_PROP_CURSORSHAPE:
      modes.cursor_shape = value->number;
      break;
    case VTERM_PROP_ALTSCREEN:
      modes.alternate_screen = value->boolean != 0;
      break;
    default:
      break;
  }
  return 1;
}

int OnBell(void* user) {
  ++static_cast<VTermScreen::Modes*>(user)->bells;
  return 1;
}

// libvterm keeps a pointer to this table, not a copy, so it needs static storage. Null entries are
// skipped.
const VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = OnTermProp,
    .bell = OnBell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

// U+20AC takes the three-byte branch: 0xE0 | 0x02, 0x80 | 0x02, 0x80 | 0x2C, which gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TerminalColour ColourOf(const VTermColor& colour, bool foreground) {
  // A default colour carries a concrete value beside its flag, so this test has to come first, or
  // a plain cell would be reported as that value.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return {};
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return TerminalColour::Indexed(colour.indexed.idx);
  return TerminalColour::FromRgb(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace

std::string Describe(const TerminalColour& colour) {
  switch (colour.kind) {
    case TerminalColour::Kind::Default:
      return "default";
    case TerminalColour::Kind::Indexed:
      return "index " + std::to_string(colour.index);
    case TerminalColour::Kind::Rgb:
      return "rgb " + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
             std::to_string(colour.b);
  }
  // Reached only when kind holds a value outside the enumeration.
  return "?";
}

VTermScreen::VTermScreen(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  if (vterm_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  // Without a second buffer libvterm refuses the switch to the alternate screen, and OnTermProp
  // would not hear of it.
  vterm_screen_enable_altscreen(screen_, 1);
  // Registered before the reset, which reports the starting cursor properties through the
  // callbacks. libvterm holds the address of modes_, so this object must not move; the deleted
  // copy operations see to that.
  vterm_screen_set_callbacks(screen_, &kCallbacks, &modes_);
  vterm_screen_reset(screen_, 1);
}

VTermScreen::~VTermScreen() {
  // Frees screen_ as well, which belongs to vterm_.
  vterm_free(vterm_);
}

void VTermScreen::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

std::string VTermScreen::TakeAnswers() {
  std::string answers;
  char buffer[256];
  // Each read removes up to 256 bytes from libvterm's output buffer, so a later call returns only
  // newer answers.
  for (std::size_t got; (got = vterm_output_read(vterm_, buffer, sizeof buffer)) > 0;) {
    answers.append(buffer, got);
  }
  return answers;
}

void VTermScreen::Resize(int rows, int columns) {
  // RowText walks to columns_, so the stored size has to change together with libvterm's.
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

namespace {
VTermScreenCell CellAt(const ::VTermScreen* screen, int row, int column) {
  VTermScreenCell cell{};
  // For a position off the grid libvterm leaves the cell untouched, and the zeroed one reads as a
  // blank without attributes.
  vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}
}  // namespace

char32_t VTermScreen::CodePointAt(int row, int column) const {
  const VTermScreenCell cell = CellAt(screen_, row, column);
  // Only the cell's first code point is returned; combining marks stored after it are left out.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string VTermScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) AppendUtf8(text, CodePointAt(row, column));
  const auto end = text.find_last_not_of(' ');
  // An all-blank row has no last character to keep and is erased from 0.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

TerminalColour VTermScreen::Foreground(int row, int column) const {
  return ColourOf(CellAt(screen_, row, column).fg, /*foreground=*/true);
}

TerminalColour VTermScreen::Background(int row, int column) const {
  return ColourOf(CellAt(screen_, row, column).bg, /*foreground=*/false);
}

bool VTermScreen::Blink(int row, int column) const {
  return CellAt(screen_, row, column).attrs.blink != 0;
}

bool VTermScreen::Bold(int row, int column) const {
  return CellAt(screen_, row, column).attrs.bold != 0;
}

bool VTermScreen::Reverse(int row, int column) const {
  return CellAt(screen_, row, column).attrs.reverse != 0;
}

int VTermScreen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

int VTermScreen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

}  // namespace support
