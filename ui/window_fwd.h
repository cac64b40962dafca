#pragma once

namespace ui {

// Window<> is the base of every window; Window<T> a window shown with options of type T.
template <class Options = void>
class Window;

class UiFader;
class UiBuilder;

}  // namespace ui
