/*
 * Covers what graphics work out from their settings: the part of an image that a fill leaves
 * visible, the text that remains once colour tags are dropped, and the alpha that groups above an
 * object give it. It also pins the defaults of Image and Text, which differ in colour and in
 * whether they take raycasts. The fill and tag rules are tables of cases, so a new rule needs a
 * new row and no new test body.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

struct FillCase {
  const char* name;
  ImageType type;
  FillMethod method;
  FillOrigin origin;
  float amount;
  // y grows upwards, so a vertical fill starts at the bottom. From the right, a quarter of 400 is
  // 100 wide and starts at 100 + 400 - 100 = 400; from the top, half of 100 starts at 200 + 50 =
  // 250.
  Rect expected;  // of an image at (100, 200), 400 x 100
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledShareFromItsOrigin) {
  const FillCase& c = GetParam();
  Image& image = MakeImage("Bar", MakeCanvas(), {100, 200}, {400, 100});
  image.SetType(c.type);
  image.SetFillMethod(c.method);
  image.SetFillOrigin(c.origin);
  image.SetFillAmount(c.amount);
  // An amount of 0 keeps the position and height and shrinks the width to 0, an amount of 7 counts
  // as 1, and a Simple image shows whole whatever the amount.
  EXPECT_EQ(image.FilledRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"SimpleIgnoresTheAmount", ImageType::Simple, FillMethod::Horizontal, FillOrigin::Start, 0.25f, {100, 200, 400, 100}},
        FillCase{"FromTheLeft", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Start, 0.25f, {100, 200, 100, 100}},
        FillCase{"FromTheRight", ImageType::Filled, FillMethod::Horizontal, FillOrigin::End, 0.25f, {400, 200, 100, 100}},
        FillCase{"FromTheBottom", ImageType::Filled, FillMethod::Vertical, FillOrigin::Start, 0.5f, {100, 200, 400, 50}},
        FillCase{"FromTheTop", ImageType::Filled, FillMethod::Vertical, FillOrigin::End, 0.5f, {100, 250, 400, 50}},
        FillCase{"Empty", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Start, 0, {100, 200, 0, 100}},
        FillCase{"AboveOneIsFull", ImageType::Filled, FillMethod::Vertical, FillOrigin::End, 7, {100, 200, 400, 100}}),
    testing_support::CaseName());

TEST_F(UiTest, ImageDefaultsAndClampedFill) {
  Image& image = MakeImage("Image", MakeCanvas(), {0, 0}, {10, 10});
  EXPECT_EQ(image.color(), Color::White());
  EXPECT_TRUE(image.raycastTarget());
  EXPECT_EQ(image.sprite(), "");
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-2);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

struct PlainCase {
  const char* text;
  const char* plain;
};

class PlainTextTest : public ::testing::TestWithParam<PlainCase> {};

// A tag goes only when it is complete and its colour is well-formed: "<color=>", a colour of five
// hex digits and a tag without its ">" all stay as text. A closing tag goes even when its opening
// tag was kept. What remains is not scanned again, so "<<color=red>>" gives "<>".
TEST_P(PlainTextTest, DropsTheColourTagsOnly) {
  ManualClock clock;
  World world{clock};
  world.scenes().CreateScene("Test");
  auto& text = world.Create("Label").AddComponent<Text>();
  text.SetText(GetParam().text);
  EXPECT_EQ(text.PlainText(), GetParam().plain);
  // Stripping does not alter the stored text, which keeps its tags.
  EXPECT_EQ(text.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, PlainTextTest,
    ::testing::Values(PlainCase{"plain", "plain"}, PlainCase{"", ""},
                      PlainCase{"<color=green>Saved</color> 3 owners", "Saved 3 owners"},
                      PlainCase{"<color=#FF8800>1st</color><color=red>!</color>", "1st!"},
                      PlainCase{"a < b <b>bold</b> <color=>x", "a < b <b>bold</b> <color=>x"},
                      PlainCase{"<color=#12345>short</color>", "<color=#12345>short"},
                      PlainCase{"<color=green", "<color=green"},
                      PlainCase{"<<color=red>>", "<>"},
                      PlainCase{"</color", "</color"}));

TEST_F(UiTest, TextIsAGraphicThatIsNoRaycastTarget) {
  auto& text = MakeRect("Label", MakeCanvas(), {0, 0}, {10, 10}).gameObject().AddComponent<Text>();
  // The opposite of an image's default, so a label takes no raycasts until told to.
  EXPECT_FALSE(text.raycastTarget());
  EXPECT_EQ(text.color(), Color::Black());
  EXPECT_FLOAT_EQ(text.fontSize(), 48);
  text.SetFontSize(30);
  EXPECT_FLOAT_EQ(text.fontSize(), 30);
}

TEST_F(UiTest, EffectiveAlphaIsTheProductOfTheGroupsAbove) {
  Canvas& canvas = MakeCanvas();
  canvas.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {10, 10});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  Image& image = MakeImage("Image", panel, {0, 0}, {10, 10});
  // The image has no group of its own; the panel's 0.5 times the canvas's 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(EffectiveAlpha(image.gameObject()), 0.25f);
  // A disabled group drops out of the product, which leaves the canvas's 0.5.
  group.SetEnabled(false);
  EXPECT_FLOAT_EQ(EffectiveAlpha(image.gameObject()), 0.5f);
  group.SetAlpha(4);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
}

}  // namespace
}  // namespace engine::ui
