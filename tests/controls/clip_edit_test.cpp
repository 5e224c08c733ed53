// The text entry on a headless screen: editing keys, limits, paste, focus, scrolling, the caret and its blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "controls/clip_edit.h"

namespace {

constexpr int32_t kField = 0x203040;

// A three-picture entry frame (normal, focused, hover) of the given size.
OClipEdit* MakeEdit(int32_t width = 200, int32_t height = 30, double x = 10, double y = 10) {
  OClip frame;
  for (int32_t color : {kField, 0x304050, 0x405060}) frame.AddSubClip()->AddFrame(SolidFrame(width, height, color));
  auto* edit = new OClipEdit;
  edit->CopyFrom(&frame);
  edit->SetFrame(0, 0);
  edit->x = x;
  edit->y = y;
  edit->style.faceName = "Times New Roman";
  edit->style.pointSize = 12;
  edit->style.textColor = 0xFFFF00;
  edit->style.backColor = kField;
  edit->textBitmap->fillColor = kField;
  edit->leftMargin = 12;
  edit->topMargin = 7;
  edit->areaWidth = width - 15;
  edit->areaHeight = height - 5;
  return edit;
}

class ClipEdit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create("Hexorbia", 800, 600)); }
  void TearDown() override { window.currentScreen = nullptr; }
  OClipEdit* Add(OClipEdit* edit) {
    EXPECT_TRUE(screen.AddControl(edit));
    return edit;
  }
  // Keys: "<" Left, ">" Right, "H" Home, "E" End, "D" Delete, "B" Backspace, with Shift "[" Left, "]" Right,
  // "{" Home, "}" End, "A" Ctrl+A (and the 'a' it may type), "V" Ctrl+V, anything else typed.
  void Press(const std::string& keys) {
    for (char k : keys) {
      switch (k) {
        case '[': screen.OnKeyDown(vk::Left, ModShift); break;
        case ']': screen.OnKeyDown(vk::Right, ModShift); break;
        case '{': screen.OnKeyDown(vk::Home, ModShift); break;
        case '}': screen.OnKeyDown(vk::End, ModShift); break;
        case 'A':
          screen.OnKeyDown('A', ModCtrl);
          screen.OnChar('a', ModCtrl);
          break;
        case 'V': screen.OnKeyDown('V', ModCtrl); break;
        case '<': screen.OnKeyDown(vk::Left, 0); break;
        case '>': screen.OnKeyDown(vk::Right, 0); break;
        case 'H': screen.OnKeyDown(vk::Home, 0); break;
        case 'E': screen.OnKeyDown(vk::End, 0); break;
        case 'D': screen.OnKeyDown(vk::Delete, 0); break;
        case 'B': screen.OnChar(vk::Backspace, 0); break;
        default: screen.OnChar(static_cast<uint8_t>(k), 0); break;
      }
    }
  }
  HeadlessPlatform platform;
  TestWindow window{platform};
  OEngine screen{&window, 100, 50, 400, 300};
};

TEST_F(ClipEdit, EditingKeysMoveTheCaret) {
  struct Case {
    const char* keys;
    const char* text;
    int32_t caret;
  } cases[] = {
      {"", "abcdef", 0},          {"E", "abcdef", 6},       {"EH", "abcdef", 0},     {">>", "abcdef", 2},
      {"<", "abcdef", 0},         {"E>", "abcdef", 6},      {">><", "abcdef", 1},    {"D", "bcdef", 0},
      {"ED", "abcdef", 6},        {"EB", "abcde", 5},       {">B", "bcdef", 0},      {"B", "abcdef", 0},
      {">>xy", "abxycdef", 4},    {"E<<BB", "abef", 2},     {">>D<D", "adef", 1},
  };
  for (const Case& c : cases) {
    OClipEdit* edit = Add(MakeEdit());
    edit->text = "abcdef";
    edit->RenderText();
    edit->SetFocus(true);
    Press(c.keys);
    EXPECT_EQ(edit->text, c.text) << c.keys;
    EXPECT_EQ(edit->caretPosition, c.caret) << c.keys;
    screen.RemoveControl(edit);
  }
}

TEST_F(ClipEdit, TheSelectionIsReplacedByTypingAndGivesWayToTheCaretKeys) {
  struct Case {
    const char* keys;
    const char* text;
    int32_t anchor, caret;
  } cases[] = {
      {"A", "abcdef", 0, 6},          {"Ax", "x", 1, 1},           {"A<", "abcdef", 0, 0},
      {"A>", "abcdef", 6, 6},         {"E[[Z", "abcdZ", 5, 5},     {">>]]", "abcdef", 2, 4},
      {">>]]<", "abcdef", 2, 2},      {">>]]>", "abcdef", 4, 4},   {"E{D", "", 0, 0},
      {">>}B", "ab", 2, 2},           {"AV", "pq", 2, 2},          {"A[[", "abcdef", 0, 4},
      {"AH", "abcdef", 0, 0},         {"E{{", "abcdef", 6, 0},
  };
  platform.clipboard = "pq";
  for (const Case& c : cases) {
    OClipEdit* edit = Add(MakeEdit());
    edit->text = "abcdef";
    edit->RenderText();
    edit->SetFocus(true);
    Press(c.keys);
    EXPECT_EQ(edit->text, c.text) << c.keys;
    EXPECT_EQ(edit->anchor, c.anchor) << c.keys;
    EXPECT_EQ(edit->caretPosition, c.caret) << c.keys;
    screen.RemoveControl(edit);
  }
}

TEST_F(ClipEdit, TypingAndPastingStopAtTheLimitAndRefuseControlCharacters) {
  OClipEdit* edit = Add(MakeEdit());
  edit->maxLength = 15;
  edit->SetFocus(true);
  Press("abcdefghijklmnop");
  EXPECT_EQ(edit->text, "abcdefghijklmno");

  edit->text.clear();
  edit->SetFocus(true);
  platform.clipboard = "ABCDEFGHIJKLMNOPQRST";
  screen.OnKeyDown('V', ModCtrl);
  EXPECT_EQ(edit->text, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(edit->caretPosition, 15);

  // Tab, line feeds, DEL and the C1 controls never enter; printable Latin-1 letters do.
  edit->text.clear();
  edit->SetFocus(true);
  for (int32_t c : std::initializer_list<int32_t>{'J', 'o', 's', 0xE9, '\t', '\n', '\r', 0x01, 0x1B, 0x7F, 0x85, 0x9F, 0xA0, 0xFC}) {
    screen.OnChar(c, 0);
  }
  EXPECT_EQ(edit->text, "Jos\xE9\xA0\xFC");
  platform.clipboard = "a\tb\nc";
  screen.OnKeyDown('V', ModCtrl);
  EXPECT_EQ(edit->text, "Jos\xE9\xA0\xFC" "abc");
}

TEST_F(ClipEdit, FocusByAClickPutsTheCaretFirstByAKeySelectsTheText) {
  OClipEdit* first = Add(MakeEdit(200, 30, 10, 10));
  OClipEdit* second = Add(MakeEdit(200, 30, 10, 60));
  first->text = "Anna";
  first->caretPosition = 4;
  second->text = "Bo";
  // Window pixels: the screen lies at (100, 50).
  screen.OnMouseDown(150, 70);
  screen.OnMouseUp(150, 70);
  EXPECT_TRUE(first->focused);
  EXPECT_FALSE(second->focused);
  EXPECT_EQ(first->caretPosition, 0);
  EXPECT_FALSE(first->HasSelection());
  EXPECT_EQ(first->layers.size(), 3u);
  EXPECT_EQ(first->layers.back(), first->caretBitmap.get());

  // The entry leaves Tab to the screen's walk.
  EXPECT_EQ(screen.OnKeyDown(vk::Tab, 0), 0);
  screen.WalkFocus(vk::Tab, 0);  // shows the focus where it is
  EXPECT_TRUE(first->focused);
  EXPECT_EQ(first->subClipIndex, 2) << "under the pointer: its hover picture";
  screen.WalkFocus(vk::Tab, 0);
  EXPECT_FALSE(first->focused);
  EXPECT_TRUE(second->focused);
  EXPECT_EQ(second->anchor, 0);
  EXPECT_EQ(second->caretPosition, 2);
  EXPECT_EQ(first->layers.size(), 2u);

  screen.OnMouseDown(150, 125);
  EXPECT_TRUE(second->focused);
  EXPECT_EQ(second->subClipIndex, 1);
  screen.OnMouseDown(450, 300);
  EXPECT_FALSE(first->focused);
  EXPECT_FALSE(second->focused);
  EXPECT_EQ(second->layers.size(), 2u);
}

TEST_F(ClipEdit, LongTextScrollsAndNarrowAreasEnd) {
  OClipEdit* edit = Add(MakeEdit(120, 30));
  edit->text = "Bartholomew Jones-Smythe";
  edit->RenderText();
  edit->SetFocus(true);
  Press("E");
  EXPECT_EQ(edit->caretPosition, 24);
  EXPECT_GT(edit->scrollStart, 0);
  // One character less than needed to fit: the text before the caret is a little wider than the area.
  const int32_t room = edit->areaWidth - edit->leftMargin;
  EXPECT_GT(edit->TextWidth(), room);
  ++edit->scrollStart;
  EXPECT_LE(edit->TextWidth(), room);
  --edit->scrollStart;
  Press("H");
  EXPECT_EQ(edit->scrollStart, 0);
  // Walking right scrolls once the caret passes the area's edge; walking back left scrolls back.
  for (int i = 0; i < 24; ++i) Press(">");
  EXPECT_GT(edit->scrollStart, 0);
  for (int i = 0; i < 24; ++i) Press("<");
  EXPECT_EQ(edit->scrollStart, 0);
  EXPECT_EQ(edit->caretPosition, 0);

  // An area narrower than a character, and positions set from outside past the text.
  edit->areaWidth = 5;
  Press("EBxE>");
  edit->caretPosition = 99;
  edit->scrollStart = 120;
  Press("<>ED");
  edit->caretPosition = -3;
  edit->RenderText();
  edit->PlaceCaret();
  EXPECT_GE(edit->caretPosition, 0);
  EXPECT_LE(edit->scrollStart, edit->caretPosition);
}

TEST_F(ClipEdit, DrawsItsTextInTheFieldAndBlinksInStepWithOtherEntries) {
  OClipEdit* edit = Add(MakeEdit());
  edit->text = "Wj";  // a glyph that reaches the text's top-left corner
  edit->RenderText();
  EXPECT_EQ(edit->textBitmap->colorKey, kField);
  edit->SetFocus(true);
  screen.Show(&window.currentScreen);
  window.OnTick(10);
  // Text colour within the text area, the field's colour around it; nothing drawn in the margins.
  int32_t yellow = 0, other = 0;
  for (int32_t y = 0; y < 30; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      const uint32_t c = platform.Pixel(100 + 10 + x, 50 + 10 + y);
      const bool inArea = x >= 12 && y >= 7 && x < 185 && y < 25;
      if (c == 0xFFFF00) {
        ++yellow;
        EXPECT_TRUE(inArea) << x << "," << y;
      } else if (c != kField && !inArea) {
        ++other;
      }
    }
  }
  EXPECT_GT(yellow, 20);
  EXPECT_EQ(other, 0);

  // The caret: a bar of text colour and the field's colour in turn, 300 ms apart on one clock for all entries.
  OClipEdit* second = Add(MakeEdit(200, 30, 10, 60));
  second->SetFocus(true);
  EXPECT_EQ(edit->caretBitmap->Width(), 2);
  EXPECT_EQ(edit->caretBitmap->Height(), 12);
  edit->Animate(301);  // starts the shared clock afresh
  const int32_t before = second->caretBitmap->fillColor;
  edit->Animate(200);
  second->Animate(150);
  EXPECT_NE(second->caretBitmap->fillColor, before);
  const int32_t after = edit->caretBitmap->fillColor;
  edit->Animate(250);
  EXPECT_EQ(edit->caretBitmap->fillColor, after);
  edit->Animate(100);
  EXPECT_NE(edit->caretBitmap->fillColor, after);
}

}  // namespace
