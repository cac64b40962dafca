/*
 * Turns a window name into a live, injected window. Create takes the template from a shared cache,
 * copies and injects it, adds the background, shows the window and only then lists it. Showing
 * runs listeners that may close, discard or destroy the window, so its state is checked again
 * afterwards. Entries leave the list when closing starts, and dead ones are swept out on each
 * query.
 */
#include "ui/ui_builder.h"

#include <stdexcept>

#include "core/di/context.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "ui/info_pop_up.h"
#include "ui/ui_background.h"
#include "ui/ui_root.h"
#include "ui/window_not_found_exception.h"

namespace ui {
namespace {

using TemplateCache = std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>>;

// Process-wide and never cleared: a template is loaded once, whichever builder or scene asks.
TemplateCache& Cache() {
  static TemplateCache cache;
  return cache;
}

// With several roots of one type, the first one found is used.
UiRoot& FindRoot(const engine::World& world, UiRootType type) {
  for (auto* root : world.FindObjectsOfType<UiRoot>())
    if (root->type() == type) return *root;
  throw std::runtime_error("Can not find UiRoot of type " + std::string(NameOf(type)));
}

// Create asks for the windows parent even for a pop-up, so a root that serves pop-ups needs both
// parents set.
engine::Transform& ParentIn(const UiRoot& root, bool popUp) {
  auto* parent = popUp ? root.popUpsParent() : root.windowsParent();
  if (!parent)
    throw std::logic_error("UiRoot '" + root.gameObject().name() + "' has no " +
                           (popUp ? "pop-ups parent" : "windows parent"));
  return *parent;
}

// Injects every view of a new copy, the window first, before any of them starts.
void InjectCopy(engine::World& world, engine::GameObject& copy, Window<>& window) {
  auto* context = di::Context::Of(world);
  if (!context) throw std::logic_error("No context is attached to the world to inject the window '" + copy.name() + "'");
  window.InjectFrom(*context);
  for (auto* view : copy.GetComponentsInChildren<di::View>(true)) view->InjectFrom(*context);
}

// A window destroyed without Close never raises Closing, so its dead reference has to be removed
// here.
void DropDead(std::vector<engine::Ref<Window<>>>& windows) {
  std::erase_if(windows, [](const engine::Ref<Window<>>& window) { return !window; });
}

}  // namespace

std::shared_ptr<const engine::Template> UiBuilder::TemplateOf(const engine::Resources& resources, std::string_view name) {
  auto& cache = Cache();
  auto entry = cache.find(name);
  // A failed load is stored as null and tried again on the next request, so a template that turns
  // up later is still found.
  if (entry == cache.end() || !entry->second) {
    const std::string path = "UI/" + std::string(name);
    const auto* found = resources.LoadTemplate(path);
    engine::Log::Info("loading " + path);
    auto loaded = found ? std::make_shared<const engine::Template>(*found) : nullptr;
    entry = cache.insert_or_assign(std::string(name), std::move(loaded)).first;
  }
  return entry->second;
}

Window<>& UiBuilder::Create(std::string_view name, WindowFinder find, UiRootType rootType,
                            std::shared_ptr<IWindowOptions> options, bool withBackground) {
  UiRoot& root = FindRoot(*world, rootType);
  const auto recipe = TemplateOf(*resources, name);
  if (!recipe) throw WindowNotFoundException("Can't find window prefab for: " + std::string(name));

  // Whether it is a pop-up is the window's own answer, so the copy is made under the windows
  // parent and moved, local placement kept, when it is one.
  auto& copy = recipe->Instantiate(*world, &ParentIn(root, false));
  Window<>* found = find(copy);
  if (!found) {
    world->Destroy(copy);
    throw WindowNotFoundException("The template UI/" + std::string(name) + " holds no " + std::string(name));
  }
  Window<>& window = *found;
  try {
    // Done inside the try because a missing pop-ups parent throws, and the copy must not stay
    // under the windows parent then.
    if (window.IsPopup()) copy.transform().SetParent(&ParentIn(root, true), false);
    InjectCopy(*world, copy, window);
  } catch (...) {
    world->Destroy(copy);  // a window that cannot be served is not left behind
    throw;
  }

  engine::Ref<UiBackground> background;
  if (withBackground || window.ShowBack()) {
    auto& parent = *copy.transform().parent();
    background = &root.SpawnBackground(parent);
    // Taking the window's own index, say 2, pushes the window to 3, so the background is drawn
    // just behind it and above earlier siblings.
    background->transform().SetSiblingIndex(copy.transform().GetSiblingIndex());
    if (window.CloseOnBackgroundClick())
      background->SetClickAction([target = engine::Ref<Window<>>(&window)] {
        if (target) target->Close();
      });
    if (window.TransparentBack()) background->MakeTransparent();
    // Added before the window shows, so a close during the show removes the background too.
    window.Closing().Add([background] {
      if (background) background->world().Destroy(background->gameObject());
    });
  }

  // Showing runs outside code, so the window is watched through a reference that turns empty if it
  // is destroyed.
  const engine::Ref<Window<>> made(&window);
  if (options)
    window.ShowWithOptions(std::move(options));
  else
    window.Show();
  if (!made) throw std::logic_error("The window '" + std::string(name) + "' was destroyed at once while it opened");
  // A discarded object lasts until the end of the frame, so the reference returned here is good
  // only until then.
  if (made->IsDiscarded()) {
    // Dropped while it showed: it never closes, so its background goes with it now.
    if (background) world->Destroy(background->gameObject());
    return window;
  }

  // The weak pointer lets a window outlive the builder: its close then finds no list and does
  // nothing.
  window.Closing().Add([list = std::weak_ptr(currentWindows), made] {
    if (auto windows = list.lock()) std::erase(*windows, made);
  });
  // A window closed while it showed has already gone through Closing, so nothing would take it off
  // the list later.
  if (!made->IsClosing()) currentWindows->push_back(made);
  return window;
}

InfoPopUp& UiBuilder::ShowInfoPopUp(std::string text) {
  auto options = std::make_shared<InfoPopUpOptions>();
  options->Text = std::move(text);
  return CreateWindowWithOptions<InfoPopUp>(std::move(options), UiRootType::Local, false);
}

bool UiBuilder::IsAnyWindowsOpened() const {
  // A hidden window still counts as opened, since Hide does not take it off the list.
  DropDead(*currentWindows);
  return !currentWindows->empty();
}

std::vector<engine::Ref<Window<>>> UiBuilder::CurrentWindows() const {
  DropDead(*currentWindows);
  return *currentWindows;
}

}  // namespace ui
