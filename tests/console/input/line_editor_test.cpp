// The line editor on a real screen model: what each key does to the line, the echo with its
// wrapping and scrolling, typed-ahead runs, the length limit and the cursor.
#include "input/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "support/recording_screen_output.hpp"
#include "support/scripted_key_source.hpp"

namespace console {
namespace {

using support::ScriptedKeySource;

// Named keys for the scripts below. A KeyEvent written with one value leaves its modifiers at
// their default.
constexpr KeyEvent kEnter{13};
constexpr KeyEvent kLeft{kKeyLeft};
constexpr KeyEvent kRight{kKeyRight};
constexpr KeyEvent kHome{kKeyHome};
constexpr KeyEvent kEnd{kKeyEnd};
constexpr KeyEvent kIns{kKeyInsert};
constexpr KeyEvent kDel{kKeyDelete};
constexpr KeyEvent kBackspace{kKeyBackspace};
// The same key code as kLeft; only the modifier turns a step of one character into a jump by a
// word.
constexpr KeyEvent kCtrlLeft{kKeyLeft, kModCtrl};
constexpr KeyEvent kCtrlRight{kKeyRight, kModCtrl};
constexpr KeyEvent kCtrlEnd{kKeyEnd, kModCtrl};
constexpr KeyEvent kEsc{27};
constexpr KeyEvent kTab{9};
// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, just as the cases
// below use 8 for Ctrl+H and 11 for Ctrl+K.
constexpr KeyEvent kCtrlC{3};

// Sets up a screen model, a recording output and a key script for one test. A test queues its keys
// first and then calls Edit, which plays them to the end; afterwards it looks at the line, the
// screen cells, the cursor and the bells.
class LineEditorTest : public ::testing::Test {
 protected:
  // Many checks count on this default start: with column 1, line position n sits at screen column
  // n + 1 as long as the line does not wrap. Derived fixtures pass their own start.
  explicit LineEditorTest(TextScreen::Start start = {.width = 40, .row = 3, .column = 1})
      : screen(output, start) {}

  // Makes a new editor for each call, with echo switched on by the last argument. Tests that need
  // the editor during or after a read, or no echo, build their own.
  EditedLine Edit() {
    LineEditor editor(screen, keys, true);
    return editor.Edit();
  }

  // Row text without its trailing blanks.
  std::string Row(int row) const {
    std::string text;
    for (int column = 1; column <= screen.Width(); ++column) {
      text.push_back(static_cast<char>(screen.At(row, column).code));
    }
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is the
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The column may be one beyond the width: 41 on a 40-column screen means the last cell is filled
  // and the wrap is still due.
  void ExpectCursor(int row, int column) const {
    EXPECT_EQ(screen.CursorRow(), row);
    EXPECT_EQ(screen.CursorColumn(), column);
  }

  // Must stay above screen, whose constructor takes it: members are initialised in the order they
  // are declared.
  support::RecordingScreenOutput output;
  TextScreen screen;
  ScriptedKeySource keys;
};

// Editing cases: keys typed one at a time, then Enter; the line and where its cursor stood.
struct EditCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  std::string typed;
  std::vector<KeyEvent> then;
  std::string line;
  std::size_t cursor;
};

class EditCaseTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

// Runs one row: the text, the special keys, then Enter, which ends the read. Both the returned
// line and the echoed row are compared, so an edit that changes the text but not the screen fails
// too.
TEST_P(EditCaseTest, LineAndCursorAtEnter) {
  const EditCase& c = GetParam();
  keys.Type(c.typed);
  for (KeyEvent key : c.then) keys.Key(key);
  keys.Key(kEnter);
  const EditedLine line = Edit();
  EXPECT_EQ(line.text, c.line);
  EXPECT_EQ(line.cursor_at_enter, c.cursor);
  // The screen shows exactly the line, from where it started.
  EXPECT_EQ(Row(3), line.text.substr(0, line.text.find_last_not_of(' ') + 1));
  // None of the keys in this table may ring, including those that do nothing, such as Ctrl+T or
  // Left at the start.
  EXPECT_EQ(output.bells, 0);
}

// Editing starts in overwrite mode: in "abcd" after Left, x replaces d and y extends the line to
// "abcxy". Tab fills with blanks up to the next multiple of 8 in the line, so position 3 gets 5
// blanks and position 8 gets 8 more. Word jumps go to the first letter of a word: in "one two
// three" the words start at 0, 4 and 9, which are the cursor values expected.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditCaseTest,
    ::testing::Values(
        EditCase{"typing", "abc", {}, "abc", 3},
        EditCase{"overwrite_replaces", "abcd", {kHome, KeyEvent{'x'}, KeyEvent{'y'}}, "xycd", 2},
        EditCase{"overwrite_extends", "abcd", {kLeft, KeyEvent{'x'}, KeyEvent{'y'}}, "abcxy", 5},
        EditCase{"insert_moves_the_rest", "abcd", {kHome, kIns, KeyEvent{'x'}}, "xabcd", 1},
        EditCase{"backspace_left_of_cursor", "abc", {kLeft, kBackspace}, "ac", 1},
        EditCase{"ctrl_h", "abc", {KeyEvent{8}}, "ab", 2},
        EditCase{"backspace_at_start_deletes_under", "abc", {kHome, kBackspace}, "bc", 0},
        EditCase{"backspace_on_empty_line", "", {kBackspace}, "", 0},
        EditCase{"del_under_cursor", "abc", {kHome, kDel}, "bc", 0},
        EditCase{"del_at_end", "abc", {kDel}, "abc", 3}, EditCase{"left", "abc", {kLeft}, "abc", 2},
        EditCase{"left_at_start", "", {kLeft}, "", 0},
        EditCase{"code_29", "abc", {KeyEvent{29}, KeyEvent{29}}, "abc", 1},
        EditCase{"right_inside", "abc", {kHome, kRight}, "abc", 1},
        EditCase{"right_at_end_types_a_blank", "ab", {kRight}, "ab ", 3},
        EditCase{"code_28_at_end", "ab", {KeyEvent{28}}, "ab ", 3},
        EditCase{"home", "abc", {kHome}, "abc", 0},
        EditCase{"ctrl_k", "abc", {KeyEvent{11}}, "abc", 0},
        EditCase{"end", "abc", {kHome, kEnd}, "abc", 3},
        EditCase{"ctrl_n", "abc", {kHome, KeyEvent{14}}, "abc", 3},
        EditCase{"word_left", "one two  three", {kCtrlLeft}, "one two  three", 9},
        EditCase{"word_left_twice", "one two  three", {kCtrlLeft, kCtrlLeft}, "one two  three", 4},
        EditCase{"word_left_over_punctuation", "ab, cd.", {KeyEvent{2}, KeyEvent{2}}, "ab, cd.", 0},
        EditCase{"word_left_at_start", "ab", {kHome, kCtrlLeft}, "ab", 0},
        EditCase{"word_right", "one two  three", {kHome, kCtrlRight}, "one two  three", 4},
        EditCase{"word_right_twice",
                 "one two  three",
                 {kHome, kCtrlRight, KeyEvent{6}},
                 "one two  three",
                 9},
        EditCase{
            "word_right_stops_at_end", "one two", {kHome, kCtrlRight, kCtrlRight}, "one two", 7},
        EditCase{"ctrl_end_deletes_to_end", "abcdef", {kHome, kRight, kRight, kCtrlEnd}, "ab", 2},
        EditCase{"ctrl_e", "abcdef", {kLeft, KeyEvent{5}}, "abcde", 5},
        EditCase{"esc_clears", "abc", {kLeft, kEsc}, "", 0},
        EditCase{"ctrl_u_then_typing", "abc", {KeyEvent{21}, KeyEvent{'x'}}, "x", 1},
        EditCase{"tab_from_3", "abc", {kTab}, "abc     ", 8},
        EditCase{"tab_from_0", "", {KeyEvent{9}}, "        ", 8},
        EditCase{"tab_from_8", "abcdefgh", {kTab}, "abcdefgh        ", 16},
        EditCase{
            "tab_counts_from_the_line_not_the_screen", "a", {kHome, kRight, kTab}, "a       ", 8},
        EditCase{"insert_tab", "abcd", {kHome, kIns, kTab}, "        abcd", 8},
        EditCase{"ctrl_j_nothing", "ab", {KeyEvent{10}}, "ab", 2},
        EditCase{"ctrl_t_nothing", "ab", {KeyEvent{20}}, "ab", 2},
        EditCase{"f1_nothing", "ab", {KeyEvent{kKeyF1}}, "ab", 2},
        EditCase{"ctrl_up_nothing", "ab", {KeyEvent{kKeyUp, kModCtrl}}, "ab", 2}),
    [](const ::testing::TestParamInfo<EditCase>& test) { return std::string(test.param.name); });

TEST_F(LineEditorTest, EnteredControlCharactersShowAsGlyphs) {
  // The braces list character codes. These have no editing function, so they are entered as text
  // like letters.
  const std::string entered = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 127};
  keys.Type(entered);
  // Ctrl+Backspace enters character 127 instead of deleting, hence the extra \x7f at the end of
  // the expected line.
  keys.Key(KeyEvent{kKeyBackspace, kModCtrl});
  keys.Key(kEnter);
  EXPECT_EQ(Edit().text, entered + "\x7f");
  EXPECT_EQ(Row(3), entered + "\x7f");
}

TEST_F(LineEditorTest, BellKeysRingAndChangeNothing) {
  const std::vector<KeyEvent> bell_keys = {{kKeyUp},
                                           {kKeyDown},
                                           {kKeyPageUp},
                                           {kKeyPageDown, kModCtrl},
                                           {kKeyHome, kModCtrl},
                                           {kKeyShiftTab},
                                           {7},
                                           {12},
                                           {30},
                                           {31},
                                           {0},
                                           {'q', kModAlt},
                                           {kKeyF1 + 2, kModShift},
                                           {kKeyUnmappable}};
  keys.Type("ab");
  // Puts the cursor inside the line, so that an unwanted move in either direction or a deletion
  // would show in the checks.
  keys.Key(kLeft);
  for (KeyEvent key : bell_keys) keys.Key(key);
  keys.Key(kEnter);
  const EditedLine line = Edit();
  EXPECT_EQ(line.text, "ab");
  EXPECT_EQ(line.cursor_at_enter, 1u);
  // Each key in the list rings exactly once, so the bell count must match the length of the list.
  EXPECT_EQ(output.bells, static_cast<int>(bell_keys.size()));
}

// The mode column: which keys switch an insert-mode editor back to overwrite. The cursor
// shape at the next wait tells the mode.
TEST_F(LineEditorTest, ModeAfterEachKey) {
  struct ModeCase {
    KeyEvent key;
    bool insert_after;
  };
  // Moving keys, Esc and the deletion to the end leave insert mode, and so does code 10, although
  // it does not alter the line. Deleting single characters, Tab, typed text and keys that merely
  // ring keep it. Ins itself toggles, so here it switches insert mode off.
  const std::vector<ModeCase> cases = {{kLeft, false},
                                       {kRight, false},
                                       {kHome, false},
                                       {kEnd, false},
                                       {kCtrlLeft, false},
                                       {kCtrlRight, false},
                                       {kCtrlEnd, false},
                                       {kEsc, false},
                                       {KeyEvent{10}, false},
                                       {kIns, false},
                                       {kBackspace, true},
                                       {KeyEvent{8}, true},
                                       {kDel, true},
                                       {kTab, true},
                                       {KeyEvent{20}, true},
                                       {KeyEvent{1}, true},
                                       {KeyEvent{'x'}, true},
                                       {KeyEvent{kKeyUp}, true},
                                       {KeyEvent{kKeyF1 + 1}, true}};
  for (const ModeCase& c : cases) {
    // Each round has its own key script and editor but shares the screen. That does no harm, since
    // just the cursor shapes are compared and not the text.
    ScriptedKeySource source;
    source.Type("abcd");
    // Left comes before Ins because it would end insert mode again if it came after.
    source.Keys({KeyEvent{kKeyLeft}, KeyEvent{kKeyInsert}, c.key, kEnter});
    std::vector<CursorShape> shapes;
    // Called each time the editor waits for a key, before that key takes effect, so an entry shows
    // the state left by the keys before it.
    source.on_wait = [&] { shapes.push_back(screen.Shape()); };
    LineEditor editor(screen, source, true);
    editor.Edit();
    // Eight keys make eight waits: four letters, Left, Ins, the tested key and Enter. Entry 6 is
    // thus taken after Ins and entry 7 after the tested key. ASSERT guards the two index accesses.
    ASSERT_EQ(shapes.size(), 8u);
    EXPECT_EQ(shapes[6], CursorShape::HalfBlock) << c.key.key;
    EXPECT_EQ(shapes[7], c.insert_after ? CursorShape::HalfBlock : CursorShape::Underline)
        << c.key.key << " mods " << int(c.key.mods);
  }
}

TEST_F(LineEditorTest, CursorShowsOnlyWhileWaiting) {
  keys.Keys({KeyEvent{'a'}, kIns, KeyEvent{'b'}, kEnter});
  std::vector<CursorShape> shapes;
  keys.on_wait = [&] { shapes.push_back(screen.Shape()); };
  Edit();
  // One shape for each of the four waits. The change shows from the third on, the first wait after
  // Ins.
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::Underline, CursorShape::Underline,
                                              CursorShape::HalfBlock, CursorShape::HalfBlock}));
  // Once Edit has returned, nothing waits for a key any more and the cursor is hidden again.
  EXPECT_EQ(screen.Shape(), CursorShape::Hidden);
}

TEST_F(LineEditorTest, EveryReadStartsEmptyInOverwriteMode) {
  keys.Keys({KeyEvent{'a'}, kIns, kEnter});
  // One editor serves both reads here, unlike in the Edit helper; otherwise text or mode left over
  // from the first read could not show up in the second.
  LineEditor editor(screen, keys, true);
  editor.Edit();
  screen.NewLine();
  // Ins was the last key before Enter, so the first read ends in insert mode; the second has to go
  // back to overwrite by itself.
  keys.Keys({KeyEvent{'z'}, kEnter});
  std::vector<CursorShape> shapes;
  keys.on_wait = [&] { shapes.push_back(screen.Shape()); };
  EXPECT_EQ(editor.Edit().text, "z");
  EXPECT_EQ(shapes.front(), CursorShape::Underline);
}

TEST_F(LineEditorTest, ShorterLineIsBlankedOut) {
  keys.Type("abcdef");
  // Two deletions shift "cdef" to the left, and the cells that held e and f at columns 5 and 6
  // have to be overwritten with blanks.
  keys.Keys({kHome, kDel, kDel, kEnter});
  Edit();
  EXPECT_EQ(Row(3), "cdef");
  ExpectCursor(3, 1);
}

TEST_F(LineEditorTest, InsertRedrawsTheRest) {
  keys.Type("abc");
  keys.Keys({kHome, kIns});
  keys.Type("XY");
  keys.Key(kEnter);
  Edit();
  EXPECT_EQ(Row(3), "XYabc");
  // X and Y went in at positions 0 and 1, so the cursor stands on the a at column 3 even though
  // the redraw ran on to column 5.
  ExpectCursor(3, 3);
}

TEST_F(LineEditorTest, EchoUsesTheCurrentColours) {
  screen.SetColor(14, 1);
  keys.Type("ab");
  keys.Key(kEnter);
  Edit();
  // The attribute holds the background in the high four bits and the foreground in the low four: 1
  // and 14 give 0x1E.
  EXPECT_EQ(screen.At(3, 1).attribute, 0x1E);
  EXPECT_EQ(screen.At(3, 2).attribute, 0x1E);
  // The cell after the line keeps its former attribute, so the echo must not paint past the text.
  EXPECT_EQ(screen.At(3, 3).attribute, 0x07);
}

TEST_F(LineEditorTest, EnterInsideTheLineLeavesTheCursorThere) {
  keys.Type("abcdef");
  keys.Keys({kHome, kRight, kRight, kEnter});
  const EditedLine line = Edit();
  EXPECT_EQ(line.text, "abcdef");
  EXPECT_EQ(line.cursor_at_enter, 2u);
  // The echo of Enter does not move the cursor to the end of the line: position 2 remains column
  // 3.
  ExpectCursor(3, 3);
}

TEST_F(LineEditorTest, TheRunThatPassesTheLimitIsRefusedWhole) {
  keys.TypeAhead(std::string(250, 'a'));
  keys.TypeAhead(std::string(10, 'b'));  // 260: refused whole, not cut to fit
  keys.TypeAhead(std::string(5, 'c'));   // 255 fits
  keys.Key(kEnter);
  EXPECT_EQ(Edit().text, std::string(250, 'a') + "ccccc");
  // The refused run of ten rings once as a whole, not once for each character.
  EXPECT_EQ(output.bells, 1);
}

TEST_F(LineEditorTest, TypingThe256thCharacterRingsOnce) {
  // Typed one at a time, the first 255 fit and the last one is dropped with a ring, without
  // disturbing what is already there.
  keys.Type(std::string(256, 'a'));
  keys.Key(kEnter);
  const EditedLine line = Edit();
  EXPECT_EQ(line.text, std::string(255, 'a'));
  EXPECT_EQ(output.bells, 1);
}

TEST_F(LineEditorTest, RightAtAFullLineRingsTheBell) {
  keys.TypeAhead(std::string(255, 'a'));
  // At the end of the line Right would add a blank, and Tab would add one to get from 255 to 256.
  // Both would pass the limit, so each rings and leaves the line as it is.
  keys.Keys({kRight, kTab, kEnter});
  EXPECT_EQ(Edit().text.size(), 255u);
  EXPECT_EQ(output.bells, 2);
}

TEST_F(LineEditorTest, OverwriteInsideAFullLineIsAllowed) {
  keys.TypeAhead(std::string(255, 'a'));
  keys.Key(kHome);
  // Overwriting replaces a character and keeps the length at 255, so the limit does not apply.
  keys.Type("b");
  keys.Key(kEnter);
  EXPECT_EQ(Edit().text, "b" + std::string(254, 'a'));
  EXPECT_EQ(output.bells, 0);
}

// Typed-ahead characters go in as runs of up to 16: the line grows only when a run ends.
TEST_F(LineEditorTest, TypedAheadCharactersArriveAsRuns) {
  keys.TypeAhead(std::string(20, 'x'));
  keys.Key(kEnter);
  std::vector<std::size_t> lengths;
  LineEditor editor(screen, keys, true);
  // The editor has to exist before this lambda, which looks into its line while Edit is still
  // running.
  keys.on_wait = [&] { lengths.push_back(editor.Line().size()); };
  editor.Edit();
  // The first 16 waits see an empty line, since the run is still being collected. The next 4 see
  // 16 characters, and the wait for Enter sees all 20: 21 entries in total.
  std::vector<std::size_t> expected(16, 0);
  expected.insert(expected.end(), 4, 16);
  expected.push_back(20);
  EXPECT_EQ(lengths, expected);
}

TEST_F(LineEditorTest, ANonTypedKeyEndsTheRun) {
  keys.Burst({KeyEvent{'a'}, KeyEvent{'b'}, kLeft, KeyEvent{'c'}, kEnter});
  // "ab" is in the line before Left moves over it; c then replaces b.
  const EditedLine line = Edit();
  EXPECT_EQ(line.text, "ac");
  // Left takes the cursor from 2 to 1, and c moves it on to 2 again.
  EXPECT_EQ(line.cursor_at_enter, 2u);
}

class WrappingEditorTest : public LineEditorTest {
 protected:
  // From column 35 to the margin at 40 there are six cells, so the seventh character is the first
  // on the next row.
  WrappingEditorTest() : LineEditorTest({.width = 40, .row = 10, .column = 35}) {}
};

TEST_F(WrappingEditorTest, LongLineWrapsOntoTheNextRow) {
  keys.Type("abcdefghij");
  keys.Key(kEnter);
  Edit();
  EXPECT_EQ(Row(10), std::string(34, ' ') + "abcdef");
  EXPECT_EQ(Row(11), "ghij");
  // Four characters stand on row 11, so the cursor waits in column 5.
  ExpectCursor(11, 5);
}

TEST_F(WrappingEditorTest, LeftFromColumnOneGoesToTheRowAbove) {
  keys.Type("abcdefg");
  keys.Keys({kLeft, kLeft});
  std::vector<std::pair<int, int>> places;
  keys.on_wait = [&] { places.emplace_back(screen.CursorRow(), screen.CursorColumn()); };
  keys.Key(kEnter);
  Edit();
  // After g: row 11 column 2; Left: column 1 on g; Left again: column 40 on f.
  ASSERT_EQ(places.size(), 10u);
  EXPECT_EQ(places[7], std::make_pair(11, 2));
  EXPECT_EQ(places[8], std::make_pair(11, 1));
  EXPECT_EQ(places[9], std::make_pair(10, 40));
}

TEST_F(WrappingEditorTest, LineEndingAtTheMarginLeavesTheWrapDue) {
  keys.Type("abcdef");
  keys.Key(kEnter);
  Edit();
  // Six characters fill the row exactly. The wrap waits for a further character, so the cursor is
  // reported one past the width and row 11 is untouched.
  ExpectCursor(10, 41);
  EXPECT_EQ(Row(11), "");
}

TEST_F(WrappingEditorTest, DeletingAcrossTheWrapRedrawsBothRows) {
  keys.Type("abcdefghij");
  // Five deletions leave "fghij", which needs columns 35 to 39 only. The four characters on row 11
  // must vanish as well, so the redraw has to reach as far as the old line did.
  keys.Keys({kHome, kDel, kDel, kDel, kDel, kDel, kEnter});
  Edit();
  EXPECT_EQ(Row(10), std::string(34, ' ') + "fghij");
  EXPECT_EQ(Row(11), "");
  ExpectCursor(10, 35);
}

class BottomRowEditorTest : public LineEditorTest {
 protected:
  // Row 24 is the last row that scrolls, so a wrap from here has to push the rows above it up by
  // one.
  BottomRowEditorTest() : LineEditorTest({.width = 40, .row = 24, .column = 35}) {}
};

TEST_F(BottomRowEditorTest, LongLineScrollsTheWindowAndIsFollowed) {
  // Marks for the scroll: Z on row 25 must stay put, and Q must go from row 23 to 22. The cursor
  // is then set back to the place where the line starts.
  screen.SetCursor(25, 1);
  screen.EchoChar('Z');  // row 25 never scrolls
  screen.SetCursor(23, 1);
  screen.EchoChar('Q');
  screen.SetCursor(24, 35);
  keys.Type("abcdef");
  std::vector<unsigned long> scrolls_at_wait;
  keys.on_wait = [&] { scrolls_at_wait.push_back(screen.ScrollCount()); };
  keys.Type("ghij");
  // Home after the scroll shows whether the editor followed its line: the start has moved from row
  // 24 to row 23.
  keys.Keys({kHome, kEnter});
  Edit();
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(Row(22), "Q");
  EXPECT_EQ(Row(23), std::string(34, ' ') + "abcdef");
  EXPECT_EQ(Row(24), "ghij");
  EXPECT_EQ(Row(25), "Z");
  ExpectCursor(23, 35);
  // Up to the margin the wrap stays due: the scroll comes with the seventh character.
  EXPECT_EQ(scrolls_at_wait[6], 0u);
  EXPECT_EQ(scrolls_at_wait[7], 1u);
}

TEST_F(BottomRowEditorTest, RedrawAfterTheScrollLandsOnTheMovedRows) {
  keys.Type("abcdefghij");
  keys.Keys({kHome, kIns});
  // The insertion redraws all eleven characters from the start of the line: six on row 23 and five
  // on row 24. Drawing from the old start row would put them one row too low.
  keys.Type("X");
  keys.Key(kEnter);
  Edit();
  EXPECT_EQ(Row(23), std::string(34, ' ') + "Xabcde");
  EXPECT_EQ(Row(24), "fghij");
  ExpectCursor(23, 36);
}

class PendingStartEditorTest : public LineEditorTest {
 protected:
  PendingStartEditorTest() : LineEditorTest({.width = 40, .row = 5, .column = 1}) {
    for (int i = 0; i < 40; ++i) screen.PutChar('p');  // a prompt up to the last column
  }
};

TEST_F(PendingStartEditorTest, EditingStartsOnTheNextRow) {
  // Forty characters fill the row and leave the wrap due, which is the state the tests of this
  // fixture depend on.
  ASSERT_EQ(screen.CursorColumn(), 41);
  std::vector<std::pair<int, int>> places;
  keys.on_wait = [&] { places.emplace_back(screen.CursorRow(), screen.CursorColumn()); };
  keys.Type("ab");
  keys.Key(kHome);
  keys.Key(kEnter);
  Edit();
  // The wrap is carried out before the first key is awaited, so the cursor is already on row 6
  // while the line is empty.
  EXPECT_EQ(places.front(), std::make_pair(6, 1));
  EXPECT_EQ(Row(5), std::string(40, 'p'));
  EXPECT_EQ(Row(6), "ab");
  // Home returns to the start of the line on row 6, not to the prompt's row.
  ExpectCursor(6, 1);
}

TEST_F(PendingStartEditorTest, EmptyLineStillTakesTheWrap) {
  keys.Key(kEnter);
  // No character is echoed here, so the move to row 6 cannot come from typed text; it has to
  // happen at the start of the read.
  Edit();
  ExpectCursor(6, 1);
}

TEST_F(LineEditorTest, CtrlCPutsTheCursorAtTheEndAndBreaks) {
  keys.Type("abcdef");
  // The break is pressed at position 2, yet the cursor has to end after the f, in column 7, so
  // that later output does not overwrite the line.
  keys.Keys({kHome, kRight, kCtrlC});
  EXPECT_THROW(Edit(), UserBreak);
  ExpectCursor(3, 7);
  EXPECT_EQ(Row(3), "abcdef");
  // The read ends by an exception here, and the cursor must be hidden on that way out too.
  EXPECT_EQ(screen.Shape(), CursorShape::Hidden);
}

TEST_F(LineEditorTest, EndOfInputPropagates) {
  // No Enter is queued, so the key source runs out after b and reports the end in the middle of
  // the read.
  keys.Type("ab");
  try {
    Edit();
    // Edit returning normally would otherwise pass unnoticed, since the check of the code sits in
    // the handler.
    FAIL() << "the end of the input must stop the read";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kInputPastEndOfFile);
  }
  EXPECT_EQ(screen.Shape(), CursorShape::Hidden);
}

// A reader may still report a byte at the very end: the run typed ahead of the end is shown
// before the report follows it.
TEST_F(LineEditorTest, RunTypedAheadOfTheEndIsShown) {
  // Makes the source claim a waiting key even after the last one, so the editor goes on collecting
  // its run when the end is reported.
  keys.waiting_at_end = true;
  keys.TypeAhead("abc");
  EXPECT_THROW(Edit(), RunTimeError);
  EXPECT_EQ(Row(3), "abc");
  ExpectCursor(3, 4);
}

TEST_F(LineEditorTest, WithoutEchoTheScreenStaysUntouched) {
  // Taken before the read and compared after it, this also catches a change to the screen that was
  // undone again.
  const unsigned long version = screen.Version();
  keys.Type("abcdef");
  keys.Keys({kHome, kDel, kRight, kEnter});
  // With false as the last argument the editor still keeps the line and its cursor, but draws
  // nothing.
  LineEditor editor(screen, keys, false);
  const EditedLine line = editor.Edit();
  EXPECT_EQ(line.text, "bcdef");
  // Home and Del leave "bcdef" with the cursor at 0, and Right moves it to 1: the editing works
  // without a screen to follow.
  EXPECT_EQ(line.cursor_at_enter, 1u);
  EXPECT_EQ(Row(3), "");
  ExpectCursor(3, 1);
  EXPECT_EQ(screen.Version(), version);
}

}  // namespace
}  // namespace console

namespace console {
namespace {

// A program started on row 25 has a scroll due at its first output; a read that prints
// nothing before its line (empty prompt, no question mark) must still follow its own row.
TEST(LineEditorStartTest, ScrollDueFromTheStartComesBeforeTheLine) {
  support::RecordingScreenOutput output;
  // Starting in column 5 leaves four blank cells before the line, which show up in the expected
  // row.
  TextScreen screen(output, {.width = 40, .row = 25, .column = 5});
  support::ScriptedKeySource keys;
  keys.Type("ab");
  // Left makes the editor place the cursor by its own idea of the start row; had it kept row 25,
  // the cursor would end one row too low.
  keys.Keys({KeyEvent{kKeyLeft}, KeyEvent{13}});
  LineEditor editor(screen, keys, true);
  editor.Edit();
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(support::RowTrimmed(screen, 24), "    ab");
  EXPECT_EQ(screen.CursorRow(), 24);
  // The line starts in column 5, so after "ab" the cursor is in column 7, and Left takes it back
  // to 6.
  EXPECT_EQ(screen.CursorColumn(), 6);
}

}  // namespace
}  // namespace console
