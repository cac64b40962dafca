/*
 * Ties one option to a slider: Init sets the texts, range and value, and each change of the slider
 * goes through OnSliderChanged to the option, the value text and the fill.
 */
#include "debug/option_view.h"

#include <utility>

#include <fmt/core.h>

namespace debug {

void OptionView::Init(std::shared_ptr<RuntimeOption> shown) {
  option = std::move(shown);
  if (!option || !slider) return;
  if (optionNameText) optionNameText->SetText(option->Name());
  slider->SetMinValue(option->Min());
  slider->SetMaxValue(option->Max());
  if (min) min->SetText(fmt::format("{:.2f}", option->Min()));
  if (max) max->SetText(fmt::format("{:.2f}", option->Max()));
  // A second Init keeps the first listener, which reads the current option when called, so one
  // change does not update twice.
  if (listening == engine::ListenerId{})
    listening = slider->onValueChanged().Add([self = engine::Ref<OptionView>(this)](float value) {
      if (self) self->OnSliderChanged(value);
    });
  // The slider tells only of a change: a value it already has is handled here.
  const bool unchanged = slider->value() == option->Value();
  // The comparison comes before this call, since afterwards the two values would normally match.
  slider->SetValue(option->Value());
  if (unchanged) OnSliderChanged(option->Value());
}

void OptionView::OnSliderChanged(float value) {
  if (!option) return;
  option->UpdateWith(value);
  if (optionValue) optionValue->SetText(fmt::format("{:.2f}", value));
  if (fill && slider) fill->SetFillAmount(slider->normalizedValue());
}

void OptionView::OnDestroy() {
  if (slider && listening != engine::ListenerId{}) slider->onValueChanged().Remove(listening);
}

}  // namespace debug
