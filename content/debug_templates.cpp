/*
 * Builds the debug panel and its sections as object trees, one builder function for each template.
 * A builder sizes its root, adds the debug component that does the work, lays out rows of controls
 * and gives the component pointers to the ones it reads or updates. Presses travel the other way,
 * from a button's click handler to a method of the component. These pointers are assigned after
 * AddComponent returns, so a component can't use them in its constructor. RegisterDebugTemplates
 * hands the builders to the registry, and AddDebugButton makes the button that opens the panel.
 */
#include "content/debug_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/ui_parts.h"
#include "debug/character_skins_debug.h"
#include "debug/choose_level_debug.h"
#include "debug/debug_button.h"
#include "debug/debug_component_header.h"
#include "debug/debug_panel.h"
#include "debug/level_debug.h"
#include "debug/option_view.h"
#include "debug/options_panel.h"
#include "debug/quality_settings_dropdown_selector.h"
#include "debug/stack_layout.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "presentation/safe_area_scaler.h"
#include "saves/runtime/reset_saves_debug_button.h"
#include "wallet/coins.h"
#include "wallet/views/currency_debug_panel.h"

namespace content {
namespace {

// Canvas units. The panel holds every section on a phone held upright without scrolling: rows a
// thumb can hit, headers just tall enough to read.
constexpr float kRowHeight = 130;
// 20 less than a row, so a button centred in its row leaves 10 free above and below it.
constexpr float kButtonHeight = 110;
constexpr float kHeaderHeight = 70;
constexpr float kGap = 10;
constexpr float kInset = 30;
constexpr float kTitleHeight = 140;
constexpr float kFontSize = 52;
constexpr float kHeaderFontSize = 44;
constexpr engine::Color kPanelColor{0.05f, 0.07f, 0.12f, 0.92f};
constexpr engine::Color kFieldColor{0.9f, 0.9f, 0.92f, 1};
constexpr engine::Color kHeaderColor{1, 0.82f, 0.3f, 1};
constexpr engine::Vector2 kDebugButtonSize{120, 120};
constexpr float kDebugButtonTopInset = 280;  // below the HUD's timer and the home window's toggles

using engine::GameObject;
using engine::Vector2;

// A rect `width` wide from `x` across its row, the row's height less the gap to the next.
Placement InRow(float x, float width, float height = kButtonHeight) {
  // Anchors and pivot sit at the middle of the row's left edge, so `x` is the rect's left side:
  // InRow(520, 200) covers 520 to 720.
  return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, height}};
}

// A section's root: full width, `height` tall; its place in the panel is the panel's to set.
engine::ui::RectTransform& Section(GameObject& root, float height) {
  auto& rect = root.AddComponent<engine::ui::RectTransform>();
  // Both anchors lie on the parent's top edge, and the zero width delta below makes the section
  // exactly as wide as the parent.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  return rect;
}

// A row of a section, `top` canvas units below the section's top.
GameObject& Row(GameObject& section, const char* name, float top) {
  // Y grows upwards, hence the minus: a `top` of 140 places the row's upper edge at -140.
  return UiObject(section, name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, kRowHeight}}).gameObject();
}

// A button running `action` on the component T of `target` while both exist.
template <class T>
engine::ui::Button& ActionButton(GameObject& row, const char* name, const Placement& place, std::string label,
                                 T& target, void (T::*action)()) {
  auto& button = ThumbButton(row, name, place, std::move(label));
  // The handler keeps a Ref and tests it at each press, since a plain pointer would dangle once
  // the component is destroyed. T is deduced from both `target` and `action`, so a method
  // inherited from a base class doesn't match without naming T.
  button.onClick().Add([target = engine::Ref<T>(&target), action] {
    if (target) (target.Get()->*action)();
  });
  return button;
}

engine::ui::Text& RowLabel(GameObject& row, const char* name, const Placement& place, std::string text) {
  auto& label = Label(row, name, place, std::move(text), kFontSize);
  label.SetColor(engine::Color::White());
  return label;
}

// A field of white with its text, which follows what is typed.
engine::ui::InputField& Field(GameObject& row, const char* name, const Placement& place) {
  auto& object = UiObject(row, name, place).gameObject();
  object.AddComponent<engine::ui::Image>().SetColor(kFieldColor);
  auto& field = object.AddComponent<engine::ui::InputField>();
  // The largest whole number that fits in nine characters, 999999999, is still within a 32-bit
  // int.
  field.SetCharacterLimit(9);
  auto& text = Label(object, "Text", Placement::Stretched(), "", kFontSize);
  // The label is a separate object under the field, so each change has to be copied to it; the Ref
  // covers a label destroyed before its field.
  field.onValueChanged().Add([text = engine::Ref<engine::ui::Text>(&text)](const std::string& value) {
    if (text) text->SetText(value);
  });
  return field;
}

void BuildHeader(GameObject& root) {
  Section(root, kHeaderHeight);
  // Empty here, because one template serves every header; the component below holds the label so
  // that its text can be set later.
  auto& label = Label(root, "Header", Placement::Stretched(), "", kHeaderFontSize);
  label.SetColor(kHeaderColor);
  root.AddComponent<debug::DebugComponentHeader>().header = &label;
}

void BuildOptionView(GameObject& root) {
  // 200 in all: the labels take the top 70 and the slider's row the 130 below, which is why that
  // row starts at kHeaderHeight.
  Section(root, kRowHeight + kHeaderHeight);
  auto& view = root.AddComponent<debug::OptionView>();
  auto& top = UiObject(root, "Labels", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kHeaderHeight}}).gameObject();
  view.optionNameText = &RowLabel(top, "Name", InRow(0, 500, kHeaderHeight), "");
  view.optionValue = &RowLabel(top, "Value", InRow(520, 200, kHeaderHeight), "");
  auto& row = Row(root, "Slider", kHeaderHeight);
  view.min = &RowLabel(row, "Min", InRow(0, 140), "");
  // The track covers 150 to 850, leaving 10 to the lowest value's label, which ends at 140, and 10
  // to the highest value's, which starts at 860.
  auto& track = UiObject(row, "Track", InRow(150, 700, 60)).gameObject();
  track.AddComponent<engine::ui::Image>().SetColor(kControlOffColor);
  view.slider = &track.AddComponent<engine::ui::Slider>();
  auto& fill = Decoration(track, "Fill", Placement::Stretched(), kControlColor);
  // The fill is stretched over the whole track and drawn as a horizontal share from its start, so
  // the value can be shown without resizing the rect.
  fill.SetType(engine::ui::ImageType::Filled);
  fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::ui::FillOrigin::Start);
  view.fill = &fill;
  view.max = &RowLabel(row, "Max", InRow(860, 140), "");
}

void BuildOptionsPanel(GameObject& root) {
  // Just the reset row's height, the only row that exists when the template is built.
  Section(root, kRowHeight);
  auto& rows = root.AddComponent<debug::StackLayout>();
  rows.gap = kGap;
  auto& panel = root.AddComponent<debug::OptionsPanel>();
  panel.rows = &rows;
  // Only the template is made here; option views are separate copies, each built by
  // BuildOptionView.
  panel.optionViewPrefab = std::make_shared<const engine::Template>("OptionView", BuildOptionView);
  auto& reset = UiObject(root, "Reset", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kRowHeight}});
  ActionButton(reset.gameObject(), "ResetButton", InRow(0, 480), "Defaults", panel, &debug::OptionsPanel::Reset);
  // The layout is told of the row explicitly. No option view exists yet, so this is the first row
  // it receives.
  rows.Add(reset);
}

void BuildCurrencyComponent(GameObject& root) {
  Section(root, kRowHeight);
  auto& row = Row(root, "Coins", 0);
  auto& currency = root.AddComponent<wallet::CurrencyDebugPanel>();
  // Ties this section to coins; the four buttons below act on this same component, so they change
  // that currency.
  currency.currencyName = wallet::Coins::Instance().Name();
  currency.icon = &Decoration(row, "Icon", InRow(0, 80, 80), kCoinColor, "Coin");
  currency.amountText = &RowLabel(row, "Amount", InRow(90, 200), "");
  // The controls follow each other 10 apart: the amount ends at 290, this button covers 300 to 410
  // and the next starts at 420. Changing one width means moving all those to its right.
  ActionButton(row, "Less", InRow(300, 110), "-", currency, &wallet::CurrencyDebugPanel::Decrease);
  ActionButton(row, "More", InRow(420, 110), "+", currency, &wallet::CurrencyDebugPanel::Increase);
  ActionButton(row, "Add", InRow(540, 200), "Add", currency, &wallet::CurrencyDebugPanel::AddCurrent);
  ActionButton(row, "Reset", InRow(750, 240), "Reset", currency, &wallet::CurrencyDebugPanel::Reset);
}

void BuildLevelComponent(GameObject& root) {
  // Two rows and the gap between them, 2 * 130 + 10 = 270; the second row starts at 140. Another
  // row needs the height raised here as well.
  Section(root, 2 * kRowHeight + kGap);
  auto& picker = root.AddComponent<debug::ChooseLevelDebug>();
  auto& jump = Row(root, "Jump", 0);
  picker.field = &Field(jump, "LevelNumber", InRow(0, 300));
  ActionButton(jump, "MoveTo", InRow(320, 480), "Go to level", picker, &debug::ChooseLevelDebug::MoveTo);
  // A second component on the same root: the upper row's button calls the picker, the lower row's
  // two call this one.
  auto& result = root.AddComponent<debug::LevelDebug>();
  auto& end = Row(root, "End", kRowHeight + kGap);
  ActionButton(end, "Complete", InRow(0, 480), "Win", result, &debug::LevelDebug::Complete);
  ActionButton(end, "Fail", InRow(500, 480), "Lose", result, &debug::LevelDebug::Fail);
}

void BuildQualityComponent(GameObject& root) {
  Section(root, kRowHeight);
  auto& row = Row(root, "Quality", 0);
  auto& object = UiObject(row, "Dropdown", InRow(0, 480)).gameObject();
  object.AddComponent<engine::ui::Image>().SetColor(kFieldColor);
  auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
  // The caption is a child of the dropdown's object and starts empty; the dropdown gets the
  // pointer through which its text can be set.
  dropdown.captionText = &Label(object, "Caption", Placement::Stretched(), "", kFontSize);
  root.AddComponent<debug::QualitySettingsDropdownSelector>().dropdownList = &dropdown;
}

void BuildSavesComponent(GameObject& root) {
  Section(root, kRowHeight);
  auto& reset = root.AddComponent<saves::ResetSavesDebugButton>();
  // 980 wide, the span of two 480 buttons with 20 between them, so it lines up with the paired
  // buttons of the level and skins sections.
  ActionButton(Row(root, "Saves", 0), "ResetSaves", InRow(0, 980), "Reset saves and quit", reset,
               &saves::ResetSavesDebugButton::OnClick);
}

void BuildSkinsComponent(GameObject& root) {
  Section(root, kRowHeight);
  // The component sits on the section's root and the buttons in a row under it, so both buttons
  // share one component.
  auto& skins = root.AddComponent<debug::CharacterSkinsDebug>();
  auto& row = Row(root, "Skins", 0);
  ActionButton(row, "Previous", InRow(0, 480), "Previous", skins, &debug::CharacterSkinsDebug::Previous);
  ActionButton(row, "Next", InRow(500, 480), "Next", skins, &debug::CharacterSkinsDebug::Next);
}

void BuildDebugPanel(GameObject& root) {
  root.AddComponent<engine::ui::RectTransform>().Stretch();
  // Catches the presses meant for what lies under it.
  root.AddComponent<engine::ui::Image>().SetColor(kPanelColor);
  auto& panel = root.AddComponent<debug::DebugPanel>();
  // The title and content hang under this frame, which the safe area scaler adjusts, while the
  // background stays on the root and still covers the whole canvas.
  auto& frame = UiObject(root, "Frame", Placement::Stretched()).gameObject();
  frame.AddComponent<presentation::SafeAreaScaler>();
  // The width delta of -60 on a stretched rect leaves an inset of 30 at each side.
  auto& title = UiObject(frame, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kInset}, {-2 * kInset, kTitleHeight}});
  RowLabel(title.gameObject(), "Text", InRow(0, 500), "Debug");
  ThumbButton(title.gameObject(), "Close", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {260, kButtonHeight}}, "Close")
      .onClick()
      .Add([panel = engine::Ref<debug::DebugPanel>(&panel)] {
        if (panel) panel->Close();
      });
  // Starts 180 below the frame's top: the inset of 30, the title's 140 and a gap of 10. Its own
  // height is zero, so the room available is given to the layout separately, as the frame's rect
  // in `fitInside`.
  auto& content = UiObject(frame, "Content",
                           {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kInset - kTitleHeight - kGap}, {-2 * kInset, 0}})
                      .gameObject()
                      .AddComponent<debug::StackLayout>();
  content.gap = kGap;
  content.fitInside = frame.GetComponent<engine::ui::RectTransform>();
  panel.content = &content;
  // Headers and options panels are not built with the panel; it receives their templates and can
  // make as many copies as it needs.
  panel.headerPrefab = std::make_shared<const engine::Template>("DebugComponentHeader", BuildHeader);
  panel.optionsPanel = std::make_shared<const engine::Template>("OptionsPanel", BuildOptionsPanel);
}

void Register(engine::TemplateRegistry& registry, const std::string& name, engine::Template::Builder build) {
  // The folder belongs to the registry path only: with the folder "DebugPanel",
  // "SavesDebugComponent" is registered as "DebugPanel/SavesDebugComponent", while the template
  // keeps the short name.
  registry.Register(std::string(debug::DebugPanel::kComponentsFolder) + "/" + name, engine::Template(name, std::move(build)));
}

}  // namespace

void RegisterDebugTemplates(engine::TemplateRegistry& registry) {
  // The path comes from DebugButton's own constant, so the button and the registration share one
  // spelling.
  registry.Register(debug::DebugButton::kPanelPath, engine::Template(debug::DebugButton::kPanelPath, BuildDebugPanel));
  Register(registry, "CurrencyDebugComponent", BuildCurrencyComponent);
  Register(registry, "LevelDebugComponent", BuildLevelComponent);
  Register(registry, "QualityDebugComponent", BuildQualityComponent);
  Register(registry, "SavesDebugComponent", BuildSavesComponent);
  Register(registry, "SkinsDebugComponent", BuildSkinsComponent);
}

void AddDebugButton(GameObject& parent) {
  // Anchors and pivot are all the top right corner, so the offsets are negative: the button's
  // right side is 30 in from the edge and its top 280 down.
  auto& button = ThumbButton(parent, "DebugButton",
                             {{1, 1}, {1, 1}, {1, 1}, {-kInset, -kDebugButtonTopInset}, kDebugButtonSize}, "D");
  // The opener sits on the button's own object, so destroying that object removes both together.
  auto& opener = button.gameObject().AddComponent<debug::DebugButton>();
  button.onClick().Add([opener = engine::Ref<debug::DebugButton>(&opener)] {
    if (opener) opener->ShowDebugPanel();
  });
}

}  // namespace content
