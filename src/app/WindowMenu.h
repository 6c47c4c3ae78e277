#pragma once
// The end of the Window menu: the item array AWindow, one element per index
// of the application's window list.  Element i shows the title of the
// visible document window at index i of the list (element 0 only a
// separator, the frontmost window being the one in use); choosing an element
// brings its window to the front.
namespace vostan {

class Menu;

namespace WindowMenu {

// Refreshes every element: grows the array to one element per window, sets
// captions and visibility, enables every element.  Run by the menu refresh.
void update(Menu& menu);

// The Action of element index: shows the window at that index of the
// window list (which brings it to the front).
void choose(int index);

} // namespace WindowMenu
} // namespace vostan
