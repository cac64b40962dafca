/*
 * Exercises a text field from focus to submit, and the UTF-8 length function that its editing
 * rules match. A tap focuses the field, typing and Backspace then change the text and report each
 * change, and Submit reports the final text and drops the focus. The limits count whole characters
 * or bytes but never split a character. The fixture records both kinds of report, so the tests can
 * also see when nothing was told.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

class InputFieldTest : public testing_support::UiTest {
 protected:
  InputFieldTest() {
    field.onValueChanged().Add([this](const std::string& text) { values.push_back(text); });
    field.onEndEdit().Add([this](const std::string& text) { ended.push_back(text); });
  }
  // A point inside the field, which spans (100, 100) to (500, 200).
  void Focus() { Tap({150, 150}); }

  Canvas& canvas = MakeCanvas();
  InputField& field = MakeImage("Name", canvas, {100, 100}, {400, 100}).gameObject().AddComponent<InputField>();
  std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, AClickFocusesTypingEditsAndSubmitEnds) {
  field.TypeText("ignored");  // not focused yet
  EXPECT_FALSE(field.isFocused());
  Focus();
  EXPECT_TRUE(field.isFocused());
  field.TypeText("Rid");
  field.TypeText("er");
  field.Backspace();
  field.Submit();
  EXPECT_FALSE(field.isFocused());
  field.Submit();  // not focused: nothing
  field.Backspace();
  EXPECT_EQ(field.text(), "Ride");
  // One entry per call that changed the text: the typing before the focus and the Backspace after
  // the submit left none.
  EXPECT_EQ(values, (std::vector<std::string>{"Rid", "Rider", "Ride"}));
  EXPECT_EQ(ended, std::vector<std::string>{"Ride"});
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
  Focus();
  // Ten bytes in four characters of 1, 2, 3 and 4 bytes, so each Backspace must remove a different
  // number of bytes.
  field.TypeText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\xB2");  // a, é, €, a bicycle
  const std::vector<std::string> expected = {"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", ""};
  for (const std::string& text : expected) {
    field.Backspace();
    EXPECT_EQ(field.text(), text);
  }
  field.Backspace();  // empty: no change, nothing told
  // One report for the typing, since it was a single call, and four for the characters removed.
  EXPECT_EQ(values.size(), 5u);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field.SetCharacterLimit(3);
  Focus();
  field.TypeText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
  field.TypeText("x");
  EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
  field.SetCharacterLimit(1);  // cut to fit
  EXPECT_EQ(field.text(), "\xC3\xA9");
  field.SetText("abc");
  EXPECT_EQ(field.text(), "a");
  // Typing "x" into the full field is missing here, as it changed nothing, while lowering the
  // limit did change the text and is reported.
  EXPECT_EQ(values, (std::vector<std::string>{"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9", "a"}));
}

TEST_F(InputFieldTest, NeverHoldsMoreThan1024BytesEvenWithoutALimit) {
  Focus();
  field.TypeText(std::string(1023, 'x'));
  // 1023 + 3 would pass 1024, so the character is dropped whole and not cut. One byte stays free,
  // which "y" then takes and "z" no longer finds.
  field.TypeText("\xE2\x82\xAC");  // three bytes do not fit in one
  EXPECT_EQ(field.text().size(), 1023u);
  field.TypeText("yz");
  EXPECT_EQ(field.text().size(), InputField::kMaxBytes);
  EXPECT_EQ(field.text().back(), 'y');
  // \xE9 opens a three-byte character, but the next byte is no continuation byte, so not one byte
  // of the text is kept.
  field.SetText(std::string(1 << 20, '\xE9'));  // a huge text of stray bytes
  EXPECT_EQ(field.text(), "");
  field.SetText(std::string(1 << 20, 'q'));
  EXPECT_EQ(field.text(), std::string(1024, 'q'));
}

TEST_F(InputFieldTest, NotInteractableAClickDoesNotFocus) {
  field.SetInteractable(false);
  Focus();
  EXPECT_FALSE(field.isFocused());
}

TEST_F(InputFieldTest, AnEndEditListenerMayDestroyTheField) {
  // The listeners run in the order they were added: the fixture's, this one, then the one below,
  // which is still called although the field is gone. It may use its argument but not the field.
  field.onEndEdit().Add([this](const std::string&) { world.DestroyImmediate(field.gameObject()); });
  field.onEndEdit().Add([this](const std::string& text) { ended.push_back(text + " again"); });
  Focus();
  field.TypeText("go");
  field.Submit();
  EXPECT_EQ(ended, (std::vector<std::string>{"go", "go again"}));
}

struct Utf8Case {
  const char* name;
  std::string text;
  size_t length;  // of its first character, 0 when not well-formed
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// The zero cases are forms UTF-8 forbids: \xC0\xAF and \xE0\x80\xAF spell U+002F in too many
// bytes, \xED\xA0\x80 is the surrogate U+D800, and \xF4\x90\x80\x80 is U+110000, one past the last
// code point.
TEST_P(Utf8Test, CharLength) { EXPECT_EQ(Utf8CharLength(GetParam().text), GetParam().length); }

INSTANTIATE_TEST_SUITE_P(
    Forms, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "a", 1}, Utf8Case{"Empty", "", 0}, Utf8Case{"Two", "\xC3\xA9", 2},
                      Utf8Case{"Three", "\xE2\x82\xAC", 3}, Utf8Case{"Four", "\xF0\x9F\x9A\xB2", 4},
                      Utf8Case{"LoneContinuation", "\x80", 0}, Utf8Case{"Truncated", "\xE2\x82", 0},
                      Utf8Case{"OverlongTwo", "\xC0\xAF", 0}, Utf8Case{"OverlongThree", "\xE0\x80\xAF", 0},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", 0}, Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", 0},
                      Utf8Case{"BadSecond", "\xE2\x41\xAC", 0}, Utf8Case{"BadThird", "\xE2\x82\x41", 0}),
    testing_support::CaseName());

}  // namespace
}  // namespace engine::ui
